// Where the header's macros lie in a song's bytes, as far as the bytes reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace notefall::smps2asm {

// One entry of the channel table that the bytes hold in full.
struct ChannelEntry {
  std::string name;     // "DAC", "FM1"…, "PSG1"…: the track's label ending and its comment
  bool psg = false;     // a PSG entry (six bytes) rather than a DAC or FM one (four)
  bool dac = false;     // the first FM entry, whose notes are DAC samples
  std::size_t at = 0;   // offset of the entry
  std::size_t track = 0;  // offset of the track's first event, from the song's start
};

// The header, each part present only when all its bytes are; `end` is where the first part
// that is cut short (or the data after a whole header) starts.
struct HeaderLayout {
  bool hasVoicePointer = false;  // offsets 0-1
  std::size_t voices = 0;        // the voice table's offset
  bool hasCounts = false;        // offsets 2-3, the FM (DAC included) and PSG counts
  bool hasTempo = false;         // offsets 4-5, dividing timing and main tempo
  std::vector<ChannelEntry> channels;
  std::size_t end = 0;
};

HeaderLayout ReadHeaderLayout(std::span<const std::uint8_t> song);

}  // namespace notefall::smps2asm
