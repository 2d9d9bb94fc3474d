// The track event interpreter: lengths, ties, flags, flow control and every fatal track error.
#include <gtest/gtest.h>

#include "support/test_song.h"
#include "track/interpreter.h"

namespace notefall::testing {
namespace {

// One FM channel that is not the DAC track's column (channel 1 stops at once), playing events.
// Channel 2 is the channel under test; extra PSG channels follow when asked for.
SongBuilder OneChannel(std::initializer_list<int> events, int dividing = 1, int psg = 0) {
  const std::vector<TrackBytes> rests(static_cast<std::size_t>(psg), TrackBytes{{0x80, 0x7F}, true});
  return SongOfTracks(5, {{{0xF2}}, {events}}, rests, 0, dividing);
}

// A song whose channels the tests advance one event at a time.
struct EventSong {
  explicit EventSong(const SongBuilder& b) : song{SongFile(b.Build()), {}}, state(ReadSongHeader(song.file)) {}
  const SongState& State() const { return state; }
  Song song;
  SongState state;
};

struct Event {
  std::string text;
  int ticks;
};

// The next event of channel 2.
Event Next(EventSong& song, int channel = 2) {
  WorkMeter work;
  const Cell cell = NextEvent(song.state, song.song, static_cast<std::uint8_t>(channel), work);
  return {std::string(cell.Text()), song.State().Channel(channel).remainingTicks};
}

TEST(Interpreter, NotesDurationsAndLengths) {
  EventSong song(OneChannel({0xEF, 5, 0x81, 0x90, 0xA1, 4, 0x8D, 0x10, 0xE5, 3, 0x60, 0x81, 0x00, 0x81,
                              0xE5, 4, 0x40, 0xF2}));
  const SongState& s = song.state;
  // A note before any duration takes noteLength 0; the next note is left for the next call.
  EXPECT_EQ(Next(song).text, "C-1 05");
  EXPECT_EQ(s.Channel(2).remainingTicks, 0);
  EXPECT_EQ(Next(song).text, "D#2 05");
  EXPECT_EQ(s.Channel(2).remainingTicks, 0);
  EXPECT_EQ(Next(song).ticks, 4);  // G#3 05 with its duration
  EXPECT_EQ(s.Channel(2).lastNote, 0xA1);
  EXPECT_EQ(Next(song).text, "C-2 05");
  EXPECT_EQ(s.Channel(2).noteLength, 16);
  // A bare duration repeats the last note: 3 x $60 = 288, kept modulo 256.
  const Event repeat = Next(song);
  EXPECT_EQ(repeat.text, "C-2 05");
  EXPECT_EQ(repeat.ticks, 32);
  EXPECT_EQ(Next(song).ticks, 0);  // duration 0
  // A note without duration keeps the last length.
  EXPECT_EQ(Next(song).ticks, 0);
  EXPECT_EQ(Next(song).ticks, 0);  // 4 x $40 = 256, a multiple of 256
  EXPECT_EQ(Next(song).text, "... ..");
  EXPECT_EQ(s.Channel(2).ended, 1);
}

TEST(Interpreter, TieMarksTheSameNoteOnly) {
  EventSong song(OneChannel({0xA1, 2, 0xE7, 3, 0xE7, 0xA2, 1, 0xE7, 0xA2, 0xE7, 0x80, 2, 0xF2}));
  EXPECT_EQ(Next(song).text, "G#3 00");
  EXPECT_EQ(Next(song).text, "... ..");  // tie, then a bare duration
  EXPECT_EQ(song.State().Channel(2).tieNext, 0);
  EXPECT_EQ(Next(song).text, "A-3 00");  // tie, then a different note
  EXPECT_EQ(song.State().Channel(2).tieNext, 0);
  EXPECT_EQ(Next(song).text, "... ..");  // tie, then the same note
  EXPECT_EQ(Next(song).text, "=== ..");  // a rest is never a tie
}

TEST(Interpreter, PanVoiceTimingAndSkippedFlags) {
  EventSong song(OneChannel({0xE0, 0x80, 0xE1, 9, 0xE2, 9, 0xE6, 9, 0xE8, 9, 0xE9, 9, 0xEC, 9, 0xF0, 1, 2,
                              3, 4, 0xF1, 0xF4, 0xF9, 0xEF, 12, 0xEB, 2, 0x81, 3, 0xF5, 7, 0xE5, 5, 0x8D, 2,
                              0xF2}, 1, 1));
  EXPECT_EQ(Next(song).text, "C-1 12");
  EXPECT_EQ(song.State().Channel(2).remainingTicks, 6);
  EXPECT_EQ(song.State().Channel(2).fmPan, 0x80);
  EXPECT_EQ(song.State().Channel(1).dividingTiming, 2);  // $EB sets every channel
  EXPECT_EQ(song.State().Channel(3).dividingTiming, 2);
  EXPECT_EQ(Next(song).text, "C-2 07");
  EXPECT_EQ(song.State().Channel(2).remainingTicks, 10);
  EXPECT_EQ(song.State().Channel(3).dividingTiming, 2);  // $E5 sets this channel only
}

TEST(Interpreter, PanOnAPsgChannelIsReadAndDropped) {
  SongBuilder b;
  b.Header(1, 1, 1, 5).FmEntry("dac").PsgEntry("p").Label("dac").Byte(0xF2);
  b.Label("p").Bytes({0xE0, 0x40, 0x81, 1, 0xF2});
  EventSong song(b);
  EXPECT_EQ(Next(song).text, "C-1 00");
    EXPECT_EQ(song.State().Channel(1).fmPan, 0xC0);
}

TEST(Interpreter, StopTextDependsOnTheDacColumn) {
  // A DAC track is shown unless its first byte is $F2, so its stop comes after a flag here.
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm").Label("dac").Bytes({0xF1, 0xF2}).Label("fm").Byte(0xF2);
  EventSong dac(b);
  EXPECT_EQ(Next(dac, 1).text, "......");
  EXPECT_EQ(Next(dac, 2).text, "... ..");
  EXPECT_EQ(dac.state.endedCount, 2);
  EXPECT_EQ(dac.state.Channel(1).ended, 1);
}

TEST(Interpreter, EndOfSongStopsEveryChannelAndTheSearchGoesOn) {
  EventSong song(OneChannel({0xE4, 0x81, 3}, 1, 2));
  EXPECT_EQ(song.State().endedCount, 1);  // the silent DAC track
  EXPECT_EQ(Next(song).text, "C-1 00");
  EXPECT_EQ(song.State().endedCount, 1 + 4);
  for (int ch = 1; ch <= 4; ++ch) EXPECT_EQ(song.State().Channel(ch).ended, 1) << ch;
}

TEST(Interpreter, NoiseChannelFollowsTheLastF3) {
  SongBuilder b;
  b.Header(1, 3, 1, 5).FmEntry("dac").PsgEntry("a").PsgEntry("b", 1).PsgEntry("c", 2);
  b.Label("dac").Byte(0xF2).Label("a").Bytes({0x81, 1}).Label("b").Bytes({0xF3, 0xE7, 0x81, 1});
  b.Label("c").Bytes({0xF3, 0xE7, 0x81, 1});
  EventSong song(b);
  EXPECT_EQ(Next(song, 4).text, "Cls HH");
  EXPECT_EQ(Next(song, 3).text, "Opn HH");
  EXPECT_EQ(song.State().noiseChannel, 3);
}

TEST(Interpreter, TempoFlag) {
  EventSong song(OneChannel({0xEA, 0, 0x81, 1, 0xEA, 2, 0x81, 1, 0xEA, 1, 0x81, 1}));
  EXPECT_EQ(song.State().tempo, 5);
  Next(song);
  EXPECT_EQ(song.State().rowsPerTick, 0.933837890625f);
  EXPECT_EQ(song.State().tempo, 0);
  Next(song);
  EXPECT_EQ(song.State().rowsPerTick, 0.46875f);
  EXPECT_EQ(song.State().tempo, 2);
  EXPECT_EQ(MessageOf([&] { Next(song); }), Prefixed("the tempo can't be 1."));
}

TEST(Interpreter, LoopsRepeatTheirPassagePerSlot) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Label("outer").Bytes({0x81, 1}).Label("inner").Bytes({0x8D, 1});
  b.Loop(1, 3, "inner").Loop(0, 2, "outer").Loop(0, 1, "outer").Label("again").Bytes({0x99, 1});
  b.Loop(0, 2, "again").Byte(0xF2);
  EventSong song(b);
  std::string notes;
  for (std::string cell; (cell = Next(song).text) != "... ..";) notes += cell.substr(0, 3) + " ";
  // (C1, C2 x3) twice, count 1 never jumps, then C3 twice as slot 0 starts afresh.
  EXPECT_EQ(notes, "C-1 C-2 C-2 C-2 C-1 C-2 C-2 C-2 C-3 C-3 ");
  EXPECT_EQ(song.State().Channel(2).loopCounters[0], 0);
  EXPECT_EQ(song.State().Channel(2).loopCounters[1], 0);
}

TEST(Interpreter, LoopCountZeroPlaysThePassage256Times) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Bytes({0x81, 1}).Loop(2, 0, "t").Byte(0xF2);
  EventSong song(b);
  int passes = 0;
  while (Next(song).text != "... ..") ++passes;
  EXPECT_EQ(passes, 256);
}

