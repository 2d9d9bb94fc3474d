// A hand-written song against the same song built byte by byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "assembler_support.h"
#include "song/song_builder.h"

namespace notefall::smps2asm::testing {
namespace {

// Reads the file in binary mode, so line ends stay as written. A file that cannot be opened gives
// an empty string, which the first test stops on.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(NOTEFALL_ASM_SONGS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// songs/hand_written.asm, laid out by hand.
Bytes HandWrittenSong(bool fixedData) {
  // The header: the voice pointer, counts of 3 FM and 1 PSG, then two bytes. The FM entries take 4
  // bytes each and the PSG entry 6, so the tracks start at byte 6 + 3·4 + 6 = 24.
  SongBuilder b;
  b.Absolute("voices").Bytes({0x03, 0x01, 0x02, 0x05});
  b.Absolute("dac").Bytes({0x00, 0x00});
  b.Absolute("fm1").Bytes({0x00, 0x0A});
  b.Absolute("fm2").Bytes({0xF4, 0x10});
  b.Absolute("psg1").Bytes({0xF4, 0x03, 0x00, 0x04});

  b.Label("dac").Bytes({0x81, 0x0C, 0x82, 0x81, 0x06, 0x81, 0x82, 0x0C}).Loop(0, 4, "dac");
  b.Bytes({0x88, 0x18}).Jump("dac");

  b.Label("fm1").Bytes({0xEF, 0x00, 0xE0, 0x80});
  b.Label("verse").Bytes({0xB1, 0x0C, 0xB5, 0xB8, 0xBD, 0x18}).Call("call1").Loop(0, 2, "verse");
  b.Bytes({0xE6, 0x02, 0x80, 0x30}).Jump("verse");

  b.Label("fm2").Bytes({0xEF, 0x01, 0xF0, 0x0D, 0x01, 0x02, 0x06});
  b.Label("riff").Bytes({0xAE, 0x0C, 0xE7, 0xAE, 0x06, 0x80});
  // The fixed data drops the `$80, $0C` pair. Every byte after it, from the call1 label through
  // the voices, then sits two bytes earlier, and every pointer to those bytes changes with it.
  if (fixedData) {
    b.Bytes({0xAE, 0x0C});
  } else {
    b.Bytes({0xAE, 0x0C, 0x80, 0x0C});
  }
  b.Call("call1").Loop(1, 3, "riff").Byte(0xF2);

  b.Label("call1").Bytes({0xB6, 0x0C, 0xB8, 0xE3});
  b.Label("psg1").Bytes({0xF5, 0x02, 0xA5, 0x30, 0x80, 0x18, 0xE9, 0x0C, 0xEC, 0x01}).Jump("psg1");

  // Two voices of 25 bytes each, the same length as a voice in the round-trip tests. Each voice is
  // split here into a 13-byte line and a 12-byte line.
  b.Label("voices");
  b.Bytes({0x3A, 0x04, 0x73, 0x02, 0x31, 0xDC, 0x9D, 0x1E, 0x5F, 0x28, 0x07, 0x06, 0x05});
  b.Bytes({0x04, 0x03, 0x02, 0x01, 0x4C, 0x3D, 0x2E, 0x1F, 0x40, 0x30, 0x20, 0x90});
  b.Bytes({0x07, 0x01, 0x01, 0x01, 0x01, 0x1F, 0x1F, 0x1F, 0x1F, 0x00, 0x00, 0x00, 0x00});
  b.Bytes({0x00, 0x00, 0x00, 0x00, 0x0F, 0x0F, 0x0F, 0x0F, 0x88, 0x88, 0x88, 0x88});
  return b.Build();
}

TEST(HandWrittenSong, AssemblesToTheSongBuiltByHand) {
  const std::string source = ReadFixture("hand_written.asm");
  ASSERT_FALSE(source.empty());
  // With no options the assembler must give the unfixed bytes.
  EXPECT_EQ(AssembleSong(source), HandWrittenSong(false));
}

TEST(HandWrittenSong, TheDataFixMovesEveryPointerAfterIt) {
  const std::string source = ReadFixture("hand_written.asm");
  // Either flag on its own turns the fix on. The third call shows that FixMusicAndSFXDataBugs set
  // to 0 wins over FixBugs set to 1.
  EXPECT_EQ(AssembleSong(source, AssemblyOptions{{{"FixBugs", 1}}}), HandWrittenSong(true));
  EXPECT_EQ(AssembleSong(source, AssemblyOptions{{{"FixMusicAndSFXDataBugs", 1}}}), HandWrittenSong(true));
  EXPECT_EQ(AssembleSong(source, AssemblyOptions{{{"FixBugs", 1}, {"FixMusicAndSFXDataBugs", 0}}}),
            HandWrittenSong(false));
}

TEST(HandWrittenSong, AnOddLengthSongHasNoPadByte) {
  // The result is the zero voice pointer from smpsHeaderVoiceNull followed by the data byte, three
  // bytes in all. Nothing pads it to an even length.
  EXPECT_EQ(AssembleSong("\tsmpsHeaderStartSong 1\n\tsmpsHeaderVoiceNull\n\tdc.b 1\n"), (Bytes{0, 0, 1}));
}

TEST(HandWrittenSong, TheSongStartsAtSmpsHeaderStartSong) {
  // Lines before the start that write nothing are fine: labels, symbols, macros, conditionals.
  const std::string source =
      "; comment\n"
      "Tempo = $05\n"
      "note macro n\n"
      "\tdc.b n, $0C\n"
      "\tendm\n"
      "Song:\n"
      "\tsmpsHeaderStartSong 1\n"
      "\tsmpsHeaderVoice Voices\n"
      "\tsmpsHeaderChan $01, $00\n"
      "\tsmpsHeaderTempo $01, Tempo\n"
      "\tsmpsHeaderFM Track, $00, $00\n"
      "Track:\tnote nC4\n"
      "\tsmpsStop\n"
      "Voices:\n";
  // Nothing before smpsHeaderStartSong writes a byte, so the header starts at offset 0. The track
  // is the `note` macro's `$B1, $0C`, with `$B1` being nC4, followed by smpsStop's `$F2`. The
  // voices label falls at the very end with no voice bytes after it.
  SongBuilder b;
  b.Absolute("voices").Bytes({1, 0, 1, 5}).Absolute("track").Bytes({0, 0});
  b.Label("track").Bytes({0xB1, 0x0C, 0xF2}).Label("voices");
  EXPECT_EQ(AssembleSong(source), b.Build());
}

}  // namespace
}  // namespace notefall::smps2asm::testing
