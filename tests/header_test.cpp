// Header checks, channel table, DAC detection, tempo rule and column header text.
#include <gtest/gtest.h>

#include "song/song_header.h"
#include "track/grid.h"
#include "support/test_song.h"

namespace notefall::testing {
namespace {

// A song whose every channel plays one note; channel 1 starts with dacFirst.
SongBuilder Song(int fm, int psg, int dacFirst = 0x81) {
  // One note of one tick, then $F2; a channel whose first byte is $F2 is counted ended as the song
  // loads.
  const TrackBytes note{{0x81, 1, 0xF2}};
  std::vector<TrackBytes> fmTracks(static_cast<std::size_t>(fm), note);
  fmTracks[0].bytes.insert(fmTracks[0].bytes.begin(), dacFirst);
  return SongOfTracks(5, fmTracks, std::vector<TrackBytes>(static_cast<std::size_t>(psg), note));
}

std::string LoadError(const std::vector<std::uint8_t>& bytes) {
  return MessageOf([&] { SongFile f(bytes); ReadSongHeader(f); });
}

// Here the header is two bytes no check reads, then FM count, PSG count, dividing timing and
// tempo. FM above 7, PSG above 3 and tempo 1 are checked in that order, all before FM 0, so FM 0
// with PSG 4 reports the PSG count. The channel table follows at byte 6 with 4 bytes per FM entry,
// and a pointer equal to the file size leaves no byte to read.
TEST(Header, ChecksRunInOrderAndTheFirstProblemIsReported) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  const std::string outside = Prefixed("the song data points outside the file.");
  const Case cases[] = {
      {"FM 8, PSG never examined", {0, 0, 8, 9, 1, 1}, Prefixed("too many FM channels.")},
      {"PSG 4", {0, 0, 6, 4, 1, 1}, Prefixed("too many PSG channels.")},
      {"tempo 1", {0, 0, 6, 3, 1, 1}, Prefixed("the tempo can't be 1.")},
      {"FM 0 after the three checks", {0, 0, 0, 3, 1, 5}, Prefixed("the song has no FM channels.")},
      {"FM 0 with PSG 4", {0, 0, 0, 4, 1, 5}, Prefixed("too many PSG channels.")},
      {"empty file", {}, outside},
      {"cut in the header", {0, 0, 2}, outside},
      {"cut in the channel table", {0, 0, 1, 0, 1, 5, 0, 10, 0}, outside},
      {"cut in a PSG entry", {0, 0, 1, 1, 1, 5, 0, 16, 0, 0, 0, 16, 0, 0, 0}, outside},
      {"DAC pointer past the end", {0, 0, 1, 0, 1, 5, 0, 99, 0, 0}, outside},
      {"DAC pointer at the end", {0, 0, 1, 0, 1, 5, 0, 10, 0, 0}, outside},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.bytes), c.message) << c.what;
}

TEST(Header, SevenFmChannelsNeedASilentDacTrack) {
  const std::string sixPlusPcm = Prefixed("you can't have 6 FM channels + PCM.");
  // Seven FM channels pass only when channel 1's track starts with $F2.
  EXPECT_EQ(LoadError(Song(7, 3).Build()), sixPlusPcm);
  EXPECT_EQ(LoadError(Song(7, 2).Build()), sixPlusPcm);
  EXPECT_EQ(LoadError(Song(7, 0, 0xE0).Build()), sixPlusPcm);  // any first byte but $F2 is a DAC track
  // The whole channel table is read before this check.
  std::vector<std::uint8_t> cut = Song(7, 3).Build();
  // 6 header bytes and seven 4-byte FM entries make 34, so 36 bytes end inside the PSG entries and
  // the cut is reported, not the PCM problem.
  cut.resize(6 + 7 * 4 + 2);
  EXPECT_EQ(LoadError(cut), Prefixed("the song data points outside the file."));

  TestSong song(Song(7, 3, 0xF2));
  // Channel 1 is hidden, leaving 6 FM and 3 PSG columns.
  EXPECT_EQ(song.State().firstShownChannel, 2);
  EXPECT_EQ(song.State().ShownColumns(), 9);
}

TEST(Header, DacDetection) {
  TestSong silent(Song(3, 1, 0xF2));
  EXPECT_EQ(silent.State().firstShownChannel, 2);
  EXPECT_EQ(silent.State().endedCount, 1);
  EXPECT_EQ(silent.State().Channel(1).ended, 0);

  TestSong drums(Song(3, 1, 0xE7));
  EXPECT_EQ(drums.State().firstShownChannel, 1);
  EXPECT_EQ(drums.State().endedCount, 0);
}

