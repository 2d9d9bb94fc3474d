// The row builder: cells, continuation, pan letters, end of song and the grid's scroll.
#include <gtest/gtest.h>

#include "support/loaded_song.h"
#include "track/grid.h"

namespace notefall::testing {
namespace {

// A song of fm FM and psg PSG channels; every channel plays its own notes; channel 1 starts
// with dacFirst (so $F2 hides the DAC column).
SongBuilder Song(int fm, int psg, int dacFirst) {
  std::vector<TrackBytes> tracks;
  for (int ch = 1; ch <= fm + psg; ++ch) tracks.push_back({{0x81 + ch, 2}, true});
  if (dacFirst == 0xF2) tracks[0] = {{0xF2}};
  const auto fmEnd = tracks.begin() + fm;
  return SongOfTracks(5, {tracks.begin(), fmEnd}, {fmEnd, tracks.end()});
}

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
      EXPECT_EQ(song.pans, c.pans) << c.fm << "/" << c.psg;
      for (std::size_t at = 6; at < text.size(); at += 7) EXPECT_EQ(text[at], ' ');
    }
  }
}

TEST(BuildRow, EventsLastTheirTicksThenContinuationCells) {
  SongBuilder b;
  b.Header(2, 1, 1, 5).FmEntry("dac").FmEntry("fm").PsgEntry("psg", 3);
  b.Label("dac").Bytes({0x81, 3, 0x80, 1, 0xF2}).Label("fm").Bytes({0xA1, 2, 0xF2});
  b.Label("psg").Bytes({0x90, 1, 0x80, 1}).Jump("psg");
  TestSong song(b);
  const char* rows[] = {
      "Drum81 G#3 00 D#2 03",  //
      "...... ... .. === ..",  //
      "...... ... .. D#2 03",  // the FM channel stops
      "...... ... .. === ..",  // the DAC rest
      "...... ... .. D#2 03",  // the DAC track stops
      "...... ... .. === ..",
  };
  for (const char* expected : rows) EXPECT_EQ(song.Row(), expected);
  EXPECT_EQ(song.state.endedCount, 2);
}

TEST(BuildRow, ZeroLengthWrapsTo256Rows) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2);
  b.Label("t").Bytes({0x81, 0, 0x8D, 1, 0xF2});
  TestSong song(b);
  EXPECT_EQ(song.Row(), "C-1 00");
  for (int row = 1; row < 256; ++row) ASSERT_EQ(song.Row(), "... ..") << row;
  EXPECT_EQ(song.Row(), "C-2 00");
}

TEST(BuildRow, PanLettersFollowTheSoundChipsBits) {
  const std::pair<int, char> pans[] = {{0x00, 'N'}, {0x40, 'R'}, {0x80, 'L'}, {0xC0, 'C'},
                                       {0xC1, 'C'}, {0x81, 'L'}, {0x41, 'R'}, {0x3F, 'N'}};
  for (auto [pan, letter] : pans) EXPECT_EQ(PanLetter(static_cast<std::uint8_t>(pan)), letter) << pan;

  // A pan change read during a row shows in that same row.
  SongBuilder b;
  b.Header(3, 0, 1, 5).FmEntry("dac").FmEntry("a").FmEntry("b");
  b.Label("dac").Bytes({0x81, 1, 0xE0, 0x40, 0x81, 1, 0xF2}).Label("a").Bytes({0xE0, 0x80, 0x81, 9});
  b.Label("b").Bytes({0x81, 1, 0xE0, 0x00, 0x81, 9});
  TestSong song(b);
  song.Row();
  EXPECT_EQ(song.pans, "CLC");
  song.Row();
  EXPECT_EQ(song.pans, "RLN");
}

TEST(BuildRow, EndOfSongReachesLaterChannelsInTheSameRow) {
  SongBuilder b;
  b.Header(4, 0, 1, 5).FmEntry("dac").FmEntry("a").FmEntry("b").FmEntry("c");
  b.Label("dac").Bytes({0x81, 1, 0x82, 1}).Label("a").Bytes({0x81, 1, 0xE4, 0x8D, 1});
  b.Label("b").Bytes({0x81, 1, 0x81, 1}).Label("c").Bytes({0x81, 1, 0x81, 1});
  TestSong song(b);
  song.Row();
  EXPECT_EQ(song.Row(), "Drum82 C-2 00 ... .. ... ..");
  EXPECT_EQ(song.state.endedCount, 4);
  // Once every channel has ended, nothing more is read (the tracks would run off the file).
  for (int row = 0; row < 5; ++row) EXPECT_EQ(song.Row(), "...... ... .. ... .. ... ..");
}

TEST(BuildRow, ABadEventLeavesTheRowAsItWas) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("t").Label("dac").Byte(0xF2).Label("t").Bytes({0x81, 1, 0xFA});
  TestSong song(b);
  TrackerGrid grid;
  BuildRow(song.state, song.file, grid, 14);
  EXPECT_EQ(grid.rows[14].rowText, "C-1 00");
  EXPECT_THROW(BuildRow(song.state, song.file, grid, 14), SongError);
  EXPECT_EQ(grid.rows[14].rowText, "C-1 00");
}

TEST(TrackerGrid, ScrollMovesRowsUpAndKeepsTheBottomRow) {
  TrackerGrid grid;
  for (int r = 0; r < TrackerGrid::kRows; ++r) grid.rows[r] = {std::to_string(r), std::string(1, 'A' + r)};
  grid.ScrollUp();
  for (int r = 0; r < TrackerGrid::kRows - 1; ++r) {
    EXPECT_EQ(grid.rows[r].rowText, std::to_string(r + 1));
    EXPECT_EQ(grid.rows[r].panLetters, std::string(1, 'A' + r + 1));
  }
  EXPECT_EQ(grid.rows[14].rowText, "14");
}

}  // namespace
}  // namespace notefall::testing