TEST(Interpreter, CallsAndReturns) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Call("sub1").Bytes({0x99, 1, 0xF2});
  b.Label("sub1").Bytes({0x81, 1}).Call("sub2").Byte(0xE3);
  b.Label("sub2").Bytes({0x8D, 1, 0xE3});
  EventSong song(b);
  EXPECT_EQ(Next(song).text, "C-1 00");
  EXPECT_EQ(song.State().Channel(2).callStack.depth, 1);
  EXPECT_EQ(Next(song).text, "C-2 00");
  EXPECT_EQ(song.State().Channel(2).callStack.depth, 2);
  EXPECT_EQ(Next(song).text, "C-3 00");
  EXPECT_EQ(song.State().Channel(2).callStack.depth, 0);
}

TEST(Interpreter, PointersCountFromTheirSecondByte) {
  // $00 $00 continues at the pointer's second byte, which is then read as a duration.
  EventSong zero(OneChannel({0x8D, 0x80, 0xF6, 0x00, 0x00}));
  Next(zero);
  EXPECT_EQ(Next(zero).text, "=== ..");  // the rest, whose next byte is the $F6
  EXPECT_EQ(Next(zero).text, "=== ..");  // the pointer's second byte, read as a bare duration
  // A backward pointer reaches bytes before the flag.
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Bytes({0xF1}).Label("back").Bytes({0x81, 2}).Jump("back");
  EventSong back(b);
  EXPECT_EQ(Next(back).text, "C-1 00");
  EXPECT_EQ(Next(back).text, "C-1 00");
  EXPECT_EQ(back.state.Channel(2).trackPosition, back.song.file.Size() - 3);
}

