// Sizing a fresh SongState, and the tempo rule.
#include "song/song_state.h"

namespace notefall {

SongState SongState::WithChannels(std::uint8_t fm, std::uint8_t psg) {
  SongState s;
  s.fmChannelCount = fm;
  s.psgChannelCount = psg;
  s.channelCount = static_cast<std::uint8_t>(fm + psg);
  s.channels.assign(s.channelCount, ChannelState{});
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
