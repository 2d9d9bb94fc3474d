// Songs that no macro reading covers whole: how the disassembler writes the bytes it cannot read
// as events, and the round trip through the assembler for those songs, the examples, random
// bytes behind a valid header, and label prefixes that are names of the macro set.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "asm/disassembler.h"
#include "song/song_builder.h"

namespace notefall::smps2asm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A voice every macro form reproduces: algorithm 0, operator 1's total level with its top bit.
const std::vector<int> kVoice = {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                 13,   14, 15, 16, 17, 18, 19, 20, 0x21, 0x22, 0x23, 0xA4};

// The first difference between the source's bytes and the song, or nothing.
::testing::AssertionResult RoundTrips(const Bytes& song, std::string_view prefix = "Song") {
  const std::string source = DisassembleSong(song, prefix);
  Bytes assembled;
  try {
    assembled = AssembleSong(source);
  } catch (const AssemblyError& e) {
    return ::testing::AssertionFailure() << "line " << e.Line() << ": " << e.Reason() << "\n" << source;
  }
  if (assembled == song) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < song.size() && at < assembled.size() && song[at] == assembled[at]) ++at;
  return ::testing::AssertionFailure() << "the source gives " << assembled.size() << " bytes for "
                                       << song.size() << ", the first difference at offset " << at
                                       << "\n" << source;
}

struct FallbackCase {
  std::string name;
  Bytes song;
  std::string expected;  // a piece of the source that shows how the bytes are kept
};

