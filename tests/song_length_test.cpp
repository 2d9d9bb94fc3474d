// MeasureSong: where a song ends or repeats within its limit, which states match, exact durations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/loaded_song.h"
#include "track/song_length.h"

namespace notefall::testing {
namespace {

// A silent DAC track and one FM track of bytes, which jumps back to its start when it loops.
SongBuilder FmTrack(std::vector<int> bytes, bool loops = false, int tempo = 5) {
  return SongOfTracks(tempo, {{{0xF2}}, {std::move(bytes), loops}});
}

// The FM track starts on a call and a jump back to a duration whose length wraps to 0, so after
// 256 rows every value is as the header left it, though the call left its return position.
SongBuilder LoopsFromTheFirstRow() {
  SongBuilder b;
  b.Header(2, 0, 4, 0).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("length").Byte(0x40).Label("t").Call("sub").Jump("length").Label("sub").Byte(0xE3);
  return b;
}

// Two notes three times over, then a flag the program does not handle, on row 7.
SongBuilder BreaksAfterALoop() {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Bytes({0x81, 1, 0x82, 1}).Loop(0, 3, "t").Byte(0xFA);
  return b;
}

// Only the first `limit` rows count: an end, a repeat or a failure after them is not looked for.
TEST(MeasureSong, LimitIsTheLastRowLookedAt) {
  // A note of a ticks, then one of b ticks over and over: the state of row a + 1 comes back in
  // row a + 1 + b. The values of a + 1 and b sit on and beside powers of two, where the search
  // saves its state.
  for (int a : {1, 2, 3, 6, 7, 14, 63, 127}) {
    for (int b : {1, 2, 3, 4, 5, 8, 9, 31, 32, 33, 127}) {
      SongBuilder song;
      song.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
      song.Label("t").Bytes({0x81, a}).Label("again").Bytes({0x82, b}).Jump("again");
      const TestSong loaded(song);
      const long repeat = a + 1 + b;
      const SongLength found = MeasureSong(loaded, repeat);
      ASSERT_EQ(found.kind, SongLength::Kind::Loops) << a << " " << b;
      EXPECT_EQ(found.length.ticks, a + 1) << a << " " << b;
      EXPECT_EQ(found.loop.ticks, b) << a << " " << b;
      EXPECT_EQ(MeasureSong(loaded, repeat - 1).kind, SongLength::Kind::NoLoop) << a << " " << b;
    }
  }

  // With no intro the match comes as late as it can: row 2 x 256 − 1.
  const TestSong fromTheStart(LoopsFromTheFirstRow());
  EXPECT_EQ(MeasureSong(fromTheStart, 256).kind, SongLength::Kind::Loops);
  EXPECT_EQ(MeasureSong(fromTheStart, 255).kind, SongLength::Kind::NoLoop);

  const TestSong ends(FmTrack({0x81, 2, 0xEA, 9, 0x82, 2, 0xF2}));
  EXPECT_EQ(MeasureSong(ends, 5).kind, SongLength::Kind::Ends);
  EXPECT_EQ(SongLengthText(MeasureSong(ends, 4)), "no loop within 4 ticks\n");

  const TestSong breaks(BreaksAfterALoop());
  EXPECT_EQ(MeasureSong(breaks, 6).kind, SongLength::Kind::NoLoop);
  EXPECT_THROW(MeasureSong(breaks, 7), SongError);

  EXPECT_EQ(SongLengthText(SongLength{}), "no loop within 1000000 ticks\n");
}

TEST(MeasureSong, StatesDifferInEveryValueThatDecidesTheRowsToCome) {
  SongBuilder b;
  b.Header(3, 1, 1, 5).FmEntry("dac").FmEntry("t").FmEntry("t").PsgEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Call("note").Jump("t").Label("note").Bytes({0x81, 1, 0xE3});
  TestSong song(b);
  song.Row();  // every channel inside its call
  using Change = void (*)(SongState&);
  const Change decisive[] = {
      [](SongState& s) { ++s.remainingTicks[3]; },     [](SongState& s) { ++s.noteLength[3]; },
      [](SongState& s) { ++s.trackPosition[3]; },      [](SongState& s) { ++s.lastNote[3]; },
      [](SongState& s) { ++s.voice[4]; },              [](SongState& s) { ++s.fmPan[2]; },
      [](SongState& s) { ++s.loopCounters[3][2]; },    [](SongState& s) { ++s.callStack[3].depth; },
      [](SongState& s) { ++s.callStack[3].returns[1]; }, [](SongState& s) { ++s.tieNext[3]; },
      [](SongState& s) { ++s.ended[3]; },              [](SongState& s) { ++s.dividingTiming[3]; },
      [](SongState& s) { s.noiseChannel = 4; },        [](SongState& s) { ++s.endedCount; },
      [](SongState& s) { s.SetTempo(6); },
  };
  for (std::size_t i = 0; i < std::size(decisive); ++i) {
    SongState changed = song.state;
    decisive[i](changed);
    EXPECT_FALSE(SamePlayState(song.state, changed)) << i;
  }
  // Names, meters, the window's clock and a return position above the depth change no row.
  const Change idle[] = {
      [](SongState& s) {
        s.drumNames.assign(0x82, "Kick");
        s.drumNameMax = 0x81;
      },
      [](SongState& s) {
        ++s.meterLevel[2];
        ++s.muted[3];
        s.rowAccumulator = 0.5f;
        ++s.rowsAfterEnd;
      },
      [](SongState& s) { ++s.callStack[3].returns[2]; },
  };
  for (std::size_t i = 0; i < std::size(idle); ++i) {
    SongState changed = song.state;
    idle[i](changed);
    EXPECT_TRUE(SamePlayState(song.state, changed)) << i;
  }
}

TEST(MeasureSong, MillisecondsAreRoundedFromTheExactSum) {
  RowsPerTempo everyTempo{};
  everyTempo.fill(1);
  everyTempo[1] = 0;
  struct Case {
    std::vector<std::pair<int, std::uint64_t>> rows;  // tempo byte, rows
    std::int64_t milliseconds;
  };
  const Case cases[] = {
      {{}, 0},
      {{{9, 1}}, 19},                // 18.75
      {{{3, 3}, {9, 2}}, 113},       // 112.5, which adding doubles makes 112.49999...
      {{{3, 129}, {5, 39}}, 4038},   // 4037.5, likewise
      {{{0, 256}}, 4283},            // 4283.3987
      {{{6, 3'000'000}}, 60'000'000},
  };
  for (const Case& c : cases) {
    RowsPerTempo rows{};
    for (auto [tempo, count] : c.rows) rows[static_cast<std::size_t>(tempo)] = count;
    EXPECT_EQ(Milliseconds(rows), c.milliseconds) << c.milliseconds;
  }
  // 4352.0073: a fraction over 255 denominators, far beyond 64 bits.
  EXPECT_EQ(Milliseconds(everyTempo), 4352);
}

}  // namespace
}  // namespace notefall::testing
