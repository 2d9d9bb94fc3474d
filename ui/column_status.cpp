// Meters, speakers, captions and muting, refreshed from the current row.
#include "ui/column_status.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "ui/grid_view.h"

namespace notefall::ui {

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
constexpr std::uint8_t kMuted = 255;

// Which speakers a pan letter shows.
struct PanSpeakers {
  char letter;
  bool left;
  bool right;
};
constexpr PanSpeakers kPanSpeakers[] = {
    {'N', false, false},  // no output
    {'L', true, false},   // left only
    {'R', false, true},   // right only
    {'C', true, true},    // centre: both
};

// The two voice characters of a cell, which a note cell holds at its end.
std::string_view VoiceDigits(std::string_view cell) { return cell.size() > 4 ? cell.substr(4, 2) : std::string_view(); }

// The number the voice digits start with, blanks before it allowed; 0 when there is none.
unsigned VoiceNumber(std::string_view digits) {
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  unsigned value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Shown columns that have a widget group; a song never has more than nine.
int ColumnsShown(const SongState& s) { return std::min(s.ShownColumns(), kColumns); }
bool HasWidgets(int column) { return column >= 1 && column <= kColumns; }

}  // namespace

QColor MeterColor(int k, bool lit) {
  if (k <= 5) return lit ? QColor(0x00, 0xFF, 0x00) : QColor(0x00, 0x60, 0x00);
  if (k <= 7) return lit ? QColor(0xFF, 0xFF, 0x00) : QColor(0x60, 0x60, 0x00);
  return lit ? QColor(0xFF, 0x00, 0x00) : QColor(0x60, 0x00, 0x00);
}

void ColumnWidgets::PaintMeter(int level) const {
  for (int k = kMeterBlocks; k >= 1; --k) meterBlocks[k]->SetFillColor(MeterColor(k, level >= k));
}

void ColumnWidgets::ShowSpeakers(bool left, bool right) const {
  leftSpeaker->SetShown(left);
  rightSpeaker->SetShown(right);
}

void ColumnWidgets::ShowPanLetter(char letter) const {
  for (const PanSpeakers& entry : kPanSpeakers) {
    if (entry.letter == letter) ShowSpeakers(entry.left, entry.right);
  }
}

void ColumnWidgets::SetText(const QString& text, bool muted) const {
  if (muted) {
    caption->SetTag(text);
  } else {
    caption->SetCaption(text);
  }
}

void SetUpColumns(const SongState& s, const StatusColumns& columns) {
  for (int c = 1; c <= ColumnsShown(s); ++c) columns[c].caption->setEnabled(true);
  for (int ch = s.fmChannelCount + 1; ch <= s.channelCount; ++ch) {
    const int c = s.ColumnOf(ch);
    if (HasWidgets(c)) columns[c].ShowSpeakers(true, true);  // PSG channels have no pan
  }
}

void UpdateMeters(SongState& s, const GridRow& current, const StatusColumns& columns) {
  for (int c = 1; c <= ColumnsShown(s); ++c) {
    if (s.muted[c] == kMuted) continue;
    const std::string_view cell = current.CellAt(c);
    std::uint8_t& level = s.meterLevel[c];
    // A new event fills the meter, a held one lets it fall a block a row, a rest empties it.
    if (cell.starts_with('.')) {
      if (level > 0) --level;
    } else if (cell.starts_with('=')) {
      level = 0;
    } else {
      level = kMeterBlocks;
    }
    columns[c].PaintMeter(level);
  }
}

void UpdateChannelCaptions(const SongState& s, const GridRow& current, const StatusColumns& columns,
                           GridView& grid) {
  // Channel 1 is never captioned here: the DAC column reads "Drums" from Play on.
  for (int ch = 2; ch <= s.fmChannelCount; ++ch) {
    const int c = s.ColumnOf(ch);
    const std::string_view digits = VoiceDigits(current.CellAt(c));
    if (!HasWidgets(c) || digits == "..") continue;
    const unsigned voice = VoiceNumber(digits);
    if (s.voiceNameMax != 0 && voice <= s.voiceNameMax) {
      columns[c].SetText(QString::fromStdString(s.voiceNames[voice]), s.muted[c] != 0);
    } else {
      columns[c].SetText(QStringLiteral("Instr. ") + Latin1(digits), s.muted[c] != 0);
    }
  }
  for (int ch = s.fmChannelCount + 1; ch <= s.channelCount; ++ch) {
    const int c = s.ColumnOf(ch);
    const std::string_view digits = VoiceDigits(current.CellAt(c));
    if (!HasWidgets(c) || digits == "..") continue;
    if (digits == "HH" || digits == "??") {  // a noise cell
      // The header remembers for good which column has played the noise channel.
      QString header = grid.HeaderText();
      const int at = 7 * (c - 1);
      if (at < header.size()) {
        const qsizetype count = std::min<qsizetype>(6, header.size() - at);
        header.replace(at, count, QStringLiteral("Noise ").left(count));
      }
      grid.SetHeaderText(header);
      columns[c].SetText(QStringLiteral("Hi-Hats"), s.muted[c] != 0);
    } else {
      columns[c].SetText(QStringLiteral("Envelope ") + Latin1(digits), s.muted[c] != 0);
    }
  }
}

void UpdatePanImages(const SongState& s, const GridRow& current, const StatusColumns& columns) {
  const int fmColumns = std::min(s.FmColumns(), kColumns);
  for (int c = 1; c <= fmColumns; ++c) {
    if (s.muted[c] != kMuted) columns[c].ShowPanLetter(current.PanLetterAt(c));
  }
}

void ToggleMute(SongState& s, int column, const GridRow& current, const StatusColumns& columns) {
  const ColumnWidgets& widgets = columns[column];
  Label* label = widgets.caption;
  if (label->Caption() == QStringLiteral("Ended")) return;
  std::uint8_t& muted = s.muted[column];
  muted = static_cast<std::uint8_t>(~muted);
  if (muted == kMuted) {
    label->SetColors(kBlack, kWhite);
    label->SetTag(label->Caption());
    label->SetCaption(QStringLiteral("Muted"));
    s.meterLevel[column] = 0;
    widgets.PaintMeter(0);
    widgets.ShowSpeakers(false, false);
    return;
  }
  label->SetColors(kWhite, kBlack);
  label->SetCaption(label->Tag());
  // The meter stays dark until the next row's refresh starts it again from 0.
  if (column > s.FmColumns()) {
    widgets.ShowSpeakers(true, true);
  } else {
    UpdatePanImages(s, current, columns);
  }
}

void ShowEnded(const SongState& s, const StatusColumns& columns) {
  for (int c = 1; c <= ColumnsShown(s); ++c) {
    columns[c].caption->SetCaption(QStringLiteral("Ended"));
    columns[c].caption->SetColors(kWhite, kBlack);
    columns[c].ShowSpeakers(false, false);
  }
}

}  // namespace notefall::ui