// A song of one DAC track and one FM track whose events are given, laid out in that order; the
// builder's labels "dac" and "fm1" mark the tracks.
SongBuilder TwoTracks() { return SongBuilder().Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm1"); }

std::vector<FallbackCase> FallbackCases() {
  std::vector<FallbackCase> cases;
  const auto add = [&](std::string name, const SongBuilder& song, std::string expected) {
    cases.push_back({std::move(name), song.Build(), std::move(expected)});
  };
  add("unreached_bytes", TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0xF2, 0x81, 0x0C, 0xEF}),
      "Song_FM1:\n\tsmpsStop\n\tdc.b\t$81, $0C, $EF\n");
  // A jump into the parameters of a smpsModSet.
  add("pointer_into_an_event",
      TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0x81, 0xF0, 1}).Label("mid").Bytes({2, 3, 4}).Jump("mid"),
      "\tsmpsJump            Song_FM1+$03\n");
  add("pointer_before_the_song",
      TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0xF6, 0xFF, 0xE0}),
      "\tsmpsJump            Song_Header-$0F\n");
  add("pointer_after_the_song", TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0xF8, 0x01, 0x00, 0xF2}),
      "\tsmpsCall            Song_Header+$111\n");
  add("header_pointer_after_the_song",
      SongBuilder().Header(1, 0, 1, 5).Bytes({0xFF, 0xFF, 0, 0, 0xF2}),
      "\tsmpsHeaderDAC       Song_Header+$FFFF\n\tdc.b\t$F2\n");
  add("header_pointer_into_the_header", SongBuilder().Header(1, 0, 1, 5).Bytes({0x00, 0x03, 0, 0}),
      "\tsmpsHeaderDAC       Song_Header+$03\n");
  add("header_pointer_to_the_end", SongBuilder().Header(1, 0, 1, 5).Bytes({0x00, 0x0A, 0, 0}),
      "\tsmpsHeaderDAC       Song_Header+$0A\n");
  add("shared_track", SongBuilder().Header(2, 0, 1, 5).FmEntry("t").FmEntry("t").Label("t").Bytes({0x81, 0xF2}),
      "\n; DAC Data\nSong_DAC:\n; FM1 Data\nSong_FM1:\n\tdc.b\tdKick\n");
  // FM1 starts inside the DAC track's smpsPan.
  add("overlapping_tracks", SongBuilder().Header(2, 0, 1, 5).FmEntry("t").Bytes({0x00, 0x0F, 0, 0}).Label("t").Bytes(
                                {0xE0, 0xF2, 0xF2}),
      "\tsmpsHeaderFM        Song_DAC+$01, $00, $00\n");
  // FM1's detune would take the first byte of the DAC track as its parameter.
  add("track_runs_into_another",
      SongBuilder().Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm1").Label("fm1").Byte(0xE1).Label("dac").Byte(0xF2),
      "Song_FM1:\n\tdc.b\t$E1\n\n; DAC Data\nSong_DAC:\n\tsmpsStop\n");
  add("track_runs_off_the_end", TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0x81, 0xF0, 0x0D, 0x01}),
      "Song_FM1:\n\tdc.b\tnC0\n\tdc.b\t$F0, $0D, $01\n");
  add("unsupported_flag_ends_the_track", TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0xFA, 0x81, 0x0C}),
      "Song_FM1:\n\tdc.b\t$FA\n\tdc.b\t$81, $0C\n");
  add("unsupported_flag_with_a_macro", TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Bytes({0xED, 0x81}),
      "Song_FM1:\n\tsmpsClearPush\n\tdc.b\t$81\n");
  // A loop whose target is a byte a track could not read as an event keeps its label there.
  add("label_on_plain_bytes",
      TwoTracks().Label("dac").Byte(0xF2).Label("fm1").Jump("end").Label("end").Bytes({0xF7, 0x00}),
      "\tsmpsJump            Song_Jump01\nSong_Jump01:\n\tdc.b\t$F7, $00\n");
  add("voice_written_as_bytes",
      SongBuilder().Absolute("voices").Bytes({1, 0, 1, 5}).FmEntry("dac").Label("dac").Byte(0xF2).Label(
          "voices").Bytes({0x07, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0x21,
                           0x22, 0x23, 0xA4}),
      "; Voice $00\n; as bytes:");
  add("odd_trailing_byte",
      SongBuilder().Absolute("voices").Bytes({1, 0, 1, 5}).FmEntry("dac").Label("dac").Byte(0xF2).Label(
          "voices").Bytes(kVoice).Byte(0),
      "\tsmpsVcTotalLevel    $24, $23, $22, $21\n\tdc.b\t$00\n");
  add("voice_table_into_a_track",
      SongBuilder().Bytes({0x00, 0x0A, 1, 0, 1, 5}).FmEntry("dac").Label("dac").Byte(0xF2).Bytes(kVoice),
      "\tsmpsHeaderVoice     Song_Voices\n");
  add("voice_table_inside_the_header", SongBuilder().Bytes({0x00, 0x02, 1, 0, 1, 5}).FmEntry("dac").Label("dac").Byte(0xF2),
      "\tsmpsHeaderVoice     Song_Header+$02\n");
  add("counts_without_entries", SongBuilder().Header(7, 3, 1, 5), "\tsmpsHeaderTempo     $01, $05\n");
  add("header_cut_in_an_entry", SongBuilder().Header(1, 0, 1, 5).Bytes({0x00, 0x0A, 0}),
      "\tsmpsHeaderTempo     $01, $05\n\tdc.b\t$00, $0A, $00\n");
  add("header_cut_in_the_counts", SongBuilder().Bytes({0, 0, 1}), "\tsmpsHeaderVoiceNull\n\tdc.b\t$01\n");
  add("one_byte", SongBuilder().Byte(0x12), "\tsmpsHeaderStartSong 1\n\tdc.b\t$12\n");
  add("empty", SongBuilder(), "Song_Header:\n\tsmpsHeaderStartSong 1\n");
  add("no_fm_channels", SongBuilder().Header(0, 1, 1, 5).PsgEntry("psg1").Label("psg1").Bytes({0x81, 0xF2}),
      "\n; PSG1 Data\nSong_PSG1:\n\tdc.b\tnC0\n");
  add("more_channels_than_the_driver_has",
      SongBuilder().Header(8, 0, 1, 5).FmEntry("t").FmEntry("t").FmEntry("t").FmEntry("t").FmEntry("t").FmEntry(
          "t").FmEntry("t").FmEntry("t").Label("t").Byte(0xF2),
      "; FM7 Data\nSong_FM7:\n");
  return cases;
}

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class Fallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(Fallback, KeepsTheBytes) {
  const std::string source = DisassembleSong(GetParam().song, "Song");
  EXPECT_NE(source.find(GetParam().expected), std::string::npos) << source;
}

TEST_P(Fallback, RoundTrips) {
  EXPECT_TRUE(RoundTrips(GetParam().song));
}

