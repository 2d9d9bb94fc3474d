// The cell text of a note event.
#include "track/cell_text.h"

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

// "Drum" and the byte in upper-case hexadecimal without leading zeros.
std::string DrumNumber(std::uint8_t note) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "Drum";
  if (note >= 0x10) text += kHex[note >> 4];
  text += kHex[note & 0xF];
  return text;
}

}  // namespace

std::string NoteCellText(const SongState& s, std::uint8_t note, std::uint8_t channel) {
  if (s.IsDacColumn(channel)) {
    if (note == smps::kRest) return std::string(kDacContinuation);
    if (note >= smps::kFirstNote && note <= s.drumNameMax) return s.drumNames[note];
    return DrumNumber(note);
  }
  if (note == smps::kRest) return "=== ..";
  if (channel == s.noiseChannel) {
    switch (s.voice[channel]) {
      case 1: return "Opn HH";
      case 2: return "Cls HH";
      default: return "??? ??";
    }
  }
  if (note == s.lastNote[channel] && s.tieNext[channel] == 1) return std::string(kContinuation);

  // Note byte $81 is C in octave 1; the byte 0 (no note yet) wraps round to n = 127.
  const unsigned n = (note + 0x7Fu) & 0xFFu;
  char text[8];
  text[0] = kNoteNames[n % 12][0];
  text[1] = kNoteNames[n % 12][1];
  char* end = PutDecimal(text + 2, n / 12 + 1);
  *end++ = ' ';
  const unsigned voice = s.voice[channel];
  if (voice < 10) *end++ = '0';
  end = PutDecimal(end, voice);
  return std::string(text, end);
}

}  // namespace notefall
