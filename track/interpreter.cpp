// The track event interpreter and its coordination flags.
#include "track/interpreter.h"

#include "song/song_error.h"
#include "song/song_reader.h"
#include "track/cell_text.h"

namespace notefall {

namespace {

[[noreturn]] void Fail(SongProblem problem, FilePosition at) { throw SongError(problem, at); }

// A note or a bare duration ends the search: its length, and where the channel reads next.
void SetLength(ChannelState& c, std::uint8_t duration) {
  c.noteLength = static_cast<std::uint8_t>(c.dividingTiming * duration);
  c.remainingTicks = c.noteLength;
}

// Follows a signed 16-bit pointer at the read position; its target counts from the pointer's
// second byte.
void JumpRelative(SongReader& reader) {
  const FilePosition lowAt = reader.Position() + 1;
  const auto distance = static_cast<std::int16_t>(reader.Word());
  reader.MoveTo(lowAt + distance);
}

// Counts one channel stop; the count stops at 255 rather than wrapping back below the number of
// channels, since an end-of-song flag met again and again counts every channel each time.
void CountStop(SongState& s) {
  if (s.endedCount < 255) ++s.endedCount;
}

}  // namespace

void WorkMeter::TooMuch() { throw SongError(SongProblem::TooMuchWork); }

Cell NextEvent(SongState& s, const Song& song, std::uint8_t channel, WorkMeter& work) {
  ChannelState& c = s.Channel(channel);
  SongReader reader(song.file, c.trackPosition);
  for (long flags = 0;;) {
    const FilePosition at = reader.Position();
    const std::uint8_t b = reader.Byte();
    work.Count();

    if (b <= smps::kLastDuration) {  // a bare duration repeats the last note
      const Cell cell = NoteCellText(s, song.names, c.lastNote, channel);
      SetLength(c, b);
      c.trackPosition = reader.Position();
      c.tieNext = 0;
      return cell;
    }

    if (b < smps::kFirstFlag) {  // a rest or a note, with an optional duration after it
      const Cell cell = NoteCellText(s, song.names, b, channel);
      c.lastNote = b;
      const FilePosition next = reader.Position();
      const std::uint8_t d = reader.Byte();
      if (d <= smps::kLastDuration) {
        SetLength(c, d);
        c.trackPosition = reader.Position();
      } else {  // d is the next event: the note keeps the last length
        c.remainingTicks = c.noteLength;
        c.trackPosition = next;
      }
      c.tieNext = 0;
      return cell;
    }

    if (++flags > kMaxFlagsPerSearch) Fail(SongProblem::EndlessFlags, at);

    const smps::FlagInfo& flag = smps::InfoOf(b);
    if (!flag.supported) throw SongError::Unsupported(b, at);
    switch (b) {
      case smps::kPan: {  // a PSG channel has no pan to keep
        const std::uint8_t pan = reader.Byte();
        if (channel <= s.fmChannelCount) c.fmPan = pan;
        break;
      }
      case smps::kReturn: {
        CallStack& stack = c.callStack;
        if (stack.depth == 0) Fail(SongProblem::ReturnWithoutCall, at);
        --stack.depth;
        reader.MoveTo(stack.returns[stack.depth]);
        stack.returns[stack.depth] = 0;
        break;
      }
      case smps::kEndOfSong:  // every channel stops; those already stopped count again
        for (ChannelState& other : s.channels) {
          other.ended = 1;
          CountStop(s);
        }
        break;
      case smps::kChannelDividing:
        c.dividingTiming = reader.Byte();
        break;
      case smps::kTie:
        c.tieNext = 1;
        break;
      case smps::kTempo: {
        const std::uint8_t tempo = reader.Byte();
        if (tempo == 1) Fail(SongProblem::TempoOne, at);
        s.SetTempo(tempo);
        break;
      }
      case smps::kSongDividing: {
        const std::uint8_t dividing = reader.Byte();
        for (ChannelState& other : s.channels) other.dividingTiming = dividing;
        break;
      }
      case smps::kVoice:
      case smps::kEnvelope:
        c.voice = reader.Byte();
        break;
      case smps::kStop:
        c.ended = 1;
        CountStop(s);
        return ContinuationCell(s, channel, CellKind::Stopped);
      case smps::kNoise:  // the noise mode itself is not shown
        s.noiseChannel = channel;
        reader.Skip(1);
        break;
      case smps::kJump:
        JumpRelative(reader);
        break;
      case smps::kLoop: {  // the passage before the flag plays count times in all
        const std::uint8_t slot = reader.Byte();
        if (slot >= smps::kLoopSlots) Fail(SongProblem::NestedLoops, at);
        const std::uint8_t count = reader.Byte();
        std::uint8_t& counter = c.loopCounters[slot];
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
        CallStack& stack = c.callStack;
        if (stack.depth == CallStack::kMaxDepth) Fail(SongProblem::NestedCalls, at);
        stack.returns[stack.depth] = reader.Position() + 2;  // after the pointer
        ++stack.depth;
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
