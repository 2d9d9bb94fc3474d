// Notes by name and flags as their macros, each writing the very bytes it stands for.
#include "asm/event_text.h"

#include "asm/driver_names.h"
#include "asm/macro_table.h"
#include "asm/song_map.h"
#include "asm/source_text.h"
#include "song/smps_format.h"

namespace notefall::smps2asm {

// A byte below the first flag is a note, rest or duration, so it joins a dc.b line. The tie always
// stays there too, as does any flag whose macro name is empty, which is then written as a raw
// byte.
bool InDataLine(std::uint8_t first) {
  return first < smps::kFirstFlag || first == smps::kTie || FlagMacroName(first).empty();
}

void AppendEventValue(std::string& out, std::uint8_t event, bool dacTrack) {
  std::string_view name;
  // Durations, at or below kLastDuration, get no name and fall through to hex.
  if (event == smps::kTie) {
    name = FlagMacroName(event);
  } else if (event > smps::kLastDuration) {
    // On the DAC track the rest still prints as a note name, so it never looks up a sample.
    name = dacTrack && event != smps::kRest ? DacSampleName(event) : NoteName(event);
  }
  // An empty name from any lookup falls back to the byte in hex.
  if (name.empty()) {
    AppendHex(out, event);
  } else {
    out += name;
  }
}

void AppendFlagStatement(std::string& out, std::span<const std::uint8_t> event, std::string_view pointer) {
  const std::uint8_t flag = event[0];
  const std::string_view macro = FlagMacroName(flag);
  if (event.size() == 1) {
    AppendBareStatement(out, macro);
    return;
  }
  BeginStatement(out, macro);
  const std::size_t pointerAt = FlagPointerOffset(flag);
  for (std::size_t i = 1; i < event.size(); ++i) {
    if (i > 1) out += ", ";
    // The pointer is two bytes wide, so one parameter of text stands for both.
    if (i == pointerAt) {
      out += pointer;
      ++i;  // the pointer's second byte
    } else if (flag == smps::kPan) {  // smpsPan adds the speakers and the AMS/FMS bits
      out += PanName(event[i]);
      out += ", ";
      AppendHex(out, event[i] & 0x3FU);
    } else if (flag == smps::kEnvelope && !PsgToneName(event[i]).empty()) {
      out += PsgToneName(event[i]);
    } else {
      AppendHex(out, event[i]);
    }
  }
  out += '\n';
}

}  // namespace notefall::smps2asm
