// The row builder: cells, continuation, pan letters, end of song, and the column header.
#include <gtest/gtest.h>

#include "support/test_song.h"
#include "track/grid.h"
#include "ui/tracker_grid.h"

namespace notefall::testing {
namespace {

// A song of fm FM and psg PSG channels; every channel plays its own notes; channel 1 starts
// with dacFirst (so $F2 hides the DAC column).
SongBuilder Song(int fm, int psg, int dacFirst) {
  // Channel ch gets the bytes $81+ch and 2, so each channel starts with its own byte; the true
  // flag goes to SongOfTracks as it stands.
  std::vector<TrackBytes> tracks;
  for (int ch = 1; ch <= fm + psg; ++ch) tracks.push_back({{0x81 + ch, 2}, true});
  // Only $F2 changes anything here: any other dacFirst leaves channel 1 its note and its DAC
  // column.
  if (dacFirst == 0xF2) tracks[0] = {{0xF2}};
  const auto fmEnd = tracks.begin() + fm;
  return SongOfTracks(5, {tracks.begin(), fmEnd}, {fmEnd, tracks.end()});
}

// Each shown cell is six characters with one space between cells, so 9 columns give 62 characters,
// 5 give 34, 1 gives 6 and none an empty row. Pans has one letter per shown FM or DAC column and
// none for PSG, so 1 FM and 1 PSG with a silent DAC give no letters.
TEST(BuildRow, RowLengthFollowsTheShownColumns) {
  struct Case {
    int fm, psg, dacFirst;
    std::size_t length;
    const char* pans;
  };
  const Case cases[] = {{2, 0, 0xF2, 6, "C"},          {1, 1, 0xF2, 6, ""},     {6, 3, 0x81, 62, "CCCCCC"},
                        {7, 3, 0xF2, 62, "CCCCCC"},    {3, 2, 0x81, 34, "CCC"}, {1, 0, 0xF2, 0, ""}};
  for (const Case& c : cases) {
    TestSong song(Song(c.fm, c.psg, c.dacFirst));
    for (int row = 0; row < 4; ++row) {
      const std::string text = song.Row();
      EXPECT_EQ(text.size(), c.length) << c.fm << "/" << c.psg;
      EXPECT_EQ(song.Pans(), c.pans) << c.fm << "/" << c.psg;
      for (std::size_t at = 6; at < text.size(); at += 7) EXPECT_EQ(text[at], ' ');
    }
  }
}

// The drum holds three rows, then the one-tick rest, then the stop; the FM note holds two rows;
// the PSG track alternates note and rest through its jump. A channel shows Stopped on the row it
// reads its stop and Ended after, with dots in both.
TEST(BuildRow, EventsLastTheirTicksThenContinuationCells) {
  SongBuilder b;
  b.Header(2, 1, 1, 5).FmEntry("dac").FmEntry("fm").PsgEntry("psg", 3);
  Track(b).Label("dac").Drum(0x81, 3).Rest(1).Stop();
  Track(b).Label("fm").Note("G#3", 2).Stop();
  Track(b).Label("psg").Note("D#2", 1).Rest(1).Jump("psg");
  TestSong song(b);
  using K = CellKind;
  struct Expected {
    const char* text;
    K dac, fm, psg;
  };
  const Expected rows[] = {
      {"Drum81 G#3 00 D#2 03", K::Drum, K::Note, K::Note},
      {"...... ... .. === ..", K::Held, K::Held, K::Rest},
      {"...... ... .. D#2 03", K::Held, K::Stopped, K::Note},  // the FM channel stops
      {"...... ... .. === ..", K::Rest, K::Ended, K::Rest},    // the DAC rest
      {"...... ... .. D#2 03", K::Stopped, K::Ended, K::Note}, // the DAC track stops
      {"...... ... .. === ..", K::Ended, K::Ended, K::Rest},
  };
  for (const Expected& e : rows) {
    EXPECT_EQ(song.Row(), e.text);
    EXPECT_EQ(song.Last().cells[0].kind, e.dac) << e.text;
    EXPECT_EQ(song.Last().cells[1].kind, e.fm) << e.text;
    EXPECT_EQ(song.Last().cells[2].kind, e.psg) << e.text;
  }
  // Only the DAC and FM tracks stopped; the looping PSG track never ends.
  EXPECT_EQ(song.State().endedCount, 2);
}

// A length of 0 holds the note 256 rows: C-1 on row 0, continuation on rows 1 to 255, C-2 on row
// 256.
TEST(BuildRow, ZeroLengthWrapsTo256Rows) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t");
  Track(b).Label("dac").Stop();
  Track(b).Label("t").Note("C-1", 0).Note("C-2", 1).Stop();
  TestSong song(b);
  EXPECT_EQ(song.Row(), "C-1 00");
  for (int row = 1; row < 256; ++row) ASSERT_EQ(song.Row(), "... ..") << row;
  EXPECT_EQ(song.Row(), "C-2 00");
}

// Bit 7 alone gives L, bit 6 alone R, both C, neither N; the low six bits don't count, so $C1 is C
// and $3F is N.
TEST(BuildRow, PanLettersFollowTheSoundChipsBits) {
  const std::pair<int, char> pans[] = {{0x00, 'N'}, {0x40, 'R'}, {0x80, 'L'}, {0xC0, 'C'},
                                       {0xC1, 'C'}, {0x81, 'L'}, {0x41, 'R'}, {0x3F, 'N'}};
  for (auto [pan, letter] : pans) EXPECT_EQ(PanLetter(static_cast<std::uint8_t>(pan)), letter) << pan;

  // A pan change read during a row shows in that same row.
  SongBuilder b;
  b.Header(3, 0, 1, 5).FmEntry("dac").FmEntry("a").FmEntry("b");
  Track(b).Label("dac").Drum(0x81, 1).Pan(0x40).Drum(0x81, 1).Stop();
  Track(b).Label("a").Pan(0x80).Note("C-1", 9);
  Track(b).Label("b").Note("C-1", 1).Pan(0x00).Note("C-1", 9);
  TestSong song(b);
  song.Row();
  EXPECT_EQ(song.Pans(), "CLC");
  // The DAC's $40 and b's $00 are read while this row is built and already show in it.
  song.Row();
  EXPECT_EQ(song.Pans(), "RLN");
  EXPECT_EQ(song.Last().pans[0], 0x40);
}

TEST(BuildRow, EndOfSongReachesLaterChannelsInTheSameRow) {
  SongBuilder b;
  b.Header(4, 0, 1, 5).FmEntry("dac").FmEntry("a").FmEntry("b").FmEntry("c");
  Track(b).Label("dac").Drum(0x81, 1).Drum(0x82, 1);
  Track(b).Label("a").Note("C-1", 1).EndOfSong().Note("C-2", 1);
  Track(b).Label("b").Note("C-1", 1).Note("C-1", 1);
  Track(b).Label("c").Note("C-1", 1).Note("C-1", 1);
  TestSong song(b);
  // Channel a reads its end of song in row 1 yet still shows its C-2 there; b and c, read after
  // it, show nothing.
  song.Row();
  EXPECT_EQ(song.Row(), "Drum82 C-2 00 ... .. ... ..");
  EXPECT_EQ(song.State().endedCount, 4);
  EXPECT_TRUE(song.State().AllChannelsEnded());
  // Once every channel has ended, nothing more is read (the tracks would run off the file).
  for (int row = 0; row < 5; ++row) EXPECT_EQ(song.Row(), "...... ... .. ... .. ... ..");
}

TEST(BuildRow, ABadEventLeavesTheRowAsItWas) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t");
  Track(b).Label("dac").Stop();
  Track(b).Label("t").Note("C-1", 1).Bytes({0xFA});
  TestSong song(b);
  GridRow row;
  SongPlayer player(song.GetSong(), song.State());
  player.NextRow(row);
  EXPECT_EQ(RowText(row), "C-1 00");
  // The $FA byte makes NextRow throw, and the row it was filling keeps the first row's text.
  EXPECT_THROW(player.NextRow(row), SongError);
  EXPECT_EQ(RowText(row), "C-1 00");
}

TEST(TrackerGrid, ScrollMovesRowsUpAndKeepsTheBottomRow) {
  ui::TrackerGrid grid;
  for (int r = 0; r < ui::TrackerGrid::kRows; ++r) grid.rows[r].columns = static_cast<std::uint8_t>(r);
  grid.ScrollUp();
  for (int r = 0; r < ui::TrackerGrid::kRows - 1; ++r) EXPECT_EQ(grid.rows[r].columns, r + 1);
  // The bottom row keeps its own value instead of being cleared.
  EXPECT_EQ(grid.rows[14].columns, 14);
}

}  // namespace
}  // namespace notefall::testing
