// TrackerGrid: the fifteen rows on screen, and BuildRow, which advances the song by one tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "song/song_file.h"
#include "song/song_state.h"

namespace notefall {

struct GridRow {
  std::string rowText;     // cells joined by single spaces; Latin-1, one byte per character
  std::string panLetters;  // one of N, R, L, C per FM column

  // The six characters where column c (from 1) has its cell: a column's place in the row is
  // fixed at seven characters a column, so a longer cell before it (a voice of 100 or more)
  // shifts what is read here. Shorter, or empty, past the end of the row.
  std::string_view CellAt(int column) const {
    const std::size_t at = 7 * static_cast<std::size_t>(column - 1);
    if (column < 1 || at >= rowText.size()) return {};
    return std::string_view(rowText).substr(at, 6);
  }
  // The letter of FM column c (from 1), or '\0' when the row has none for it.
  char PanLetterAt(int column) const {
    const auto at = static_cast<std::size_t>(column - 1);
    return column >= 1 && at < panLetters.size() ? panLetters[at] : '\0';
  }
};

struct TrackerGrid {
  static constexpr int kRows = 15;
  static constexpr int kCurrentRow = 7;
  std::array<GridRow, kRows> rows;

  const GridRow& Current() const { return rows[kCurrentRow]; }
  // Moves rows 1..14 up by one; row 14 keeps its old content until it is built again.
  void ScrollUp();
};

// The pan letter of an FM pan byte, as the sound chip reads it: bit 7 left, bit 6 right.
char PanLetter(std::uint8_t pan);

// Advances every shown channel by one tick and writes the new row into row (0..14).
// Throws SongError from the interpreter; the row is then left as it was.
void BuildRow(SongState& state, const SongFile& file, TrackerGrid& grid, std::uint8_t row);
// The same, into a row outside any grid.
void BuildRow(SongState& state, const SongFile& file, GridRow& out);

}  // namespace notefall
