// notefall-dump --info: a song's length, or its intro and loop, on built songs and the examples.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_song.h"
#include "support/run_dump.h"
#include "support/scratch_folder.h"
#include "track/song_length.h"

namespace notefall::testing {
namespace {

SongLength Measure(const TestSong& song, long limit = kMaxMeasuredRows) {
  return MeasureSong(song.GetSong(), song.Start(), limit);
}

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

// One note, then two that repeat on FM; the PSG channel repeats every 3 rows from row 1 on.
SongBuilder Intro() {
  SongBuilder b;
  b.Header(2, 1, 1, 5).FmEntry("dac").FmEntry("t").PsgEntry("p").Label("dac").Byte(0xF2);
  b.Label("t").Bytes({0x81, 4}).Label("again").Bytes({0x82, 2, 0x83, 2}).Jump("again");
  b.Label("p").Bytes({0x90, 3}).Jump("p");
  return b;
}

// Three loops nested in a called note: ((50 + 1) x 40 + 1) x 30 = 61,230 rows a pass.
SongBuilder NestedLoops() {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Label("outer").Label("inner").Call("note").Loop(0, 50, "inner").Bytes({0x82, 1});
  b.Loop(1, 40, "inner").Bytes({0x83, 1}).Loop(2, 30, "outer").Jump("t");
  b.Label("note").Bytes({0x81, 1, 0xE3});
  return b;
}

// Two notes three times over, then a flag the program does not handle, on row 7.
SongBuilder BreaksAfterALoop() {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Bytes({0x81, 1, 0x82, 1}).Loop(0, 3, "t").Byte(0xFA);
  return b;
}

SongBuilder NoColumn(int tempo) {
  SongBuilder b;
  b.Header(1, 0, 1, tempo).FmEntry("dac").Label("dac").Byte(0xF2);
  return b;
}

class SongInfo : public ScratchFolder {
 protected:
  std::string Write(const SongBuilder& song) { return ScratchFolder::Write("song.bin", song); }
};

TEST_F(SongInfo, AnswersForBuiltSongs) {
  struct Case {
    const char* what;
    SongBuilder song;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      // Rows 1 to 3 at tempo 3 (25 ms), rows 4 and 5 at tempo 9 (18.75 ms): 112.5 ms, half up.
      {"ends, the tempo changing within row 3", FmTrack({0x81, 2, 0xEA, 9, 0x82, 2, 0xF2}, false, 3), 0,
       "length: 5 ticks, 0.113 s\n", ""},
      // As the dump, which writes one empty row: 18.75 ms.
      {"no shown column", NoColumn(9), 0, "length: 1 tick, 0.019 s\n", ""},
      // 256 rows of 256/255 sixtieths of a second.
      {"loops from its first row", LoopsFromTheFirstRow(), 0, "intro: 0 ticks, 0.000 s\nloop: 256 ticks, 4.283 s\n",
       ""},
      // The FM channel repeats rows 6 to 9 and the PSG channel every 3 rows: 12 rows a pass.
      {"intro", Intro(), 0, "intro: 5 ticks, 0.104 s\nloop: 12 ticks, 0.250 s\n", ""},
      // The first pass sets tempo 3 in row 3, so the state of row 3 first comes back in row 5.
      {"tempo change inside the loop", FmTrack({0x81, 2, 0xEA, 3}, true), 0,
       "intro: 3 ticks, 0.063 s\nloop: 2 ticks, 0.050 s\n", ""},
      {"nested loops", NestedLoops(), 0, "intro: 1 tick, 0.021 s\nloop: 61230 ticks, 1275.625 s\n", ""},
      {"breaks at a later tick", BreaksAfterALoop(), 1, "",
       "Flag $FA is not supported at this time.\nAre you sure this is Sonic 1 SMPS?\n"},
      {"bad header", FmTrack({0x81, 1}, true, 1), 1, "", "This doesn't look like valid SMPS:\nthe tempo can't be 1.\n"},
  };
  for (const Case& c : cases) {
    const DumpResult r = RunDumpWith({"--info", Write(c.song)});
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }
}

// --info, --bin and --asm write their whole answer at once; a full disk fails each loudly.
TEST_F(SongInfo, AnAnswerThatCannotBeWrittenFails) {
  const std::string path = Write(NoColumn(5));
  for (const char* mode : {"--info", "--bin", "--asm"}) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    const char* argv[] = {"notefall-dump", mode, path.c_str()};
    EXPECT_EQ(RunDump(3, argv, full, err), 1) << mode;
    std::fclose(full);
    const std::string what = std::string(mode) == "--info" ? "rows" : "song";
    EXPECT_EQ(ReadAndClose(err), "notefall-dump: can't write the " + what + ": No space left on device\n") << mode;
  }
}

TEST(SongInfoExamples, AnswersForTheExampleSongs) {
  const std::string dir = NOTEFALL_EXAMPLES_DIR;
  // All nine columns come round every 256 rows; their first row differs from the header's state.
  const DumpResult loop = RunDumpWith({"--info", dir + "/loop.bin"});
  EXPECT_EQ(loop.status, 0);
  EXPECT_EQ(loop.out, "intro: 1 tick, 0.020 s\nloop: 256 ticks, 5.059 s\n");
  EXPECT_EQ(loop.err, "");
  const DumpResult jingle = RunDumpWith({"--info", dir + "/jingle.bin"});
  EXPECT_EQ(jingle.status, 0);
  EXPECT_EQ(jingle.out, "length: 105 ticks, 2.042 s\n");
  EXPECT_EQ(jingle.err, "");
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
      const SongLength found = Measure(loaded, repeat);
      ASSERT_EQ(found.kind, SongLength::Kind::Loops) << a << " " << b;
      EXPECT_EQ(found.length.ticks, a + 1) << a << " " << b;
      EXPECT_EQ(found.loop.ticks, b) << a << " " << b;
      EXPECT_EQ(Measure(loaded, repeat - 1).kind, SongLength::Kind::NoLoop) << a << " " << b;
    }
  }

  // With no intro the match comes as late as it can: row 2 x 256 − 1.
  const TestSong fromTheStart(LoopsFromTheFirstRow());
  EXPECT_EQ(Measure(fromTheStart, 256).kind, SongLength::Kind::Loops);
  EXPECT_EQ(Measure(fromTheStart, 255).kind, SongLength::Kind::NoLoop);

  const TestSong ends(FmTrack({0x81, 2, 0xEA, 9, 0x82, 2, 0xF2}));
  EXPECT_EQ(Measure(ends, 5).kind, SongLength::Kind::Ends);
  EXPECT_EQ(SongLengthText(Measure(ends, 4)), "no loop within 4 ticks\n");

  const TestSong breaks(BreaksAfterALoop());
  EXPECT_EQ(Measure(breaks, 6).kind, SongLength::Kind::NoLoop);
  EXPECT_THROW(Measure(breaks, 7), SongError);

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
      [](SongState& s) { ++s.Channel(3).remainingTicks; },     [](SongState& s) { ++s.Channel(3).noteLength; },
      [](SongState& s) { ++s.Channel(3).trackPosition; },      [](SongState& s) { ++s.Channel(3).lastNote; },
      [](SongState& s) { ++s.Channel(4).voice; },              [](SongState& s) { ++s.Channel(2).fmPan; },
      [](SongState& s) { ++s.Channel(3).loopCounters[2]; },    [](SongState& s) { ++s.Channel(3).callStack.depth; },
      [](SongState& s) { ++s.Channel(3).callStack.returns[1]; }, [](SongState& s) { ++s.Channel(3).tieNext; },
      [](SongState& s) { ++s.Channel(3).ended; },              [](SongState& s) { ++s.Channel(3).dividingTiming; },
      [](SongState& s) { s.noiseChannel = 4; },        [](SongState& s) { ++s.endedCount; },
      [](SongState& s) { s.SetTempo(6); },
  };
  for (std::size_t i = 0; i < std::size(decisive); ++i) {
    SongState changed = song.State();
    decisive[i](changed);
    EXPECT_NE(song.State(), changed) << i;
  }
}

TEST(MeasureSong, AReturnLeavesNoTraceOfItsCall) {
  // A note, then a call of a bare return and a jump back: after the second row the song stands
  // where it stood after the first, so it repeats from row 2 on.
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t");
  Track(b).Label("dac").Stop();
  Track(b).Label("t").Note("C-1", 1).Call("sub").Jump("t").Label("sub").Return();
  TestSong song(b);
  song.Row();
  const SongState first = song.State();
  song.Row();
  EXPECT_EQ(song.State(), first);
  const SongLength length = Measure(song);
  ASSERT_EQ(length.kind, SongLength::Kind::Loops);
  EXPECT_EQ(length.length.ticks, 1);
  EXPECT_EQ(length.loop.ticks, 1);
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
