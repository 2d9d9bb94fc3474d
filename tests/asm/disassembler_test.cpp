// Tests of the disassembler: the shape of the source it writes for well-formed songs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/disassembler.h"
#include "song/song_builder.h"

namespace notefall::smps2asm {
namespace {

// The prefix starts every label, so the default gives Song_Header, Song_DAC and so on.
std::string Disassemble(const SongBuilder& song, std::string_view prefix = "Song") {
  const std::vector<std::uint8_t> bytes = song.Build();
  return DisassembleSong(bytes, prefix);
}

// The source from the line that defines `label` up to the next blank line.
std::string Block(const std::string& source, const std::string& label) {
  // Looking for the label followed by ":\n" finds where it is defined rather than where it is an
  // operand.
  const std::size_t start = source.find(label + ":\n");
  // A missing label returns the whole source, so the failing comparison prints it.
  if (start == std::string::npos) return "no label " + label + " in:\n" + source;
  const std::size_t end = source.find("\n\n", start);
  // end + 1 keeps the newline of the block's last line; with no blank line after it, the block
  // runs to the end of the source.
  return source.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// A voice of algorithm 2 whose every field differs between operators, so that a row written in
// the wrong operator order shows.
const std::vector<int> kVoice = {
    0x3A,                    // feedback 7, algorithm 2
    0x71, 0x32, 0x03, 0x04,  // detune and coarse frequency, operators 4, 3, 2, 1
    0x1F, 0x5F, 0x9F, 0xDF,  // rate scale and attack rate
    0x0E, 0x0E, 0x0E, 0x83,  // amplitude modulation and first decay rate
    0x00, 0x01, 0x02, 0x03,  // second decay rate
    0x1F, 0x2F, 0x3F, 0x4F,  // decay level and release rate
    0x1B, 0x32, 0x1E, 0x80,  // total levels: operator 1 is the carrier of algorithm 2
};

TEST(Disassembler, HeaderMacrosNameEveryPointer) {
  SongBuilder song;
  // The voice pointer comes first, then two FM/DAC channels, one PSG channel and tempo $01, $03;
  // the voice table sits after the tracks.
  song.Absolute("voices").Bytes({2, 1, 1, 3});
  song.FmEntry("dac").FmEntry("fm1", 0xE8, 0x0E).PsgEntry("psg1", 8, 0xD0, 3);
  song.Label("dac").Byte(0xF2).Label("fm1").Byte(0xF2).Label("psg1").Byte(0xF2);
  song.Label("voices").Bytes(kVoice);
  // smpsHeaderStartSong 1 leads. Each pointer is named by prefix and channel, operands start in
  // one padded column, and PSG envelope 8 prints as fTone_08.
  EXPECT_EQ(Block(Disassemble(song, "Mus81_GHZ"), "Mus81_GHZ_Header"),
            "Mus81_GHZ_Header:\n"
            "\tsmpsHeaderStartSong 1\n"
            "\tsmpsHeaderVoice     Mus81_GHZ_Voices\n"
            "\tsmpsHeaderChan      $02, $01\n"
            "\tsmpsHeaderTempo     $01, $03\n"
            "\tsmpsHeaderDAC       Mus81_GHZ_DAC\n"
            "\tsmpsHeaderFM        Mus81_GHZ_FM1, $E8, $0E\n"
            "\tsmpsHeaderPSG       Mus81_GHZ_PSG1, $D0, $03, $00, fTone_08\n");
}

// The header lines whose operands depend on the bytes: what each entry byte is written as.
struct HeaderLineCase {
  // Names the case through PrintTo and the instantiation's name generator.
  std::string name;
  std::vector<int> dacEntryTail;  // transposition and volume of the DAC entry
  std::vector<int> psgEntryTail;  // transposition, volume, skipped byte, envelope
  bool voices;                    // a voice table after the tracks, or voice pointer 0
  // Must appear verbatim, padding included, somewhere in the output.
  std::string line;
};

// gtest prints only the case's name when it reports a parameter.
void PrintTo(const HeaderLineCase& c, std::ostream* out) { *out << c.name; }

class HeaderLine : public ::testing::TestWithParam<HeaderLineCase> {};

TEST_P(HeaderLine, IsWrittenSo) {
  const HeaderLineCase& c = GetParam();
  SongBuilder song;
  // Without voices the pointer is two zero bytes, but the voice bytes still follow the tracks, so
  // only the pointer decides between smpsHeaderVoice and smpsHeaderVoiceNull.
  if (c.voices) {
    song.Absolute("voices");
  } else {
    song.Bytes({0, 0});
  }
  // One FM/DAC channel, one PSG channel and tempo $01, $05; each entry is an absolute pointer
  // followed by its tail bytes.
  song.Bytes({1, 1, 1, 5}).Absolute("dac").Bytes(c.dacEntryTail).Absolute("psg").Bytes(c.psgEntryTail);
  song.Label("dac").Byte(0xF2).Label("psg").Byte(0xF2).Label("voices").Bytes(kVoice);
  // Appending the newline pins the match's end, so a line with extra operands after the expected
  // ones does not count.
  EXPECT_NE(Disassemble(song).find(c.line + "\n"), std::string::npos) << Disassemble(song);
}

// A DAC entry with both bytes zero is written with the pointer alone, while a nonzero pitch or
// volume brings out both. A PSG envelope of 0, or one without a name such as $0A, prints in hex,
// and the skipped byte prints as it stands.
INSTANTIATE_TEST_SUITE_P(
    Disassembler, HeaderLine,
    ::testing::Values(
        HeaderLineCase{"dac_without_pitch", {0, 0}, {0, 0, 0, 1}, true, "\tsmpsHeaderDAC       Song_DAC"},
        HeaderLineCase{"dac_with_volume", {0, 5}, {0, 0, 0, 1}, true, "\tsmpsHeaderDAC       Song_DAC, $00, $05"},
        HeaderLineCase{"dac_with_pitch", {0xF4, 0}, {0, 0, 0, 1}, true,
                       "\tsmpsHeaderDAC       Song_DAC, $F4, $00"},
        HeaderLineCase{"psg_tone_9", {0, 0}, {0x0C, 2, 0, 9}, true,
                       "\tsmpsHeaderPSG       Song_PSG1, $0C, $02, $00, fTone_09"},
        HeaderLineCase{"psg_envelope_0", {0, 0}, {0, 0, 0, 0}, true,
                       "\tsmpsHeaderPSG       Song_PSG1, $00, $00, $00, $00"},
        HeaderLineCase{"psg_envelope_without_name", {0, 0}, {0, 0, 0x7E, 0x0A}, true,
                       "\tsmpsHeaderPSG       Song_PSG1, $00, $00, $7E, $0A"},
        HeaderLineCase{"no_voice_table", {0, 0}, {0, 0, 0, 1}, false, "\tsmpsHeaderVoiceNull"}),
    [](const ::testing::TestParamInfo<HeaderLineCase>& info) { return info.param.name; });

TEST(Disassembler, TracksFollowHeaderOrderUnderTheirComments) {
  SongBuilder song;
  song.Header(3, 1, 1, 5).FmEntry("dac").FmEntry("fm1").FmEntry("fm2").PsgEntry("psg1");
  song.Label("dac").Byte(0xF2).Label("fm1").Byte(0xF2).Label("fm2").Byte(0xF2).Label("psg1").Byte(0xF2);
  const std::string source = Disassemble(song);
  const std::size_t header = source.find("Song_Header:\n");
  // Each track follows a comment naming its channel and opens with its own label.
  const std::size_t dac = source.find("\n; DAC Data\nSong_DAC:\n\tsmpsStop\n");
  const std::size_t fm1 = source.find("\n; FM1 Data\nSong_FM1:\n\tsmpsStop\n");
  const std::size_t fm2 = source.find("\n; FM2 Data\nSong_FM2:\n\tsmpsStop\n");
  const std::size_t psg1 = source.find("\n; PSG1 Data\nSong_PSG1:\n\tsmpsStop\n");
  EXPECT_EQ(header, 0U) << source;
  // psg1 is asserted because npos there would satisfy fm2 < psg1; a missing dac, fm1 or fm2
  // already fails one of the ordered comparisons.
  ASSERT_NE(psg1, std::string::npos) << source;
  EXPECT_LT(header, dac);
  EXPECT_LT(dac, fm1);
  EXPECT_LT(fm1, fm2);
  EXPECT_LT(fm2, psg1);
}

TEST(Disassembler, LoopCallAndJumpTargetsGetNumberedLabels) {
  SongBuilder song;
  song.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm1");
  song.Label("dac").Byte(0xF2);
  // Two labels at one place get a single numbered label, Loop01, which every loop and the jump to
  // that place use.
  song.Label("fm1").Bytes({0xEF, 0x00}).Label("again").Label("loop").Bytes({0xA1, 0x0C, 0xA3});
  // The call target becomes Call01 and, with no blank line before it, falls inside the FM1 block.
  song.Loop(0, 2, "loop").Call("sub").Loop(1, 3, "again").Jump("again");
  song.Label("sub").Bytes({0xE0, 0x80, 0xB1, 0x18}).Bytes({0xE3});
  EXPECT_EQ(Block(Disassemble(song, "Mus82_LZ"), "Mus82_LZ_FM1"),
            "Mus82_LZ_FM1:\n"
            "\tsmpsFMvoice         $00\n"
            "Mus82_LZ_Loop01:\n"
            "\tdc.b\tnAb2, $0C, nBb2\n"
            "\tsmpsLoop            $00, $02, Mus82_LZ_Loop01\n"
            "\tsmpsCall            Mus82_LZ_Call01\n"
            "\tsmpsLoop            $01, $03, Mus82_LZ_Loop01\n"
            "\tsmpsJump            Mus82_LZ_Loop01\n"
            "Mus82_LZ_Call01:\n"
            "\tsmpsPan             panLeft, $00\n"
            "\tdc.b\tnC4, $18\n"
            "\tsmpsReturn\n");
}

TEST(Disassembler, JumpsBackToTheTrackStartByTheTrackLabel) {
  SongBuilder song;
  song.Header(1, 0, 1, 5).FmEntry("dac");
  // The jump back to the track's first byte reuses Song_DAC instead of a numbered label.
  song.Label("dac").Bytes({0x81, 0x0C}).Jump("dac");
  EXPECT_NE(Disassemble(song).find("Song_DAC:\n\tdc.b\tdKick, $0C\n\tsmpsJump            Song_DAC\n"),
            std::string::npos)
      << Disassemble(song);
}

TEST(Disassembler, NotesByNameAndDurationsInHex) {
  SongBuilder song;
  song.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm1");
  song.Label("dac").Byte(0xF2);
  // $80 prints as nRst and $81 to $DF as notes nC0 to nBb7; durations such as $30 and $7F print in
  // hex, and $E7 stays in the data line as smpsNoAttack.
  song.Label("fm1").Bytes({0x80, 0x30, 0x81, 0x8C, 0x8D, 0x01, 0xC6, 0x7F, 0xDF, 0xE7, 0xDF, 0x00, 0xF2});
  EXPECT_EQ(Block(Disassemble(song), "Song_FM1"),
            "Song_FM1:\n"
            "\tdc.b\tnRst, $30, nC0, nB0, nC1, $01, nA5, $7F, nBb7, smpsNoAttack, nBb7, $00\n"
            "\tsmpsStop\n");
}

TEST(Disassembler, DacNotesBySampleNameWhereTheDriverHasOne) {
  // On the DAC track $84, $87 and $8C have no sample name and print in hex; $80 is nRst on both
  // tracks.
  const std::vector<int> notes = {0x81, 0x82, 0x83, 0x84, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x80, 0x06};
  SongBuilder song;
  song.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm1");
  song.Label("dac").Bytes(notes).Byte(0xF2).Label("fm1").Bytes(notes).Byte(0xF2);
  const std::string source = Disassemble(song);
  EXPECT_EQ(Block(source, "Song_DAC"),
            "Song_DAC:\n"
            "\tdc.b\tdKick, dSnare, dTimpani, $84, $87, dHiTimpani, dMidTimpani, dLowTimpani, dVLowTimpani, "
            "$8C, nRst, $06\n"
            "\tsmpsStop\n");
  // The same bytes on an FM track are notes.
  EXPECT_EQ(Block(source, "Song_FM1"),
            "Song_FM1:\n"
            "\tdc.b\tnC0, nCs0, nD0, nEb0, nFs0, nG0, nAb0, nA0, nBb0, nB0, nRst, $06\n"
            "\tsmpsStop\n");
}

TEST(Disassembler, DataLinesHoldTwelveValuesAndKeepANoteWithItsDuration) {
  std::vector<int> events;
  // Seven note-and-duration pairs make 14 values, more than the twelve a line holds: six pairs
  // fill the first line and nD3, $06 open the second.
  for (int i = 0; i < 7; ++i) events.insert(events.end(), {0xA1 + i, 0x06});
  // The bare $06 and smpsNoAttack stay in the data line; the pan flag $E0 $C0 ends it and prints
  // as its macro, leaving $81 alone on the next line before the stop.
  events.insert(events.end(), {0x06, 0xE7, 0xA1, 0x06, 0xE0, 0xC0, 0x81, 0xF2});
  SongBuilder song;
  song.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm1");
  song.Label("dac").Byte(0xF2).Label("fm1").Bytes(events).Bytes({0x05, 0x81, 0x82});
  EXPECT_EQ(Block(Disassemble(song), "Song_FM1"),
            "Song_FM1:\n"
            "\tdc.b\tnAb2, $06, nA2, $06, nBb2, $06, nB2, $06, nC3, $06, nCs3, $06\n"
            "\tdc.b\tnD3, $06, $06, smpsNoAttack, nAb2, $06\n"
            "\tsmpsPan             panCentre, $00\n"
            "\tdc.b\tnC0\n"
            "\tsmpsStop\n"
            // Bytes after the stop that nothing reaches, apart from the events.
            "\tdc.b\t$05, $81, $82\n");
}

// Every flag with a macro, as the statement that writes it.
struct FlagCase {
  std::string name;
  std::vector<int> bytes;
  std::string statement;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class FlagStatement : public ::testing::TestWithParam<FlagCase> {};

// Each case's bytes go on the DAC track before a stop, so the block must be exactly that statement
// and then smpsStop.
TEST_P(FlagStatement, UsesTheMacro) {
  SongBuilder song;
  song.Header(1, 0, 1, 5).FmEntry("dac").Label("dac").Bytes(GetParam().bytes).Byte(0xF2);
  EXPECT_EQ(Block(Disassemble(song), "Song_DAC"), "Song_DAC:\n" + GetParam().statement + "\tsmpsStop\n");
}

// $E0 $47 splits into panRight from the top two bits and $07 from the rest. Envelope $01 prints as
// fTone_01, while $0A has no name and prints in hex.
INSTANTIATE_TEST_SUITE_P(
    Disassembler, FlagStatement,
    ::testing::Values(
        FlagCase{"pan_left", {0xE0, 0x80}, "\tsmpsPan             panLeft, $00\n"},
        FlagCase{"pan_right_with_ams_fms", {0xE0, 0x47}, "\tsmpsPan             panRight, $07\n"},
        FlagCase{"pan_none", {0xE0, 0x00}, "\tsmpsPan             panNone, $00\n"},
        FlagCase{"detune", {0xE1, 0xFE}, "\tsmpsDetune          $FE\n"},
        FlagCase{"nop", {0xE2, 0x01}, "\tsmpsNop             $01\n"},
        FlagCase{"fade", {0xE4}, "\tsmpsFade\n"},
        FlagCase{"channel_tempo_divider", {0xE5, 0x02}, "\tsmpsChanTempoDiv    $02\n"},
        FlagCase{"volume", {0xE6, 0x08}, "\tsmpsAlterVol        $08\n"},
        FlagCase{"note_fill", {0xE8, 0x0B}, "\tsmpsNoteFill        $0B\n"},
        FlagCase{"transposition", {0xE9, 0xF4}, "\tsmpsChangeTransposition $F4\n"},
        FlagCase{"tempo", {0xEA, 0x08}, "\tsmpsSetTempoMod     $08\n"},
        FlagCase{"tempo_divider", {0xEB, 0x03}, "\tsmpsSetTempoDiv     $03\n"},
        FlagCase{"psg_volume", {0xEC, 0x01}, "\tsmpsPSGAlterVol     $01\n"},
        FlagCase{"fm_voice", {0xEF, 0x0A}, "\tsmpsFMvoice         $0A\n"},
        FlagCase{"modulation", {0xF0, 0x0D, 0x01, 0x02, 0x06}, "\tsmpsModSet          $0D, $01, $02, $06\n"},
        FlagCase{"modulation_on", {0xF1}, "\tsmpsModOn\n"},
        FlagCase{"psg_noise", {0xF3, 0xE7}, "\tsmpsPSGform         $E7\n"},
        FlagCase{"modulation_off", {0xF4}, "\tsmpsModOff\n"},
        FlagCase{"psg_tone", {0xF5, 0x01}, "\tsmpsPSGvoice        fTone_01\n"},
        FlagCase{"psg_envelope_without_name", {0xF5, 0x0A}, "\tsmpsPSGvoice        $0A\n"},
        FlagCase{"max_release_rate", {0xF9}, "\tsmpsMaxRelRate\n"}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST(Disassembler, VoiceDecodedIntoItsMacrosOperatorOneFirst) {
  SongBuilder song;
  // One FM/DAC channel and tempo $01, $05; two copies of kVoice follow, each under its numbered
  // Voice comment.
  song.Absolute("voices").Bytes({1, 0, 1, 5}).FmEntry("dac").Label("dac").Byte(0xF2);
  song.Label("voices").Bytes(kVoice).Bytes(kVoice);
  // Each row reverses byte order: detune bytes $71, $32, $03, $04 give $00, $00, $03, $07. $83
  // splits into decay rate $03 and amp mod $80, written $04 because the first macro set shifts it
  // left by 5. The carrier's $80 level prints as $00 because smpsVcTotalLevel sets that bit
  // itself.
  const std::string voice =
      "\tsmpsVcAlgorithm     $02\n"
      "\tsmpsVcFeedback      $07\n"
      "\tsmpsVcUnusedBits    $00\n"
      "\tsmpsVcDetune        $00, $00, $03, $07\n"
      "\tsmpsVcCoarseFreq    $04, $03, $02, $01\n"
      "\tsmpsVcRateScale     $03, $02, $01, $00\n"
      "\tsmpsVcAttackRate    $1F, $1F, $1F, $1F\n"
      "\tsmpsVcAmpMod        $04, $00, $00, $00\n"
      "\tsmpsVcDecayRate1    $03, $0E, $0E, $0E\n"
      "\tsmpsVcDecayRate2    $03, $02, $01, $00\n"
      "\tsmpsVcDecayLevel    $04, $03, $02, $01\n"
      "\tsmpsVcReleaseRate   $0F, $0F, $0F, $0F\n"
      "\tsmpsVcTotalLevel    $00, $1E, $32, $1B\n";
  EXPECT_EQ(Block(Disassemble(song), "Song_Voices"),
            "Song_Voices:\n; Voice $00\n" + voice + "; Voice $01\n" + voice);
}

TEST(Disassembler, VoiceWithACarrierBelow80IsWrittenAsBytes) {
  std::vector<int> voice = kVoice;
  voice[0] = 0x07;   // algorithm 7: every operator is a carrier
  voice[21] = 0x7F;  // operator 4's total level without its top bit
  SongBuilder song;
  song.Absolute("voices").Bytes({1, 0, 1, 5}).FmEntry("dac").Label("dac").Byte(0xF2);
  song.Label("voices").Bytes(voice);
  // $7F can't come back from smpsVcTotalLevel, so the whole 25-byte voice is written as dc.b lines
  // of twelve, twelve and one.
  EXPECT_EQ(Block(Disassemble(song), "Song_Voices"),
            "Song_Voices:\n"
            "; Voice $00\n"
            "; as bytes: smpsVcTotalLevel would set the top bit of a carrier's total level\n"
            "\tdc.b\t$07, $71, $32, $03, $04, $1F, $5F, $9F, $DF, $0E, $0E, $0E\n"
            "\tdc.b\t$83, $00, $01, $02, $03, $1F, $2F, $3F, $4F, $7F, $32, $1E\n"
            "\tdc.b\t$80\n");
}

struct PrefixCase {
  std::string name;
  std::string fileName;
  std::string prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* out) { *out << c.name; }

class LabelPrefixOf : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LabelPrefixOf, FileName) { EXPECT_EQ(LabelPrefix(GetParam().fileName), GetParam().prefix); }

INSTANTIATE_TEST_SUITE_P(
    Disassembler, LabelPrefixOf,
    ::testing::Values(PrefixCase{"disassembly_file", "Mus81 - GHZ.bin", "Mus81_GHZ"},
                      PrefixCase{"folders_dropped", "songs/s1/Mus82 - LZ.bin", "Mus82_LZ"},
                      PrefixCase{"windows_folders_dropped", "C:\\songs\\Mus83 - MZ.bin", "Mus83_MZ"},
                      PrefixCase{"valid_name_kept", "Mus_8A__Ending.bin", "Mus_8A__Ending"},
                      PrefixCase{"last_extension_only", "song.tar.bin", "song_tar"},
                      PrefixCase{"no_extension", "GHZ", "GHZ"},
                      PrefixCase{"digit_first", "81 - GHZ.bin", "Song_81_GHZ"},
                      PrefixCase{"punctuation_at_ends", "(GHZ) [v2]!.bin", "GHZ_v2"},
                      PrefixCase{"non_ascii_letters", "M\xC3\xBCsik \xE2\x99\xAA.bin", "M_sik"},
                      PrefixCase{"only_non_ascii", "\xE9\x9F\xB3\xE6\xA5\xBD.bin", "Song"},
                      PrefixCase{"leading_dot", ".bin", "bin"},
                      PrefixCase{"only_punctuation", "- -.bin", "Song"},
                      PrefixCase{"empty", "", "Song"}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return info.param.name; });

TEST(Disassembler, AGivenPrefixIsMadeIntoALabel) {
  SongBuilder song;
  song.Header(1, 0, 1, 5).FmEntry("dac").Label("dac").Byte(0xF2);
  const std::string source = Disassemble(song, "my song.v2");
  // rfind(x, 0) == 0 tests that the source starts with x. A given prefix has its dot made an
  // underscore rather than dropped as an extension.
  EXPECT_EQ(source.rfind("my_song_v2_Header:\n", 0), 0U) << source;
  EXPECT_NE(source.find("my_song_v2_DAC:\n"), std::string::npos) << source;
  // An empty prefix falls back to Song.
  EXPECT_EQ(Disassemble(song, "").rfind("Song_Header:\n", 0), 0U);
}

}  // namespace
}  // namespace notefall::smps2asm
