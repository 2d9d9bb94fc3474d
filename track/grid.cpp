// The row builder, the texts of a row and the column header.
#include "track/grid.h"

#include "track/cell_text.h"

namespace notefall {

char PanLetter(std::uint8_t pan) {
  static constexpr char kLetters[4] = {'N', 'R', 'L', 'C'};  // by bits 7 (left) and 6 (right)
  return kLetters[pan >> 6];
}

std::string RowText(const GridRow& row) {
  std::string text;
  for (int c = 1; c <= row.columns; ++c) {
    if (c > 1) text += ' ';
    text += row.CellAt(c)->Text();
  }
  return text;
}

std::string PanLetters(const GridRow& row) {
  std::string letters;
  for (std::size_t c = 0; c < row.fmColumns; ++c) letters += PanLetter(row.pans[c]);
  return letters;
}

void BuildRow(SongState& s, const Song& song, GridRow& out, WorkMeter& work) {
  // The row is made aside and stored only when every channel has given its cell, so a bad
  // event leaves the row as it was.
  GridRow row;
  for (int ch = s.firstShownChannel; ch <= s.channelCount; ++ch) {
    ChannelState& c = s.Channel(ch);
    Cell& cell = row.cells[row.columns++];
    if (c.ended != 0) {
      cell = ContinuationCell(s, ch, CellKind::Ended);
    } else if (--c.remainingTicks != 0) {
      cell = ContinuationCell(s, ch, CellKind::Held);
    } else {
      cell = NextEvent(s, song, static_cast<std::uint8_t>(ch), work);
    }
  }
  for (int ch = s.firstShownChannel; ch <= s.fmChannelCount; ++ch) row.pans[row.fmColumns++] = s.Channel(ch).fmPan;
  out = row;
}

std::string ColumnHeaderText(const SongState& s) {
  std::string labels = s.firstShownChannel == 1 ? " PCM   " : "";
  for (int k = 2; k <= s.fmChannelCount; ++k) labels += " FM " + std::to_string(k - 1) + "  ";
  for (int n = 1; n < s.psgChannelCount; ++n) labels += " PSG" + std::to_string(n) + "  ";
  if (s.psgChannelCount > 0) labels += " PSG" + std::to_string(s.psgChannelCount) + " ";

  std::string header = "Unused Unused Unused Unused Unused Unused Unused Unused Unused";
  header.replace(0, std::min(labels.size(), header.size()), labels.substr(0, header.size()));
  return header;
}

}  // namespace notefall