TEST(Interpreter, FatalTrackErrors) {
  const std::string outside = Prefixed("the song data points outside the file.");
  struct Case {
    const char* what;
    SongBuilder song;
    std::string message;
  };
  auto withTrack = [](const std::function<void(SongBuilder&)>& track) {
    SongBuilder b;
    b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2).Label("t");
    track(b);
    return b;
  };
  const std::string unsupportedTail = " is not supported at this time.\r\nAre you sure this is Sonic 1 SMPS?";
  Case cases[] = {
      {"loop slot 3", OneChannel({0xF7, 3, 2, 0xFF, 0xF0}),
       Prefixed("you can't nest $F7 commands more than 3 times.")},
      {"third nested call", withTrack([](SongBuilder& b) { b.Label("self").Call("self"); }),
       Prefixed("you can't nest $F8 commands more than 2 times.")},
      {"return without call", OneChannel({0xE3, 0x81, 1}), Prefixed("a $E3 return has no $F8 call to return to.")},
      {"jump to itself", withTrack([](SongBuilder& b) { b.Label("self").Jump("self"); }),
       Prefixed("the track loops without ever reaching a note.")},
      {"flags in a circle", withTrack([](SongBuilder& b) { b.Label("top").Bytes({0xE0, 0x80, 0xEF, 1}).Jump("top"); }),
       Prefixed("the track loops without ever reaching a note.")},
      {"unsupported $FA", OneChannel({0xFA}), "Flag $FA" + unsupportedTail},
      {"unsupported $ED", OneChannel({0xED}), "Flag $ED" + unsupportedTail},
      {"unsupported $EE", OneChannel({0xEE}), "Flag $EE" + unsupportedTail},
      {"unsupported $FF", OneChannel({0xFF}), "Flag $FF" + unsupportedTail},
      {"track runs off the end", OneChannel({0xF1}), outside},
      {"note at the last byte", OneChannel({0x81}), outside},
      {"cut in a parameter", OneChannel({0xF0, 1, 2}), outside},
      {"cut in a pointer", OneChannel({0xF6, 0x00}), outside},
      {"jump past the end", OneChannel({0xF6, 0x7F, 0xFF}), outside},
      {"jump before the start", OneChannel({0xF6, 0x80, 0x00}), outside},
      {"call past the end", OneChannel({0xF8, 0x40, 0x00}), outside},
  };
  for (Case& c : cases) {
    EventSong song(c.song);
    EXPECT_EQ(MessageOf([&] { Next(song); }), c.message) << c.what;
  }
}

TEST(Interpreter, DataBeyondOffset32767Plays) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2).PadTo(0xFF00, 0xF2);
  b.Label("t").Call("sub").Bytes({0x8D, 1}).Jump("t").Label("sub").Bytes({0x81, 1, 0xE3});
  EventSong song(b);
  EXPECT_EQ(song.State().Channel(2).trackPosition, 0xFF00);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(Next(song).text, "C-1 00");
    EXPECT_EQ(Next(song).text, "C-2 00");
  }
}

}  // namespace
}  // namespace notefall::testing
