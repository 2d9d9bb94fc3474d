// Cells of notes, rests, drums, hi-hats and ties: their kind, note, voice and text.
#include <gtest/gtest.h>

#include "support/test_song.h"
#include "track/cell_text.h"

namespace notefall::testing {
namespace {

// A state with a shown DAC track (channel 1), FM channel 2 and PSG channel 3.
SongState State() {
  SongState s = SongState::WithChannels(2, 1);
  s.firstShownChannel = 1;
  return s;
}

std::string Text(const SongState& s, const SongNames& names, int note, int channel) {
  return std::string(NoteCellText(s, names, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(channel)).Text());
}

TEST(CellText, NoteNamesOctavesAndVoices) {
  struct Case {
    int note, voice;
    const char* text;
  };
  const Case cases[] = {{0x81, 0, "C-1 00"},  {0xA1, 12, "G#3 12"}, {0x8D, 7, "C-2 07"},
                        {0xDF, 99, "A#8 99"}, {0x8C, 5, "B-1 05"},  {0xD5, 0, "C-8 00"},
                        {0x81, 10, "C-1 10"},    // the smallest voice of two digits
                        {0x81, 100, "C-1 100"},  // three-digit voices widen the cell
                        {0x00, 0, "G-11 00"}};   // no note yet: the byte 0 wraps to n = 127
  for (const Case& c : cases) {
    SongState s = State();
    s.Channel(2).voice = static_cast<std::uint8_t>(c.voice);
    const Cell cell = NoteCellText(s, {}, static_cast<std::uint8_t>(c.note), 2);
    EXPECT_EQ(cell.Text(), c.text);
    EXPECT_EQ(cell.kind, CellKind::Note) << c.text;
    EXPECT_EQ(cell.note, c.note) << c.text;
    EXPECT_EQ(cell.voice, c.voice) << c.text;
  }
}

TEST(CellText, DacTrack) {
  SongState s = State();
  SongNames names;
  EXPECT_EQ(Text(s, names, 0x80, 1), "......");
  EXPECT_EQ(NoteCellText(s, names, 0x80, 1).kind, CellKind::Rest);
  EXPECT_EQ(Text(s, names, 0x8A, 1), "Drum8A");
  EXPECT_EQ(Text(s, names, 0x00, 1), "Drum0");
  names.drumNames.assign(0x84, "");
  names.drumNames[0x81] = "Kick..";
  names.drumNames[0x83] = "Snare0";
  names.drumNameMax = 0x83;
  EXPECT_EQ(Text(s, names, 0x83, 1), "Snare0");
  EXPECT_EQ(Text(s, names, 0x84, 1), "Drum84");
  EXPECT_EQ(NoteCellText(s, names, 0x83, 1).kind, CellKind::Drum);
  EXPECT_EQ(NoteCellText(s, names, 0x84, 1).kind, CellKind::Drum);
  // Neither the tie nor the noise channel applies to the DAC track.
  s.Channel(1).lastNote = 0x81;
  s.Channel(1).tieNext = 1;
  s.noiseChannel = 1;
  EXPECT_EQ(Text(s, names, 0x81, 1), "Kick..");
  // With the DAC track hidden, channel 1 is an ordinary channel.
  s.firstShownChannel = 2;
  EXPECT_EQ(Text(s, names, 0x80, 1), "=== ..");
}

TEST(CellText, NoiseChannel) {
  const std::pair<int, const char*> voices[] = {{1, "Opn HH"}, {2, "Cls HH"}, {0, "??? ??"}, {3, "??? ??"}};
  for (auto [voice, text] : voices) {
    SongState s = State();
    s.noiseChannel = 3;
    s.Channel(3).voice = static_cast<std::uint8_t>(voice);
    s.Channel(3).lastNote = 0x90;
    s.Channel(3).tieNext = 1;
    const Cell cell = NoteCellText(s, {}, 0x90, 3);
    EXPECT_EQ(cell.Text(), text) << voice;  // a tie does not apply
    EXPECT_EQ(cell.kind, CellKind::Noise) << voice;
    EXPECT_EQ(Text(s, {}, 0x80, 3), "=== ..");
    EXPECT_EQ(NoteCellText(s, {}, 0x80, 3).kind, CellKind::Rest);
  }
}

TEST(CellText, TieNeedsTheSameNote) {
  SongState s = State();
  s.Channel(2).lastNote = 0x90;
  s.Channel(2).tieNext = 1;
  EXPECT_EQ(Text(s, {}, 0x90, 2), "... ..");
  EXPECT_EQ(NoteCellText(s, {}, 0x90, 2).kind, CellKind::Tied);
  EXPECT_EQ(Text(s, {}, 0x91, 2), "E-2 00");
  EXPECT_EQ(Text(s, {}, 0x80, 2), "=== ..");
  s.Channel(2).lastNote = 0x00;
  EXPECT_EQ(Text(s, {}, 0x00, 2), "... ..");  // a bare duration before any note, after a tie
  s.Channel(2).tieNext = 0;
  EXPECT_EQ(Text(s, {}, 0x90, 2), "D#2 00");
}

TEST(CellText, ContinuationCellsAreDotsOfTheColumnsWidth) {
  SongState s = State();
  for (CellKind kind : {CellKind::Held, CellKind::Stopped, CellKind::Ended}) {
    EXPECT_EQ(ContinuationCell(s, 1, kind).Text(), "......");
    EXPECT_EQ(ContinuationCell(s, 2, kind).Text(), "... ..");
    EXPECT_EQ(ContinuationCell(s, 2, kind).kind, kind);
  }
  s.firstShownChannel = 2;
  EXPECT_EQ(ContinuationCell(s, 1, CellKind::Held).Text(), "... ..");
}

}  // namespace
}  // namespace notefall::testing
