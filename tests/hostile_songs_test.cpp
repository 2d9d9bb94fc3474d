// Songs built to hurt: tracks whose loops read a million flags before each note, and an end of
// song met so often that its count would wrap. Each must end quickly, with its answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_dump.h"
#include "support/scratch_folder.h"
#include "support/test_song.h"

namespace notefall::testing {
namespace {

// Three loops nested in each other, each jumping back to the first: 255 x 255 x 15 = 975,375
// flags, under the limit of one search, before every one-row note.
void FlagLoopsBeforeEachNote(SongBuilder& b, const std::string& label) {
  Track(b).Label(label).Loop(0, 255, label).Loop(1, 255, label).Loop(2, 15, label).Note("C-1", 1).Jump(label);
}

// A silent DAC track and `flagLoops` FM tracks of flag loops; with `longTune`, one more FM track
// plays 255 x 255 notes before it repeats, so the song takes that long to come round.
SongBuilder FlagLoopSong(int flagLoops, bool longTune) {
  const int fm = 1 + flagLoops + (longTune ? 1 : 0);
  SongBuilder b;
  b.Header(fm, 0, 1, 5).FmEntry("dac");
  for (int i = 0; i < flagLoops; ++i) b.FmEntry("loops" + std::to_string(i));
  if (longTune) b.FmEntry("tune");
  Track(b).Label("dac").Stop();
  for (int i = 0; i < flagLoops; ++i) FlagLoopsBeforeEachNote(b, "loops" + std::to_string(i));
  if (longTune) Track(b).Label("tune").Note("C-2", 1).Loop(0, 255, "tune").Loop(1, 255, "tune").Jump("tune");
  return b;
}

const std::string kTooMuchWork =
    "This doesn't look like valid SMPS:\nthe tracks read too many events for the ticks they play.\n";

using HostileSongs = ScratchFolder;

TEST_F(HostileSongs, TracksThatReadFarMoreThanTheyPlayAreRefusedSoon) {
  struct Case {
    const char* what;
    SongBuilder song;
    long rowLines;     // rows the dump writes before the message
    const char* info;  // what --info answers, or nothing when it gives the message
  };
  // The first rows read almost a million flags a channel: ten million events are allowed up
  // front, 32 more for each row.
  const Case cases[] = {
      {"one track of flag loops beside a long tune", FlagLoopSong(1, true), 10, nullptr},
      // The same state after every row: --info has its answer before the limit.
      {"five tracks of flag loops", FlagLoopSong(5, false), 2, "intro: 1 tick, 0.021 s\nloop: 1 tick, 0.021 s\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string song = Write("song.bin", c.song);
    const DumpResult rows = RunDumpWith({song});
    EXPECT_EQ(rows.status, 1);
    EXPECT_EQ(std::count(rows.out.begin(), rows.out.end(), '\n'), 1 + c.rowLines);
    EXPECT_EQ(rows.err, kTooMuchWork);
    const DumpResult info = RunDumpWith({"--info", song});
    EXPECT_EQ(info.status, c.info ? 0 : 1);
    EXPECT_EQ(info.out, c.info ? c.info : "");
    EXPECT_EQ(info.err, c.info ? "" : kTooMuchWork);
  }
}

TEST(WorkLimit, CountsEveryEventReadAgainstTheRowsBuilt) {
  // The first row reads a pan flag and a note (its duration is part of it); every row after it
  // the jump back too: 2, 5, 8, ... events after 1, 2, 3, ... rows.
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t");
  Track(b).Label("dac").Stop();
  Track(b).Label("t").Pan(0x80).Note("C-1", 1).Jump("t");
  TestSong song(b);
  SongPlayer enough(song.GetSong(), song.Start(), WorkLimit{0, 3});
  for (int row = 0; row < 100; ++row) enough.NextRow();
  EXPECT_EQ(enough.Events(), 2 + 99 * 3);
  SongPlayer tight(song.GetSong(), song.Start(), WorkLimit{1, 2});  // 1 + 2 x rows: 3, 5, 7...
  GridRow row = tight.NextRow();
  row = tight.NextRow();
  EXPECT_EQ(ErrorOf([&] { tight.NextRow(row); }).Problem(), SongProblem::TooMuchWork);
  EXPECT_EQ(RowText(row), "C-1 00");  // the row that went over the limit is not stored
  EXPECT_EQ(PanLetters(row), "L");
}

TEST(WorkLimit, LongDumpsOfARealSongAreUntouched) {
  const DumpResult r = RunDumpWith({"--rows", "300000", std::string(NOTEFALL_EXAMPLES_DIR) + "/loop.bin"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 300000);
}

// $E4 stops every channel and counts each again: on two channels, 128 of them would count 256
// stops, which a byte counts as none.
TEST_F(HostileSongs, AnEndOfSongMetAgainAndAgainStillEndsTheSong) {
  for (int ends : {127, 128}) {
    SCOPED_TRACE(ends);
    SongBuilder b;
    b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t");
    Track(b).Label("dac").Drum(0x81, 1).Stop();
    Track t(b);
    t.Label("t");
    for (int i = 0; i < ends; ++i) t.EndOfSong();
    t.Note("C-1", 1).Jump("t");
    TestSong played(b);
    played.Row();
    EXPECT_EQ(played.State().endedCount, ends == 127 ? 254 : 255);
    EXPECT_TRUE(played.State().AllChannelsEnded());

    const std::string song = Write("song.bin", b);
    const DumpResult rows = RunDumpWith({song});
    EXPECT_EQ(rows.out, " PCM    FM 1  Unused Unused Unused Unused Unused Unused Unused\nDrum81 C-1 00\tCC\n");
    EXPECT_EQ(RunDumpWith({"--info", song}).out, "length: 1 tick, 0.021 s\n");
  }
}

}  // namespace
}  // namespace notefall::testing
