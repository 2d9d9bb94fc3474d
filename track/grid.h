// TrackerGrid: the fifteen rows on screen, and BuildRow, which advances the song by one tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "song/song_file.h"
#include "song/song_state.h"

namespace notefall {

struct GridRow {
  std::string rowText;     // cells joined by single spaces; Latin-1, one byte per character
  std::string panLetters;  // one of N, R, L, C per FM column
};

struct TrackerGrid {
  static constexpr int kRows = 15;
  static constexpr int kCurrentRow = 7;
  std::array<GridRow, kRows> rows;

  // Moves rows 1..14 up by one; row 14 keeps its old content until it is built again.
  void ScrollUp();
};

// The pan letter of an FM pan byte, as the sound chip reads it: bit 7 left, bit 6 right.
char PanLetter(std::uint8_t pan);

// Advances every shown channel by one tick and writes the new row into row (0..14).
// Throws SongError from the interpreter; the row is then left as it was.
void BuildRow(SongState& state, SongFile& file, TrackerGrid& grid, std::uint8_t row);
// The same, into a row outside any grid.
void BuildRow(SongState& state, SongFile& file, GridRow& out);

}  // namespace notefall