TEST(Header, ChannelTableFillsTheState) {
  SongBuilder b;
  // The DAC entry is written by hand: $01 $2A is 298, where PadTo puts its track, so pointers are
  // read high byte first.
  b.Header(2, 1, 3, 5).Bytes({0x01, 0x2A, 0x11, 0x22}).FmEntry("fm").PsgEntry("psg", 5, 7, 8, 9);
  b.Label("fm").Bytes({0x81, 1}).Label("psg").Bytes({0x81, 1}).PadTo(298).Bytes({0x81, 1});
  TestSong song(b);
  const SongState& s = song.State();
  EXPECT_EQ(s.channelCount, 3);
  EXPECT_EQ(s.Channel(1).trackPosition, 298);
  // The PSG entry's 5 becomes its voice; FM channels keep voice 0.
  EXPECT_EQ(s.Channel(3).voice, 5);
  EXPECT_EQ(s.Channel(2).voice, 0);
  for (int ch = 1; ch <= 3; ++ch) {
    EXPECT_EQ(s.Channel(ch).remainingTicks, 1);
    EXPECT_EQ(s.Channel(ch).dividingTiming, 3);
  }
  // FM channels start at pan $C0, shown as C.
  EXPECT_EQ(s.Channel(1).fmPan, 0xC0);
  EXPECT_EQ(s.Channel(2).fmPan, 0xC0);
}

// Transpose, volume and the PSG entry's last byte go from 0 to high values, yet six rows of text
// and pans must match.
TEST(Header, IgnoredEntryBytesChangeNothingShown) {
  auto build = [](int transpose, int volume, int extra) {
    SongBuilder b;
    b.Header(2, 1, 1, 5).FmEntry("a", transpose, volume).FmEntry("b", transpose, volume);
    b.PsgEntry("c", 2, transpose, volume, extra);
    b.Label("a").Bytes({0x81, 2, 0xF2}).Label("b").Bytes({0xA0, 3, 0xF2}).Label("c").Bytes({0x90, 1, 0xF2});
    TestSong song(b);
    std::string rows;
    for (int i = 0; i < 6; ++i) rows += song.Row() + "|" + song.Pans() + "\n";
    return rows;
  };
  EXPECT_EQ(build(0, 0, 0), build(0x7F, 0x33, 0xFF));
}

// Tempo 1 is skipped as the header rejects it. Every other tempo gives under one row per tick,
// rates rise strictly from 2 to 255, and 0 gives more than 255.
TEST(TempoRule, GivesRowsPerClockEvent) {
  const std::pair<int, float> cases[] = {{0, 0.933837890625f}, {2, 0.46875f}, {3, 0.625f},
                                         {4, 0.703125f},       {5, 0.75f},    {6, 0.78125f},
                                         {7, 45.0f / 56.0f},   {8, 0.8203125f}};
  for (auto [tempo, rows] : cases) EXPECT_EQ(RowsPerTick(static_cast<std::uint8_t>(tempo)), rows) << tempo;
  for (int t = 0; t <= 255; ++t) {
    if (t == 1) continue;
    EXPECT_LT(RowsPerTick(static_cast<std::uint8_t>(t)), 1.0f) << t;
    // No two tempo bytes share a rate, so the byte and the rate tell the same song state apart.
    if (t >= 3) {
      EXPECT_LT(RowsPerTick(static_cast<std::uint8_t>(t - 1)), RowsPerTick(static_cast<std::uint8_t>(t))) << t;
    }
  }
  EXPECT_LT(RowsPerTick(255), RowsPerTick(0));
}

// Nine six-character slots joined by single spaces make 62 characters. With a DAC the first slot
// is PCM; with a silent DAC FM 1 takes it, so 6 FM show FM 1 to FM 5. PSG labels follow and any
// slot left reads Unused.
TEST(ColumnHeader, LabelsLaidOverTheUnusedTemplate) {
  struct Case {
    int fm, psg, dacFirst;
    const char* header;
  };
  const Case cases[] = {
      {6, 3, 0x81, " PCM    FM 1   FM 2   FM 3   FM 4   FM 5   PSG1   PSG2   PSG3 "},
      {6, 3, 0xF2, " FM 1   FM 2   FM 3   FM 4   FM 5   PSG1   PSG2   PSG3  Unused"},
      {7, 3, 0xF2, " FM 1   FM 2   FM 3   FM 4   FM 5   FM 6   PSG1   PSG2   PSG3 "},
      {3, 2, 0x81, " PCM    FM 1   FM 2   PSG1   PSG2  Unused Unused Unused Unused"},
      // Without PSG channels no PSG label is written.
      {3, 0, 0x81, " PCM    FM 1   FM 2  Unused Unused Unused Unused Unused Unused"},
      {1, 0, 0xF2, "Unused Unused Unused Unused Unused Unused Unused Unused Unused"},
  };
  for (const Case& c : cases) {
    TestSong song(Song(c.fm, c.psg, c.dacFirst));
    const std::string header = ColumnHeaderText(song.State());
    EXPECT_EQ(header, c.header) << c.fm << " FM, " << c.psg << " PSG";
    EXPECT_EQ(header.size(), 62u);
  }
}

}  // namespace
}  // namespace notefall::testing
