// TrackerGrid: the fifteen rows the window shows, and how long it plays on once the song is over.
#pragma once

#include <array>

#include "track/grid.h"

namespace notefall::ui {

struct TrackerGrid {
  static constexpr int kRows = 15;
  static constexpr int kCurrentRow = 7;  // the status widgets follow this row
  // Scrolls after the last channel has stopped before the window freezes: by then the row of the
  // last stop has left the top of the grid.
  static constexpr int kScrollsAfterEnd = 16;

  std::array<GridRow, kRows> rows{};  // row 0 at the top; empty until first built

  const GridRow& Current() const { return rows[kCurrentRow]; }
  // Moves rows 1..14 up by one; row 14 keeps its old content until it is built again.
  void ScrollUp() {
    for (int r = 0; r < kRows - 1; ++r) rows[r] = rows[r + 1];
  }
};

}  // namespace notefall::ui
