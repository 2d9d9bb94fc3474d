// Test helpers: a song loaded from builder bytes, and the message a failing call throws.
#pragma once

#include <functional>
#include <string>

#include "song/song_builder.h"
#include "song/song_error.h"
#include "track/song_loader.h"

namespace notefall::testing {

// A song loaded through the program's own load path, without name files or first rows, that
// hands out its rows one at a time. Throws SongError when the header is bad.
struct TestSong : LoadedSong {
  explicit TestSong(const SongBuilder& song) : LoadedSong(LoadSongBytes(SongFile(song.Build()))) {}

  // Builds the next row and returns its text.
  std::string Row() {
    GridRow row;
    BuildRow(state, file, row);
    pans = row.panLetters;
    return row.rowText;
  }

  std::string pans;  // pan letters of the last row built
};

// The message of the SongError that call throws, or "(no error)".
inline std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const SongError& e) {
    return e.what();
  }
  return "(no error)";
}

inline std::string Prefixed(const std::string& reason) { return std::string(kErrorPrefix) + reason; }

}  // namespace notefall::testing
