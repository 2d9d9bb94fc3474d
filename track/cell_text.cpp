// The cell text of a note event.
#include "track/cell_text.h"

#include <cstdio>

namespace notefall {

namespace {

constexpr std::uint8_t kRest = 0x80;
constexpr std::array<const char*, 12> kNoteNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                    "F#", "G-", "G#", "A-", "A#", "B-"};

}  // namespace

std::string NoteCellText(const SongState& s, std::uint8_t note, std::uint8_t channel) {
  if (channel == 1 && s.firstShownChannel == 1) {
    if (note == kRest) return kDacContinuation;
    if (note >= 0x81 && note <= s.drumNameMax) return s.drumNames[note];
    char text[8];
    std::snprintf(text, sizeof text, "Drum%X", static_cast<unsigned>(note));
    return text;
  }
  if (note == kRest) return "=== ..";
  if (channel == s.noiseChannel) {
    switch (s.voice[channel]) {
      case 1: return "Opn HH";
      case 2: return "Cls HH";
      default: return "??? ??";
    }
  }
  if (note == s.lastNote[channel] && s.tieNext[channel] == 1) return kContinuation;

  // Note byte $81 is C in octave 1; the byte 0 (no note yet) wraps round to n = 127.
  const unsigned n = (note + 0x7Fu) & 0xFFu;
  char text[12];
  std::snprintf(text, sizeof text, "%s%u %02u", kNoteNames[n % 12], n / 12 + 1,
                static_cast<unsigned>(s.voice[channel]));
  return text;
}

}  // namespace notefall