INSTANTIATE_TEST_SUITE_P(Disassembler, Fallback, ::testing::ValuesIn(FallbackCases()),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

Bytes ReadExample(const std::string& name) {
  std::ifstream file(std::string(NOTEFALL_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RoundTrip, ExampleSongs) {
  for (const char* name : {"loop.bin", "jingle.bin"}) {
    const Bytes song = ReadExample(name);
    ASSERT_FALSE(song.empty()) << name;
    EXPECT_TRUE(RoundTrips(song)) << name;
  }
}

// A song written by hand, with local labels and a data fix, assembled both ways and written back.
TEST(RoundTrip, HandWrittenSong) {
  std::ifstream file(std::string(NOTEFALL_ASM_SONGS_DIR) + "/hand_written.asm");
  const std::string source{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(source.empty());
  for (const int fixBugs : {0, 1}) {
    const Bytes song = AssembleSong(source, {{{"FixBugs", fixBugs}}});
    EXPECT_TRUE(RoundTrips(song)) << "FixBugs " << fixBugs;
  }
}

TEST(RoundTrip, PrefixesThatNameTheMacroSetsOwnSymbols) {
  const Bytes song = ReadExample("loop.bin");
  ASSERT_FALSE(song.empty());
  for (const std::string& prefix :
       {std::string("nC4"), std::string("smpsPan"), std::string("panLeft"), std::string("fTone"),
        std::string("songStart"), std::string("smpsVcTotalLevel"), std::string("dc"), std::string("even"),
        std::string("if"), std::string("MOMPASS"), std::string("_"), LabelPrefix("81 - GHZ.bin"),
        LabelPrefix("M\xC3\xBCsik.bin"), LabelPrefix("")}) {
    EXPECT_TRUE(RoundTrips(song, prefix)) << prefix;
  }
}

// Random events behind a header whose counts and pointers are valid: most pointers lead into the
// song, some anywhere; flag bytes come often, so that pointers meet each other's events.
Bytes RandomSong(std::mt19937& random) {
  const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  const int fmCount = pick(1, 7);
  const int psgCount = pick(0, 3);
  const int headerSize = 6 + fmCount * 4 + psgCount * 6;
  const int size = headerSize + pick(0, 400);
  const auto pointer = [&] { return pick(0, 9) < 8 ? pick(headerSize, size) : pick(0, 0xFFFF); };
  Bytes song(static_cast<std::size_t>(size));
  const auto put = [&](int at, int value) { song[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value); };
  const auto putWord = [&](int at, int value) {
    put(at, value >> 8 & 0xFF);
    put(at + 1, value & 0xFF);
  };
  putWord(0, pick(0, 3) == 0 ? 0 : pointer());
  put(2, fmCount);
  put(3, psgCount);
  put(4, pick(0, 255));
  put(5, pick(0, 255));
  for (int i = 0, at = 6; i < fmCount + psgCount; ++i) {
    putWord(at, pointer());
    const int entrySize = i < fmCount ? 4 : 6;
    for (int k = 2; k < entrySize; ++k) put(at + k, pick(0, 1) == 0 ? 0 : pick(0, 255));
    at += entrySize;
  }
  for (int at = headerSize; at < size; ++at) {
    const int kind = pick(0, 9);
    put(at, kind < 4 ? pick(0, 0x7F) : kind < 7 ? pick(0x80, 0xDF) : pick(0xE0, 0xFF));
  }
  // Flag pointers mostly into the song, a few before or after it.
  for (int at = headerSize; at < size; ++at) {
    const int flag = song[static_cast<std::size_t>(at)];
    const int offset = flag == 0xF6 || flag == 0xF8 ? 1 : flag == 0xF7 ? 3 : 0;
    if (offset == 0 || at + offset + 1 >= size) continue;
    const int target = pick(0, 9) < 9 ? pick(0, size - 1) : pick(-300, size + 300);
    putWord(at + offset, (target - (at + offset) - 1) & 0xFFFF);
  }
  // Some songs cut short anywhere, header included.
  if (pick(0, 9) == 0) song.resize(static_cast<std::size_t>(pick(0, size)));
  return song;
}

TEST(RoundTrip, RandomSongs) {
  std::mt19937 random(20261213);
  for (int i = 0; i < 300; ++i) {
    const Bytes song = RandomSong(random);
    ASSERT_TRUE(RoundTrips(song)) << "random song " << i;
  }
}

}  // namespace
}  // namespace notefall::smps2asm
