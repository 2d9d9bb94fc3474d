// A grid row (the cells of one tick and the FM columns' pans), BuildRow, which advances the song
// by one tick, and the column header above the rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "song/song.h"
#include "song/song_state.h"
#include "track/cell.h"
#include "track/interpreter.h"

namespace notefall {

struct GridRow {
  static constexpr int kMaxColumns = 9;

  // The cell of shown column c (from 1) at cells[c - 1]; an empty row has no columns.
  std::array<Cell, kMaxColumns> cells{};
  std::uint8_t columns = 0;
  // The pan byte of FM column c at pans[c - 1], taken after the row's events.
  std::array<std::uint8_t, kMaxColumns> pans{};
  std::uint8_t fmColumns = 0;

  // The cell of column c, or null where the row has none.
  const Cell* CellAt(int column) const {
    return column >= 1 && column <= columns ? &cells[static_cast<std::size_t>(column - 1)] : nullptr;
  }
  bool operator==(const GridRow&) const = default;
};

// The row as the grid draws it and the dump writes it: the cells' texts joined by single spaces,
// Latin-1, one byte per character.
std::string RowText(const GridRow& row);
// The pan letters of the FM columns, one of N, R, L, C each.
std::string PanLetters(const GridRow& row);

// The pan letter of an FM pan byte, as the sound chip reads it: bit 7 left, bit 6 right.
char PanLetter(std::uint8_t pan);

// Advances every shown channel by one tick and writes the new row into out, counting the events
// the channels read on `work`. Throws SongError from the interpreter; out is then left as it was.
void BuildRow(SongState& state, const Song& song, GridRow& out, WorkMeter& work);

// The 62-character column header: one label per channel laid over the "Unused" template.
std::string ColumnHeaderText(const SongState& state);

}  // namespace notefall
