// The cell of a note event.
#include "track/cell_text.h"

#include <array>

namespace notefall {

namespace {

constexpr char kNoteNames[12][2] = {{'C', '-'}, {'C', '#'}, {'D', '-'}, {'D', '#'},
                                    {'E', '-'}, {'F', '-'}, {'F', '#'}, {'G', '-'},
                                    {'G', '#'}, {'A', '-'}, {'A', '#'}, {'B', '-'}};

// Decimal digits without leading zeros at out; returns the end. Formatting by hand keeps the
// row builder fast.
char* PutDecimal(char* out, unsigned value) {
  if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
  if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

Cell MakeCell(CellKind kind, std::uint8_t note, std::uint8_t voice, std::string_view text) {
  Cell cell;
  cell.kind = kind;
  cell.note = note;
  cell.voice = voice;
  cell.SetText(text);
  return cell;
}

// "Drum" and the byte in upper-case hexadecimal without leading zeros.
Cell DrumNumber(std::uint8_t note) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char text[6] = {'D', 'r', 'u', 'm'};
  std::size_t size = 4;
  if (note >= 0x10) text[size++] = kHex[note >> 4];
  text[size++] = kHex[note & 0xF];
  return MakeCell(CellKind::Drum, note, 0, std::string_view(text, size));
}

}  // namespace

Cell ContinuationCell(const SongState& s, int channel, CellKind kind) {
  // Made once: every row of every song needs them.
  static const std::array<Cell, 6> kCells = {
      MakeCell(CellKind::Held, 0, 0, kContinuation),    MakeCell(CellKind::Held, 0, 0, kDacContinuation),
      MakeCell(CellKind::Stopped, 0, 0, kContinuation), MakeCell(CellKind::Stopped, 0, 0, kDacContinuation),
      MakeCell(CellKind::Ended, 0, 0, kContinuation),   MakeCell(CellKind::Ended, 0, 0, kDacContinuation),
  };
  const std::size_t byKind = kind == CellKind::Held ? 0 : kind == CellKind::Stopped ? 2 : 4;
  return kCells[byKind + (s.IsDacColumn(channel) ? 1 : 0)];
}

Cell NoteCellText(const SongState& s, const SongNames& names, std::uint8_t note, std::uint8_t channel) {
  const ChannelState& c = s.Channel(channel);
  if (s.IsDacColumn(channel)) {
    if (note == smps::kRest) return MakeCell(CellKind::Rest, note, 0, kDacContinuation);
    if (note >= smps::kFirstNote && note <= names.drumNameMax) {
      return MakeCell(CellKind::Drum, note, 0, names.drumNames[note]);
    }
    return DrumNumber(note);
  }
  if (note == smps::kRest) return MakeCell(CellKind::Rest, note, 0, "=== ..");
  if (channel == s.noiseChannel) {
    switch (c.voice) {
      case 1: return MakeCell(CellKind::Noise, note, c.voice, "Opn HH");
      case 2: return MakeCell(CellKind::Noise, note, c.voice, "Cls HH");
      default: return MakeCell(CellKind::Noise, note, c.voice, "??? ??");
    }
  }
  if (note == c.lastNote && c.tieNext == 1) return MakeCell(CellKind::Tied, note, 0, kContinuation);

  // Note byte $81 is C in octave 1; the byte 0 (no note yet) wraps round to n = 127.
  const unsigned n = (note + 0x7Fu) & 0xFFu;
  Cell cell;
  cell.kind = CellKind::Note;
  cell.note = note;
  cell.voice = c.voice;
  char* const text = cell.Buffer();  // "G-11 255", the longest, fills all eight
  text[0] = kNoteNames[n % 12][0];
  text[1] = kNoteNames[n % 12][1];
  char* end = PutDecimal(text + 2, n / 12 + 1);
  *end++ = ' ';
  if (c.voice < 10) *end++ = '0';
  end = PutDecimal(end, c.voice);
  cell.SetSize(static_cast<std::size_t>(end - text));
  return cell;
}

}  // namespace notefall
