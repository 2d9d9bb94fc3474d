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

// Follows a signed 16-bit pointer at the read position; its target counts from the pointer's
// second byte.
void JumpRelative(SongReader& reader) {
  const FilePosition lowAt = reader.Position() + 1;
  const auto distance = static_cast<std::int16_t>(reader.Word());
  reader.MoveTo(lowAt + distance);
}

}  // namespace

std::string NextEvent(SongState& s, const SongFile& file, std::uint8_t channel) {
  SongReader reader(file, s.trackPosition[channel]);
  for (long flags = 0;;) {
    const std::uint8_t b = reader.Byte();

    if (b <= smps::kLastDuration) {  // a bare duration repeats the last note
      std::string text = NoteCellText(s, s.lastNote[channel], channel);
      SetLength(s, channel, b);
      s.trackPosition[channel] = reader.Position();
      s.tieNext[channel] = 0;
      return text;
    }

    if (b < smps::kFirstFlag) {  // a rest or a note, with an optional duration after it
      std::string text = NoteCellText(s, b, channel);
      s.lastNote[channel] = b;
      const FilePosition next = reader.Position();
      const std::uint8_t c = reader.Byte();
      if (c <= smps::kLastDuration) {
        SetLength(s, channel, c);
        s.trackPosition[channel] = reader.Position();
      } else {  // c is the next event: the note keeps the last length
        s.remainingTicks[channel] = s.noteLength[channel];
        s.trackPosition[channel] = next;
      }
      s.tieNext[channel] = 0;
      return text;
    }

    if (++flags > kMaxFlagsPerSearch) Fail(messages::kEndlessFlags);

    const smps::FlagInfo& flag = smps::InfoOf(b);
    if (!flag.supported) throw SongError(messages::UnsupportedFlag(b));
    switch (b) {
      case smps::kPan: {  // a PSG channel has no pan to keep
        const std::uint8_t pan = reader.Byte();
        if (channel <= s.fmChannelCount) s.fmPan[channel] = pan;
        break;
      }
      case smps::kReturn: {
        CallStack& stack = s.callStack[channel];
        if (stack.depth == 0) Fail(messages::kReturnWithoutCall);
        reader.MoveTo(stack.returns[stack.depth]);
        --stack.depth;
        break;
      }
      case smps::kEndOfSong:  // every channel stops; those already stopped count again
        for (int ch = 1; ch <= s.channelCount; ++ch) {
          s.ended[ch] = 1;
          ++s.endedCount;
        }
        break;
      case smps::kChannelDividing:
        s.dividingTiming[channel] = reader.Byte();
        break;
      case smps::kTie:
        s.tieNext[channel] = 1;
        break;
      case smps::kTempo: {
        const std::uint8_t tempo = reader.Byte();
        if (tempo == 1) Fail(messages::kTempoOne);
        s.SetTempo(tempo);
        break;
      }
      case smps::kSongDividing: {
        const std::uint8_t dividing = reader.Byte();
        for (int ch = 1; ch <= s.channelCount; ++ch) s.dividingTiming[ch] = dividing;
        break;
      }
      case smps::kVoice:
      case smps::kEnvelope:
        s.voice[channel] = reader.Byte();
        break;
      case smps::kStop:
        s.ended[channel] = 1;
        ++s.endedCount;
        return std::string(ContinuationCell(s, channel));
      case smps::kNoise:  // the noise mode itself is not shown
        s.noiseChannel = channel;
        reader.Skip(1);
        break;
      case smps::kJump:
        JumpRelative(reader);
        break;
      case smps::kLoop: {  // the passage before the flag plays count times in all
        const std::uint8_t slot = reader.Byte();
        if (slot >= smps::kLoopSlots) Fail(messages::kNestedLoops);
        const std::uint8_t count = reader.Byte();
        std::uint8_t& counter = s.loopCounters[channel][slot];
        if (counter == 0) counter = count;
        --counter;
        if (counter != 0) {
          JumpRelative(reader);
        } else {
          reader.Skip(2);  // the pointer, not taken
        }
        break;
      }
      case smps::kCall: {
        CallStack& stack = s.callStack[channel];
        if (stack.depth == CallStack::kMaxDepth) Fail(messages::kNestedCalls);
        ++stack.depth;
        stack.returns[stack.depth] = reader.Position() + 2;  // after the pointer
        JumpRelative(reader);
        break;
      }
      default:  // a flag with no effect on the grid: its parameters are passed over
        reader.Skip(flag.parameters);
        break;
    }
  }
}

}  // namespace notefall
