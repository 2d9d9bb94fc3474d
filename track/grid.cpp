// The row builder and the grid's scroll.
#include "track/grid.h"

#include <cstring>
#include <string_view>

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

void BuildRow(SongState& s, const SongFile& file, GridRow& out) {
  // The row is made aside and stored only when every channel has given its cell, so a bad
  // event leaves the row as it was. Nine cells of at most eight characters ("G-11 255") and
  // their spaces fit the buffer.
  char text[9 * 9];
  std::size_t length = 0;
  auto put = [&](std::string_view cell) {
    std::memcpy(text + length, cell.data(), cell.size());
    length += cell.size();
  };
  for (int ch = s.firstShownChannel; ch <= s.channelCount; ++ch) {
    if (s.ended[ch] != 0 || --s.remainingTicks[ch] != 0) {
      put(ContinuationCell(s, ch));
    } else {
      put(NextEvent(s, file, static_cast<std::uint8_t>(ch)));
    }
    if (ch != s.channelCount) text[length++] = ' ';
  }
  char pans[9];
  std::size_t panCount = 0;
  for (int ch = s.firstShownChannel; ch <= s.fmChannelCount; ++ch) pans[panCount++] = PanLetter(s.fmPan[ch]);
  out.rowText.assign(text, length);
  out.panLetters.assign(pans, panCount);
}

void BuildRow(SongState& s, const SongFile& file, TrackerGrid& grid, std::uint8_t row) {
  BuildRow(s, file, grid.rows[row]);
}

}  // namespace notefall

