// The SMPS header checks, the channel table and the DAC detection.
#include "song/song_header.h"

#include "song/messages.h"

namespace notefall {

namespace {

constexpr std::uint8_t kStopFlag = 0xF2;
constexpr std::uint8_t kCentrePan = 0xC0;
constexpr int kMaxFm = 7;
constexpr int kMaxPsg = 3;

[[noreturn]] void Fail(const char* reason) { throw SongError(messages::Prefixed(reason)); }

// Sizes every per-channel and per-column table for channels 1..count, all entries zero.
void SizeTables(SongState& s) {
  const std::size_t n = s.channelCount + 1u;
  s.remainingTicks.assign(n, 0);
  s.noteLength.assign(n, 0);
  s.trackPosition.assign(n, 0);
  s.lastNote.assign(n, 0);
  s.voice.assign(n, 0);
  s.fmPan.assign(s.fmChannelCount + 1u, 0);
  s.loopCounters.assign(n, {0, 0, 0});
  s.callStack.assign(n, CallStack{});
  s.tieNext.assign(n, 0);
  s.ended.assign(n, 0);
  s.dividingTiming.assign(n, 0);
  s.meterLevel.assign(n, 0);
  s.muted.assign(n, 0);
}

}  // namespace

SongState ReadSongHeader(const SongFile& file) {
  SongState s;
  s.errorPrefix = kErrorPrefix;

  s.fmChannelCount = file.ByteAt(2);
  if (s.fmChannelCount > kMaxFm) Fail(messages::kTooManyFm);
  s.psgChannelCount = file.ByteAt(3);
  if (s.psgChannelCount > kMaxPsg) Fail(messages::kTooManyPsg);
  const std::uint8_t dividing = file.ByteAt(4);
  const std::uint8_t tempo = file.ByteAt(5);
  if (tempo == 1) Fail(messages::kTempoOne);
  // Without channel 1 there is no DAC track to test and no column to start from.
  if (s.fmChannelCount == 0) Fail(messages::kNoFmChannels);

  s.rowsPerTick = RowsPerTick(tempo);
  s.channelCount = static_cast<std::uint8_t>(s.fmChannelCount + s.psgChannelCount);
  SizeTables(s);

  std::int64_t at = 6;
  for (int ch = 1; ch <= s.fmChannelCount; ++ch, at += 4) {
    s.trackPosition[ch] = file.ByteAt(at) * 256 + file.ByteAt(at + 1);
    file.ByteAt(at + 2);  // transposition and volume: not shown
    file.ByteAt(at + 3);
    s.fmPan[ch] = kCentrePan;
    s.remainingTicks[ch] = 1;
    s.dividingTiming[ch] = dividing;
  }
  for (int ch = s.fmChannelCount + 1; ch <= s.channelCount; ++ch, at += 6) {
    s.trackPosition[ch] = file.ByteAt(at) * 256 + file.ByteAt(at + 1);
    file.ByteAt(at + 2);  // transposition, volume and one more byte: not shown
    file.ByteAt(at + 3);
    file.ByteAt(at + 4);
    s.voice[ch] = file.ByteAt(at + 5);
    s.remainingTicks[ch] = 1;
    s.dividingTiming[ch] = dividing;
  }

  // A DAC track that stops at once is not in use: it gets no column and counts as stopped,
  // though its own ended flag stays clear.
  if (file.ByteAt(s.trackPosition[1]) == kStopFlag) {
    s.firstShownChannel = 2;
    s.endedCount = 1;
  } else {
    s.firstShownChannel = 1;
  }
  // Seven FM columns plus the DAC column would not fit in nine.
  if (s.firstShownChannel == 1 && s.fmChannelCount == kMaxFm) Fail(messages::kSixFmPlusPcm);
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
