// Test helpers: a song loaded from builder bytes, and the message a failing call throws.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "song/song_error.h"
#include "song/song_header.h"
#include "support/song_builder.h"
#include "track/grid.h"

namespace notefall::testing {

struct LoadedSong {
  explicit LoadedSong(const SongBuilder& song) : file(song.Build()), state(ReadSongHeader(file)) {}

  // Builds the next row and returns its text.
  std::string Row() {
    GridRow row;
    BuildRow(state, file, row);
    pans = row.panLetters;
    return row.rowText;
  }

  SongFile file;
  SongState state;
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
