// Sizing a fresh SongState, and the tempo rule.
#include "song/song_state.h"

namespace notefall {

SongState SongState::WithChannels(std::uint8_t fm, std::uint8_t psg) {
  SongState s;
  s.fmChannelCount = fm;
  s.psgChannelCount = psg;
  s.channelCount = static_cast<std::uint8_t>(fm + psg);
  const std::size_t n = s.channelCount + 1u;  // channels count from 1
  s.remainingTicks.assign(n, 0);
  s.noteLength.assign(n, 0);
  s.trackPosition.assign(n, 0);
  s.lastNote.assign(n, 0);
  s.voice.assign(n, 0);
  s.fmPan.assign(fm + 1u, 0);
  s.loopCounters.assign(n, {});
  s.callStack.assign(n, CallStack{});
  s.tieNext.assign(n, 0);
  s.ended.assign(n, 0);
  s.dividingTiming.assign(n, 0);
  s.meterLevel.assign(n, 0);
  s.muted.assign(n, 0);
  return s;
}

void SongState::SetTempo(std::uint8_t byte) {
  tempo = byte;
  rowsPerTick = RowsPerTick(byte);
}

float RowsPerTick(std::uint8_t tempo) {
  // A 60 Hz driver lets tempo - 1 ticks pass in every tempo frames (tempo 0 counting as 256);
  // one clock event stands for 15.625 ms and one frame for 100/6 ms.
  const double framesPerTick = tempo == 0 ? 256.0 / 255.0 : double(tempo) / double(tempo - 1);
  return static_cast<float>(15.625 / (framesPerTick * 100.0 / 6.0));
}

}  // namespace notefall
