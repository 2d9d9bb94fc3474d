// Reading the header as far as whole macros go: a header cut short leaves its rest as bytes.
#include "asm/header_layout.h"

#include "song/smps_format.h"

namespace notefall::smps2asm {

namespace {

// Big-endian. The caller checks that both bytes lie inside the song.
std::size_t WordAt(std::span<const std::uint8_t> song, std::size_t at) {
  return static_cast<std::size_t>(song[at]) << 8 | song[at + 1];
}

}  // namespace

// Each part is read only once its bytes are known to be there, and `end` stops at the first part
// cut short. A three-byte song has only its voice pointer, with end at 2.
HeaderLayout ReadHeaderLayout(std::span<const std::uint8_t> song) {
  HeaderLayout header;
  const auto has = [&](std::size_t from, std::size_t count) { return song.size() >= from + count; };
  if (!has(0, 2)) return header;
  header.hasVoicePointer = true;
  header.voices = WordAt(song, 0);
  header.end = 2;
  if (!has(smps::kFmCountOffset, 2)) return header;
  header.hasCounts = true;
  header.end = smps::kDividingTimingOffset;
  if (!has(smps::kDividingTimingOffset, 2)) return header;
  header.hasTempo = true;
  header.end = smps::kChannelTableOffset;

  const std::size_t fmCount = song[smps::kFmCountOffset];
  const std::size_t psgCount = song[smps::kPsgCountOffset];
  // A channel entry cut short ends the table. The first FM entry is DAC, so the next one is FM1.
  // PSG entries count from 1 after the FM ones.
  for (std::size_t i = 0; i < fmCount + psgCount; ++i) {
    const bool psg = i >= fmCount;
    const std::size_t size = psg ? smps::kPsgEntrySize : smps::kFmEntrySize;
    if (!has(header.end, size)) break;
    ChannelEntry entry;
    entry.psg = psg;
    entry.dac = !psg && i == 0;
    if (psg) {
      entry.name = "PSG" + std::to_string(i - fmCount + 1);
    } else {
      entry.name = i == 0 ? "DAC" : "FM" + std::to_string(i);
    }
    entry.at = header.end;
    entry.track = WordAt(song, header.end);
    header.channels.push_back(std::move(entry));
    header.end += size;
  }
  return header;
}

}  // namespace notefall::smps2asm
