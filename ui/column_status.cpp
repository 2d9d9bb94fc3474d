// Meters, speakers, captions and muting, refreshed from the cells of the current row.
#include "ui/column_status.h"

#include <algorithm>

#include "ui/grid_view.h"

namespace notefall::ui {

namespace {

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

// How a cell moves its column's meter.
enum class MeterMove { Fill, Fall, Empty };

MeterMove MeterMoveOf(const Cell& cell, bool dacColumn) {
  switch (cell.kind) {
    case CellKind::Note:
    case CellKind::Noise:
      return MeterMove::Fill;
    case CellKind::Rest:  // the DAC column draws its rests as dots, and they fall like them
      return dacColumn ? MeterMove::Fall : MeterMove::Empty;
    case CellKind::Drum:
      // A drum goes by the name it is drawn with: one that starts with dots or "=" reads as a
      // held cell or a rest.
      if (cell.Text().starts_with('.')) return MeterMove::Fall;
      if (cell.Text().starts_with('=')) return MeterMove::Empty;
      return MeterMove::Fill;
    case CellKind::Tied:
    case CellKind::Held:
    case CellKind::Stopped:
    case CellKind::Ended:
      break;
  }
  return MeterMove::Fall;
}

// A voice or envelope number as a caption writes it: two digits at least, as in "Instr. 05".
QString VoiceDigits(unsigned voice) { return QStringLiteral("%1").arg(voice, 2, 10, QLatin1Char('0')); }

// The caption of an FM column's cell; nothing for a cell that leaves the caption as it is.
std::optional<QString> FmCaption(const SongNames& names, const Cell& cell) {
  unsigned voice = cell.voice;
  QString digits = VoiceDigits(voice);
  if (cell.kind == CellKind::Noise) {
    // A noise cell on an FM track (the PSG's noise flag given to it) shows no voice number where
    // the caption looks for one: it reads as voice 0, shown by its marks.
    voice = 0;
    digits = Latin1(cell.Text().substr(4, 2));
  } else if (cell.kind != CellKind::Note) {
    return std::nullopt;
  }
  if (names.voiceNameMax != 0 && voice <= names.voiceNameMax) return QString::fromStdString(names.voiceNames[voice]);
  return QStringLiteral("Instr. ") + digits;
}

// Shown columns that have a widget group; a song never has more than nine.
int ColumnsShown(const SongState& s) { return std::min(s.ShownColumns(), kColumns); }
bool HasWidgets(int column) { return column >= 1 && column <= kColumns; }

}  // namespace

void ColumnWidgets::PaintMeter(int level) const {
  for (int k = kMeterBlocks; k >= 1; --k) meterBlocks[k]->SetLit(level >= k);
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

void UpdateMeters(const SongState& s, const GridRow& current, ColumnStates& states, const StatusColumns& columns) {
  for (int c = 1; c <= ColumnsShown(s); ++c) {
    const Cell* cell = current.CellAt(c);
    if (states[c].muted || cell == nullptr) continue;
    std::uint8_t& level = states[c].meterLevel;
    switch (MeterMoveOf(*cell, s.IsDacColumn(s.firstShownChannel + c - 1))) {
      case MeterMove::Fill:
        level = kMeterBlocks;
        break;
      case MeterMove::Fall:
        if (level > 0) --level;
        break;
      case MeterMove::Empty:
        level = 0;
        break;
    }
    columns[c].PaintMeter(level);
  }
}

void UpdateChannelCaptions(const SongState& s, const SongNames& names, const GridRow& current,
                           const ColumnStates& states, const StatusColumns& columns, GridView& grid) {
  // Channel 1 is never captioned here: the DAC column reads "Drums" from Play on.
  for (int ch = 2; ch <= s.fmChannelCount; ++ch) {
    const int c = s.ColumnOf(ch);
    const Cell* cell = current.CellAt(c);
    if (!HasWidgets(c) || cell == nullptr) continue;
    if (std::optional<QString> text = FmCaption(names, *cell)) columns[c].SetText(*text, states[c].muted);
  }
  for (int ch = s.fmChannelCount + 1; ch <= s.channelCount; ++ch) {
    const int c = s.ColumnOf(ch);
    const Cell* cell = current.CellAt(c);
    if (!HasWidgets(c) || cell == nullptr) continue;
    if (cell->kind == CellKind::Noise) {
      // The header remembers for good which column has played the noise channel.
      QString header = grid.HeaderText();
      const int at = 7 * (c - 1);
      if (at < header.size()) {
        const qsizetype count = std::min<qsizetype>(6, header.size() - at);
        header.replace(at, count, QStringLiteral("Noise ").left(count));
      }
      grid.SetHeaderText(header);
      columns[c].SetText(QStringLiteral("Hi-Hats"), states[c].muted);
    } else if (cell->kind == CellKind::Note) {
      columns[c].SetText(QStringLiteral("Envelope ") + VoiceDigits(cell->voice), states[c].muted);
    }
  }
}

void UpdatePanImages(const SongState& s, const GridRow& current, const ColumnStates& states,
                     const StatusColumns& columns) {
  const int fmColumns = std::min(s.FmColumns(), kColumns);
  for (int c = 1; c <= fmColumns; ++c) {
    if (states[c].muted || c > current.fmColumns) continue;
    columns[c].ShowPanLetter(PanLetter(current.pans[static_cast<std::size_t>(c - 1)]));
  }
}

void ToggleMute(const SongState& s, int column, const GridRow& current, ColumnStates& states,
                const StatusColumns& columns) {
  const ColumnWidgets& widgets = columns[column];
  CaptionLabel* label = widgets.caption;
  if (label->Caption() == QStringLiteral("Ended")) return;
  ColumnState& state = states[column];
  state.muted = !state.muted;
  if (state.muted) {
    label->SetColors(kBlack, kWhite);
    label->SetTag(label->Caption());
    label->SetCaption(QStringLiteral("Muted"));
    state.meterLevel = 0;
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
    UpdatePanImages(s, current, states, columns);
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
