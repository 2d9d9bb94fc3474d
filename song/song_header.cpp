// The SMPS header checks, the channel table and the DAC detection.
#include "song/song_header.h"

#include "song/song_error.h"
#include "song/song_reader.h"

namespace notefall {

namespace {

constexpr std::uint8_t kCentrePan = 0xC0;

[[noreturn]] void Fail(SongProblem problem) { throw SongError(problem); }

}  // namespace

SongState ReadSongHeader(const SongFile& file) {
  auto byteAt = [&file](FilePosition offset) { return SongReader(file, offset).Byte(); };
  const std::uint8_t fm = byteAt(smps::kFmCountOffset);
  if (fm > smps::kMaxFmChannels) Fail(SongProblem::TooManyFm);
  const std::uint8_t psg = byteAt(smps::kPsgCountOffset);
  if (psg > smps::kMaxPsgChannels) Fail(SongProblem::TooManyPsg);
  const std::uint8_t dividing = byteAt(smps::kDividingTimingOffset);
  const std::uint8_t tempo = byteAt(smps::kTempoOffset);
  if (tempo == 1) Fail(SongProblem::TempoOne);
  // Without channel 1 there is no DAC track to test and no column to start from.
  if (fm == 0) Fail(SongProblem::NoFmChannels);

  SongState s = SongState::WithChannels(fm, psg);
  s.SetTempo(tempo);

  SongReader entry(file, smps::kChannelTableOffset);
  for (int ch = 1; ch <= s.channelCount; ++ch) {
    ChannelState& c = s.Channel(ch);
    const bool isFm = ch <= s.fmChannelCount;
    c.trackPosition = entry.Word();
    entry.Skip(isFm ? smps::kFmEntryIgnored : smps::kPsgEntryIgnored);
    if (isFm) {
      c.fmPan = kCentrePan;
    } else {
      c.voice = entry.Byte();  // the volume envelope
    }
    c.remainingTicks = 1;
    c.dividingTiming = dividing;
  }

  // A DAC track that stops at once is not in use: it gets no column and counts as stopped,
  // though its own ended flag stays clear.
  if (byteAt(s.Channel(1).trackPosition) == smps::kStop) {
    s.firstShownChannel = 2;
    s.endedCount = 1;
  } else {
    s.firstShownChannel = 1;
  }
  // Seven FM columns plus the DAC column would not fit in nine.
  if (s.firstShownChannel == 1 && s.fmChannelCount == smps::kMaxFmChannels) Fail(SongProblem::SixFmPlusPcm);
  return s;
}

}  // namespace notefall
