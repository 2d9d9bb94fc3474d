// Loading a song: the one road from a path (or bytes) to a state ready to play, for every caller.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "song/name_files.h"
#include "song/song_file.h"
#include "song/song_state.h"
#include "track/grid.h"

namespace notefall {

// Everything a loaded song consists of.
struct LoadedSong {
  SongFile file;
  SongState state;
  TrackerGrid grid;          // rows 7 to 14 hold the first eight ticks when they were asked for
  std::string columnHeader;  // the 62-character header, Latin-1
  std::string title;         // UTF-8, from the song text file, or "Unknown song title"
};

enum class LoadStatus {
  Loaded,        // ready to play
  DrumsMissing,  // the drum names could not be read: the caller decides whether to go on
  Failed,        // Message() is the exact text to show; the song cannot be used
};

struct LoadSettings {
  // Reads the drum names when the load reaches them; none at all when empty.
  std::function<DrumNames()> drums;
  // Builds the first eight rows into grid rows 7 to 14.
  bool buildFirstRows = true;
  // Reads the song text file beside the song (title and voice names).
  bool readSongText = true;
};

// Runs the load in its fixed order: open the file, read the header (which sizes the state and
// writes the column header), the drum names, the first rows, the song text. It stops at the first
// failure, and before the first rows when the drum names are missing, so that the caller can ask
// and then go on with ContinueWithoutDrums().
class SongLoader {
 public:
  SongLoader(std::string path, LoadSettings settings);
  // For a song already in memory; `path` only names the song text file.
  SongLoader(SongFile file, std::string path, LoadSettings settings);

  LoadStatus Run();
  // After DrumsMissing: goes on as if no drum names had been asked for.
  LoadStatus ContinueWithoutDrums();

  const std::string& Message() const { return message_; }
  // How far the load got, for a caller that shows each step as it happens.
  bool Opened() const { return opened_; }
  bool HeaderRead() const { return headerRead_; }

  LoadedSong& Song() { return song_; }

 private:
  LoadStatus Fail(std::string message);
  LoadStatus Finish();

  std::string path_;
  LoadSettings settings_;
  LoadedSong song_;
  std::string message_;
  bool opened_ = false;
  bool headerRead_ = false;
};

// Loads bytes without name files or first rows; throws SongError when the header is bad.
LoadedSong LoadSongBytes(SongFile file);

}  // namespace notefall
