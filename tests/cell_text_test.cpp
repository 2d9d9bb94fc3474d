// Cell texts of notes, rests, drums, hi-hats and ties.
#include <gtest/gtest.h>

#include "support/loaded_song.h"
#include "track/cell_text.h"

namespace notefall::testing {
namespace {

// A state with a shown DAC track (channel 1), FM channel 2 and PSG channel 3.
SongState State() {
  SongState s = SongState::WithChannels(2, 1);
  s.firstShownChannel = 1;
  return s;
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
    s.voice[2] = static_cast<std::uint8_t>(c.voice);
    EXPECT_EQ(NoteCellText(s, static_cast<std::uint8_t>(c.note), 2), c.text);
  }
}

TEST(CellText, DacTrack) {
  SongState s = State();
  EXPECT_EQ(NoteCellText(s, 0x80, 1), "......");
  EXPECT_EQ(NoteCellText(s, 0x8A, 1), "Drum8A");
  EXPECT_EQ(NoteCellText(s, 0x00, 1), "Drum0");
  s.drumNames.assign(0x84, "");
  s.drumNames[0x81] = "Kick..";
  s.drumNames[0x83] = "Snare0";
  s.drumNameMax = 0x83;
  EXPECT_EQ(NoteCellText(s, 0x83, 1), "Snare0");
  EXPECT_EQ(NoteCellText(s, 0x84, 1), "Drum84");
  // Neither the tie nor the noise channel applies to the DAC track.
  s.lastNote[1] = 0x81;
  s.tieNext[1] = 1;
  s.noiseChannel = 1;
  EXPECT_EQ(NoteCellText(s, 0x81, 1), "Kick..");
  // With the DAC track hidden, channel 1 is an ordinary channel.
  s.firstShownChannel = 2;
  EXPECT_EQ(NoteCellText(s, 0x80, 1), "=== ..");
}

TEST(CellText, NoiseChannel) {
  const std::pair<int, const char*> voices[] = {{1, "Opn HH"}, {2, "Cls HH"}, {0, "??? ??"}, {3, "??? ??"}};
  for (auto [voice, text] : voices) {
    SongState s = State();
    s.noiseChannel = 3;
    s.voice[3] = static_cast<std::uint8_t>(voice);
    s.lastNote[3] = 0x90;
    s.tieNext[3] = 1;
    EXPECT_EQ(NoteCellText(s, 0x90, 3), text) << voice;  // a tie does not apply
    EXPECT_EQ(NoteCellText(s, 0x80, 3), "=== ..");
  }
}

TEST(CellText, TieNeedsTheSameNote) {
  SongState s = State();
  s.lastNote[2] = 0x90;
  s.tieNext[2] = 1;
  EXPECT_EQ(NoteCellText(s, 0x90, 2), "... ..");
  EXPECT_EQ(NoteCellText(s, 0x91, 2), "E-2 00");
  EXPECT_EQ(NoteCellText(s, 0x80, 2), "=== ..");
  s.lastNote[2] = 0x00;
  EXPECT_EQ(NoteCellText(s, 0x00, 2), "... ..");  // a bare duration before any note, after a tie
  s.tieNext[2] = 0;
  EXPECT_EQ(NoteCellText(s, 0x90, 2), "D#2 00");
}

}  // namespace
}  // namespace notefall::testing
