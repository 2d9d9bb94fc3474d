// The track event interpreter and its coordination flags.
#include "track/interpreter.h"

#include "song/messages.h"
#include "track/cell_text.h"

namespace notefall {

namespace {

[[noreturn]] void Fail(const char* reason) { throw SongError(messages::Prefixed(reason)); }

// A note or a bare duration ends the search: its length, and where the channel reads next.
void SetLength(SongState& s, std::uint8_t channel, std::uint8_t duration) {
  s.noteLength[channel] = static_cast<std::uint8_t>(s.dividingTiming[channel] * duration);
  s.remainingTicks[channel] = s.noteLength[channel];
}

}  // namespace

void JumpRelative(SongFile& file) {
  const std::uint8_t high = file.ReadByte();
  const FilePosition lowAt = file.Position();
  const std::uint8_t low = file.ReadByte();
  const auto distance = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
  file.Seek(lowAt + distance);
}

std::string NextEvent(SongState& s, SongFile& file, std::uint8_t channel) {
  file.Seek(s.trackPosition[channel]);
  for (long flags = 0;;) {
    const std::uint8_t b = file.ReadByte();

    if (b < 0x80) {  // a bare duration repeats the last note
      std::string text = NoteCellText(s, s.lastNote[channel], channel);
      SetLength(s, channel, b);
      s.trackPosition[channel] = file.Position();
      s.tieNext[channel] = 0;
      return text;
    }

    if (b < 0xE0) {  // a rest or a note, with an optional duration after it
      std::string text = NoteCellText(s, b, channel);
      s.lastNote[channel] = b;
      const FilePosition next = file.Position();
      const std::uint8_t c = file.ReadByte();
      if (c < 0x80) {
        SetLength(s, channel, c);
        s.trackPosition[channel] = file.Position();
      } else {
        s.remainingTicks[channel] = s.noteLength[channel];
        s.trackPosition[channel] = next;
      }
      s.tieNext[channel] = 0;
      return text;
    }

    if (++flags > kMaxFlagsPerSearch) Fail(messages::kEndlessFlags);

    switch (b) {
      case 0xE0: {  // pan; a PSG channel has no pan to keep
        const std::uint8_t pan = file.ReadByte();
        if (channel <= s.fmChannelCount) s.fmPan[channel] = pan;
        break;
      }
      case 0xE1:  // one parameter byte with no effect on the grid
      case 0xE2:
      case 0xE6:
      case 0xE8:
      case 0xE9:
      case 0xEC:
        file.ReadByte();
        break;
      case 0xE3: {  // return from a call
        CallStack& stack = s.callStack[channel];
        if (stack.depth == 0) Fail(messages::kReturnWithoutCall);
        file.Seek(stack.returns[stack.depth]);
        --stack.depth;
        break;
      }
      case 0xE4:  // end of the song: every channel stops, those already stopped count again
        for (int ch = 1; ch <= s.channelCount; ++ch) {
          s.ended[ch] = 1;
          ++s.endedCount;
        }
        break;
      case 0xE5:  // dividing timing of this channel
        s.dividingTiming[channel] = file.ReadByte();
        break;
      case 0xE7:  // tie the next note to this one
        s.tieNext[channel] = 1;
        break;
      case 0xEA: {  // tempo
        const std::uint8_t tempo = file.ReadByte();
        if (tempo == 1) Fail(messages::kTempoOne);
        s.rowsPerTick = RowsPerTick(tempo);
        break;
      }
      case 0xEB: {  // dividing timing of every channel
        const std::uint8_t dividing = file.ReadByte();
        for (int ch = 1; ch <= s.channelCount; ++ch) s.dividingTiming[ch] = dividing;
        break;
      }
      case 0xEF:  // voice
      case 0xF5:  // volume envelope
        s.voice[channel] = file.ReadByte();
        break;
      case 0xF0:  // modulation: four bytes with no effect on the grid
        for (int k = 0; k < 4; ++k) file.ReadByte();
        break;
      case 0xF1:  // no parameters, no effect on the grid
      case 0xF4:
      case 0xF9:
        break;
      case 0xF2:  // stop
        s.ended[channel] = 1;
        ++s.endedCount;
        return std::string(channel == 1 && s.firstShownChannel == 1 ? kDacContinuation : kContinuation);
      case 0xF3:  // this channel becomes the noise channel; the noise mode is not shown
        s.noiseChannel = channel;
        file.ReadByte();
        break;
      case 0xF6:  // jump
        JumpRelative(file);
        break;
      case 0xF7: {  // loop: the passage before the flag plays count times in all
        const std::uint8_t slot = file.ReadByte();
        if (slot > 2) Fail(messages::kNestedLoops);
        const std::uint8_t count = file.ReadByte();
        std::uint8_t& counter = s.loopCounters[channel][slot];
        if (counter == 0) counter = count;
        --counter;
        if (counter != 0) {
          JumpRelative(file);
        } else {
          file.ReadByte();
          file.ReadByte();
        }
        break;
      }
      case 0xF8: {  // call
        CallStack& stack = s.callStack[channel];
        if (stack.depth == CallStack::kMaxDepth) Fail(messages::kNestedCalls);
        ++stack.depth;
        stack.returns[stack.depth] = file.Position() + 2;
        JumpRelative(file);
        break;
      }
      default:  // $ED, $EE and $FA to $FF
        throw SongError(messages::UnsupportedFlag(b));
    }
  }
}

}  // namespace notefall
