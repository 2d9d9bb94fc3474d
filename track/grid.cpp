// The row builder and the grid's scroll.
#include "track/grid.h"

#include "track/cell_text.h"
#include "track/interpreter.h"

namespace notefall {

void TrackerGrid::ScrollUp() {
  // Copy assignment reuses each row's buffer, so scrolling allocates nothing once rows are full.
  for (int r = 0; r < kRows - 1; ++r) rows[r] = rows[r + 1];
}

char PanLetter(std::uint8_t pan) {
  static constexpr char kLetters[4] = {'N', 'R', 'L', 'C'};  // by bits 7 (left) and 6 (right)
  return kLetters[pan >> 6];
}

void BuildRow(SongState& s, SongFile& file, GridRow& out) {
  // The row is made aside and stored only when every channel has given its cell, so a bad
  // event leaves the row as it was; the scratch buffers keep the hot path free of allocation.
  static thread_local std::string text;
  static thread_local std::string pans;
  text.clear();
  pans.clear();
  for (int ch = s.firstShownChannel; ch <= s.channelCount; ++ch) {
    const char* continuation = ch == 1 ? kDacContinuation : kContinuation;
    if (s.ended[ch] != 0) {
      text += continuation;
    } else if (--s.remainingTicks[ch] != 0) {
      text += continuation;
    } else {
      text += NextEvent(s, file, static_cast<std::uint8_t>(ch));
    }
    if (ch != s.channelCount) text += ' ';
  }
  for (int ch = s.firstShownChannel; ch <= s.fmChannelCount; ++ch) pans += PanLetter(s.fmPan[ch]);
  out.rowText = text;
  out.panLetters = pans;
}

void BuildRow(SongState& s, SongFile& file, TrackerGrid& grid, std::uint8_t row) {
  BuildRow(s, file, grid.rows[row]);
}

}  // namespace notefall

