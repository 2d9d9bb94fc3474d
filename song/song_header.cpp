// The SMPS header checks, the channel table and the DAC detection.
#include "song/song_header.h"

#include "song/messages.h"
#include "song/song_reader.h"

namespace notefall {

namespace {

constexpr std::uint8_t kCentrePan = 0xC0;

[[noreturn]] void Fail(const char* reason) { throw SongError(messages::Prefixed(reason)); }

}  // namespace

SongState ReadSongHeader(const SongFile& file) {
  auto byteAt = [&file](FilePosition offset) { return SongReader(file, offset).Byte(); };
  const std::uint8_t fm = byteAt(smps::kFmCountOffset);
  if (fm > smps::kMaxFmChannels) Fail(messages::kTooManyFm);
  const std::uint8_t psg = byteAt(smps::kPsgCountOffset);
  if (psg > smps::kMaxPsgChannels) Fail(messages::kTooManyPsg);
  const std::uint8_t dividing = byteAt(smps::kDividingTimingOffset);
  const std::uint8_t tempo = byteAt(smps::kTempoOffset);
  if (tempo == 1) Fail(messages::kTempoOne);
  // Without channel 1 there is no DAC track to test and no column to start from.
  if (fm == 0) Fail(messages::kNoFmChannels);

  SongState s = SongState::WithChannels(fm, psg);
  s.SetTempo(tempo);

  SongReader entry(file, smps::kChannelTableOffset);
  for (int ch = 1; ch <= s.channelCount; ++ch) {
    const bool isFm = ch <= s.fmChannelCount;
    s.trackPosition[ch] = entry.Word();
    entry.Skip(isFm ? smps::kFmEntryIgnored : smps::kPsgEntryIgnored);
    if (isFm) {
      s.fmPan[ch] = kCentrePan;
    } else {
      s.voice[ch] = entry.Byte();  // the volume envelope
    }
    s.remainingTicks[ch] = 1;
    s.dividingTiming[ch] = dividing;
  }

  // A DAC track that stops at once is not in use: it gets no column and counts as stopped,
  // though its own ended flag stays clear.
  if (byteAt(s.trackPosition[1]) == smps::kStop) {
    s.firstShownChannel = 2;
    s.endedCount = 1;
  } else {
    s.firstShownChannel = 1;
  }
  // Seven FM columns plus the DAC column would not fit in nine.
  if (s.firstShownChannel == 1 && s.fmChannelCount == smps::kMaxFmChannels) Fail(messages::kSixFmPlusPcm);
  return s;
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
