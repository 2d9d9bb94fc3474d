// The load order, and how each step's failure is reported.
#include "track/song_loader.h"

#include <utility>

#include "song/messages.h"
#include "song/song_error.h"
#include "song/song_header.h"

namespace notefall {

// Starts with opened_ false, so Run() opens the file at `path` first.
SongLoader::SongLoader(std::string path, LoadSettings settings)
    : path_(std::move(path)), settings_(std::move(settings)) {}

// The bytes are already held, so opened_ starts true and Run() goes straight to the header.
SongLoader::SongLoader(SongFile file, std::string path, LoadSettings settings)
    : path_(std::move(path)), settings_(std::move(settings)), opened_(true) {
  song_.file = std::move(file);
}

// Keeps the text for Message() and turns it into the Failed status.
LoadStatus SongLoader::Fail(std::string message) {
  message_ = std::move(message);
  return LoadStatus::Failed;
}

LoadStatus SongLoader::Run() {
  try {
    if (!opened_) {
      song_.file = SongFile::Open(path_);
      opened_ = true;
    }
    // The header must come before ColumnHeaderText, which reads the state the header sized.
    song_.state = ReadSongHeader(song_.file);
    song_.columnHeader = ColumnHeaderText(song_.state);
    // Set only once the open and both header steps have succeeded, so HeaderRead() reports a
    // header that is really in place.
    headerRead_ = true;
  } catch (const SongError& error) {
    return Fail(error.what());
  }
  if (settings_.drums) {
    DrumNames drums = settings_.drums();
    switch (drums.status) {
      case DrumNames::Status::Loaded:
        song_.state.drumNames = std::move(drums.names);
        song_.state.drumNameMax = drums.maxNote;
        break;
      case DrumNames::Status::TooMany:
        return Fail(messages::kTooManyDrums);
      case DrumNames::Status::Missing:
        // Returns without Finish(): first rows and song text wait for ContinueWithoutDrums(), and
        // the state keeps no drum names.
        return LoadStatus::DrumsMissing;
    }
  }
  return Finish();
}

LoadStatus SongLoader::ContinueWithoutDrums() { return Finish(); }

LoadStatus SongLoader::Finish() {
  if (settings_.buildFirstRows) {
    try {
      // A SongError on any row stops the build and fails the whole load.
      for (int row = TrackerGrid::kCurrentRow; row < TrackerGrid::kRows; ++row)
        BuildRow(song_.state, song_.file, song_.grid, static_cast<std::uint8_t>(row));
    } catch (const SongError& error) {
      return Fail(error.what());
    }
  }
  if (settings_.readSongText) {
    SongText text = ReadSongText(path_);
    song_.title = std::move(text.title);
    song_.state.voiceNames = std::move(text.voiceNames);
    song_.state.voiceNameMax = text.voiceNameMax;
  }
  return LoadStatus::Loaded;
}

LoadedSong LoadSongBytes(SongFile file) {
  SongLoader loader(std::move(file), "", {.drums = {}, .buildFirstRows = false, .readSongText = false});
  // With drums empty, DrumsMissing cannot occur, so any status other than Loaded is Failed and
  // Message() holds its text.
  if (loader.Run() != LoadStatus::Loaded) throw SongError(loader.Message());
  return std::move(loader.Song());
}

}  // namespace notefall
