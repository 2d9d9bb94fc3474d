// The macro set's bytes: every flag, header, voice and helper macro and every old alias.
#include <gtest/gtest.h>

#include "asm/macro_table.h"
#include "assembler_support.h"
#include "song/smps_format.h"

namespace notefall::smps2asm::testing {
namespace {

// Each case pairs source text with the bytes it must assemble to, and an old name such as
// smpsAlterNote or smpsPSGAlterVolS2 gives the same bytes as the current one. Jump, call and loop
// pointers are relative and big-endian. In smpsCall T, T is at byte 3 and the pointer starts at
// byte 1, so the offset is 3 − 1 − 1 = $0001. In smpsLoop, the pointer starts at byte 3 and leads
// back to 0, giving −4 = $FFFC.
TEST(MacroSet, FlagMacrosAndTheirOldNames) {
  const BytesCase cases[] = {
      {"\tsmpsPan panLeft,$00", {0xE0, 0x80}},
      {"\tsmpsPan panRight, $01|$02", {0xE0, 0x43}},  // panRight+$01|$02: `|` binds tighter than `+`
      {"\tsmpsPan panCentre,0\n\tsmpsPan panCenter,0\n\tsmpsPan panNone,0", {0xE0, 0xC0, 0xE0, 0xC0, 0xE0, 0x00}},
      {"\tsmpsDetune $FE", {0xE1, 0xFE}},
      {"\tsmpsAlterNote -2", {0xE1, 0xFE}},
      {"\tsmpsNop 1", {0xE2, 0x01}},
      {"\tsmpsReturn", {0xE3}},
      {"\tsmpsFade", {0xE4}},
      {"\tsmpsFade $01", {0xE4}},  // driver 1's own songs: any argument
      {"\tsmpsChanTempoDiv 2", {0xE5, 0x02}},
      {"\tsmpsAlterVol $F0", {0xE6, 0xF0}},
      {"\tsmpsFMAlterVol 2, 3", {0xE6, 0x02}},
      {"\tdc.b smpsNoAttack", {0xE7}},
      {"\tsmpsNoteFill 5", {0xE8, 0x05}},
      {"\tsmpsChangeTransposition -12", {0xE9, 0xF4}},
      {"\tsmpsAlterPitch $0C", {0xE9, 0x0C}},
      {"\tsmpsSetTempoMod $05", {0xEA, 0x05}},
      {"\tsmpsSetTempoDiv 2", {0xEB, 0x02}},
      {"\tsmpsPSGAlterVol 1", {0xEC, 0x01}},
      {"\tsmpsPSGAlterVolS2 1", {0xEC, 0x01}},
      {"\tsmpsClearPush", {0xED}},
      {"\tsmpsStopSpecial", {0xEE}},
      {"\tsmpsFMvoice 3", {0xEF, 0x03}},
      {"\tsmpsSetvoice 3, Mus_Other", {0xEF, 0x03}},  // the second argument is never read
      {"\tsmpsModSet $01, $02, $03, $04", {0xF0, 0x01, 0x02, 0x03, 0x04}},
      {"\tsmpsModOn", {0xF1}},
      {"\tsmpsModOn 2", {0xF1}},
      {"\tsmpsStop", {0xF2}},
      {"\tsmpsPSGform $E7", {0xF3, 0xE7}},
      {"\tsmpsModOff", {0xF4}},
      {"\tsmpsPSGvoice fTone_02", {0xF5, 0x02}},
      {"T:\tsmpsJump T", {0xF6, 0xFF, 0xFE}},  // T = pointer's first byte + 1 + offset
      {"\tsmpsCall T\nT:", {0xF8, 0x00, 0x01}},
      {"T:\tsmpsLoop $00, $02, T", {0xF7, 0x00, 0x02, 0xFF, 0xFC}},
      {"\tsmpsMaxRelRate", {0xF9}},
      {"\tsmpsWeirdD1LRR", {0xF9}},
  };
  ExpectBytes(cases);
}

// Header pointers are absolute offsets from the song's start, unlike the jump pointers: V sits at
// byte 2 and is written $0002. smpsHeaderDAC writes 0 for each optional byte left out, so all
// three forms give four bytes. `even` adds a zero only after an odd count of bytes.
TEST(MacroSet, HeaderMacros) {
  const BytesCase cases[] = {
      {"\tsmpsHeaderVoiceNull", {0x00, 0x00}},
      {"\tsmpsHeaderVoice V\nV:", {0x00, 0x02}},
      {"\tsmpsHeaderChan $06, $03", {0x06, 0x03}},
      {"\tsmpsHeaderTempo $02, $07", {0x02, 0x07}},
      {"\tsmpsHeaderDAC T\nT:", {0x00, 0x04, 0x00, 0x00}},
      {"\tsmpsHeaderDAC T, $01\nT:", {0x00, 0x04, 0x01, 0x00}},
      {"\tsmpsHeaderDAC T, $01, $02\nT:", {0x00, 0x04, 0x01, 0x02}},
      {"\tsmpsHeaderFM T, $0C, $08\nT:", {0x00, 0x04, 0x0C, 0x08}},
      {"\tsmpsHeaderPSG T, $F4, $02, $00, fTone_03\nT:", {0x00, 0x06, 0xF4, 0x02, 0x00, 0x03}},
      {"\tsmpsHeaderPSG T, $F4, $02, $05, fTone_03\nT:", {0x00, 0x06, 0xF4, 0x02, 0x05, 0x03}},  // skipped, still written
      {"\tconvertMainTempoMod $05", {0x05}},
      {"\tPSGPitchConvert $F4", {0xF4}},
      {"\tCheckedChannelPointer T\nT:", {0x00, 0x02}},
      {"\teven", {}},
      {"\tdc.b 1\n\teven\n\tdc.b 2", {0x01, 0x00, 0x02}},
      {"\tdc.b 1, 2\n\teven", {0x01, 0x02}},
  };
  ExpectBytes(cases);
}

// smpsHeaderSFXChannel writes $80, then the channel's byte ($80 for cPSG1, $05 for cFM5), then an
// absolute pointer, transposition and volume; T follows those six bytes, so its pointer is $0006.
TEST(MacroSet, SoundEffectHeaderMacros) {
  const BytesCase cases[] = {
      {"\tsmpsHeaderTempoSFX 1", {0x01}},
      {"\tsmpsHeaderChanSFX 2", {0x02}},
      {"\tsmpsHeaderSFXChannel cPSG1, T, $F4, $00\nT:", {0x80, 0x80, 0x00, 0x06, 0xF4, 0x00}},
      {"\tsmpsHeaderSFXChannel cFM5, T, $02, $03\nT:", {0x80, 0x05, 0x00, 0x06, 0x02, 0x03}},
  };
  ExpectBytes(cases);
}

// A voice of the first macro set: rows for operators 4, 3, 2, 1; the algorithm forces the high
// bit of the carriers' total levels; extra decay bits only when all four are given.
std::string Voice(int algorithm, const std::string& unusedBits = "$00", const std::string& ampMod = "$00, $00, $00, $01") {
  // Arguments run in the reverse of byte order: the last argument of a row lands in its first
  // byte, so DecayRate1 $05, $06, $07, $08 becomes $08, $07, $06, $05.
  return "\tsmpsVcAlgorithm " + std::to_string(algorithm) +
         "\n\tsmpsVcFeedback $07"
         "\n\tsmpsVcUnusedBits " + unusedBits +
         "\n\tsmpsVcDetune $03, $00, $07, $00"
         "\n\tsmpsVcCoarseFreq $01, $02, $03, $04"
         "\n\tsmpsVcRateScale $01, $00, $02, $03"
         "\n\tsmpsVcAttackRate $1F, $1E, $1D, $1C"
         "\n\tsmpsVcAmpMod " + ampMod +
         "\n\tsmpsVcDecayRate1 $05, $06, $07, $08"
         "\n\tsmpsVcDecayRate2 $01, $02, $03, $04"
         "\n\tsmpsVcDecayLevel $01, $02, $03, $04"
         "\n\tsmpsVcReleaseRate $0F, $0E, $0D, $0C"
         "\n\tsmpsVcTotalLevel $10, $20, $30, $40";
}

// Builds the 25 bytes Voice should give. The fixed rows pack two fields per byte: detune $00 with
// coarse $04 gives $04, rate scale $03 over attack $1C gives $DC, and decay level $04 over release
// $0C gives $4C. Only the first-decay and total-level rows vary, so callers pass them. With
// unusedBits 1 and algorithm 2 the first byte is $40 + $38 + 2 = $7A.
Bytes VoiceBytes(int algorithm, Bytes decayRows, Bytes tlRow, int unusedBits = 0) {
  Bytes b = {static_cast<std::uint8_t>((unusedBits << 6) + (7 << 3) + algorithm), 0x04, 0x73, 0x02, 0x31,
             0xDC, 0x9D, 0x1E, 0x5F};
  b.insert(b.end(), decayRows.begin(), decayRows.end());
  b.insert(b.end(), {0x04, 0x03, 0x02, 0x01, 0x4C, 0x3D, 0x2E, 0x1F});
  b.insert(b.end(), tlRow.begin(), tlRow.end());
  return b;
}

TEST(MacroSet, VoicesOfTheFirstMacroSet) {
  const Bytes decay = {0x28, 0x07, 0x06, 0x05};  // AmpMod of operator 4 in bit 5
  // The total levels start as $40, $30, $20, $10. Algorithms 0 to 3 add $80 to the last byte only,
  // 4 also to the second, 5 and 6 to three bytes, and 7 to all four.
  const struct {
    int algorithm;
    Bytes tl;
  } cases[] = {
      {0, {0x40, 0x30, 0x20, 0x90}}, {3, {0x40, 0x30, 0x20, 0x90}}, {4, {0x40, 0xB0, 0x20, 0x90}},
      {5, {0x40, 0xB0, 0xA0, 0x90}}, {6, {0x40, 0xB0, 0xA0, 0x90}}, {7, {0xC0, 0xB0, 0xA0, 0x90}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BytesOf(Voice(c.algorithm)), VoiceBytes(c.algorithm, decay, c.tl)) << "algorithm " << c.algorithm;
  }
  // The four extra decay bits, only when all four are given; the unused bits above feedback.
  EXPECT_EQ(BytesOf(Voice(2, "$01, 1, 0, 1, 0")), VoiceBytes(2, {0x28, 0x27, 0x06, 0x25}, {0x40, 0x30, 0x20, 0x90}, 1));
  // Only three values follow the unused bits, so no extra decay bit is set and the decay row is
  // the plain one.
  EXPECT_EQ(BytesOf(Voice(2, "$00, 1, 1, 1")), VoiceBytes(2, decay, {0x40, 0x30, 0x20, 0x90}));
  // An argument is text: `1+1<<5` is 1+(1<<5).
  EXPECT_EQ(BytesOf(Voice(2, "$00", "1+1, 0, 0, 0")), VoiceBytes(2, {0x08, 0x07, 0x06, 0x25}, {0x40, 0x30, 0x20, 0x90}));
}

TEST(MacroSet, VoicesOfTheSecondMacroSetKeepTotalLevelsAndShiftAmpModToBit7) {
  // The second argument sets SourceDriver and SourceSMPS2ASM, as in the conditional tests, so "1,
  // 1" picks the second macro set. Amp mod 1 now lands in bit 7 ($08 becomes $88), and the levels
  // stay as given even for algorithm 7.
  const Bytes bytes = BytesOf(Voice(7), "1, 1");
  EXPECT_EQ(bytes, VoiceBytes(7, {0x88, 0x07, 0x06, 0x05}, {0x40, 0x30, 0x20, 0x10}));
}

TEST(MacroSet, AVoiceReusesThePreviousVoicesValues) {
  const std::string second =
      "\tsmpsVcAlgorithm 7\n\tsmpsVcTotalLevel $10, $20, $30, $40";  // everything else as before
  const Bytes bytes = BytesOf(Voice(2) + "\n" + second);
  ASSERT_EQ(bytes.size(), 50U);
  const Bytes first(bytes.begin(), bytes.begin() + 25);
  // The second voice sets only algorithm 7 and the levels, so every other row repeats the first
  // voice's, and algorithm 7 raises all four levels to $C0, $B0, $A0, $90.
  Bytes expected = VoiceBytes(7, {0x28, 0x07, 0x06, 0x05}, {0xC0, 0xB0, 0xA0, 0x90});
  EXPECT_EQ(Bytes(bytes.begin() + 25, bytes.end()), expected);
  EXPECT_EQ(first, VoiceBytes(2, {0x28, 0x07, 0x06, 0x05}, {0x40, 0x30, 0x20, 0x90}));
}

TEST(MacroSet, FlagMacroNamesAreTheCurrentNames) {
  EXPECT_EQ(FlagMacroName(0xE0), "smpsPan");
  EXPECT_EQ(FlagMacroName(0xE1), "smpsDetune");
  EXPECT_EQ(FlagMacroName(0xE7), "smpsNoAttack");
  EXPECT_EQ(FlagMacroName(0xE9), "smpsChangeTransposition");
  EXPECT_EQ(FlagMacroName(0xEF), "smpsFMvoice");
  EXPECT_EQ(FlagMacroName(0xF9), "smpsMaxRelRate");
  // $FA has no macro, and $80 is a note rather than a flag.
  EXPECT_EQ(FlagMacroName(0xFA), "");
  EXPECT_EQ(FlagMacroName(0x80), "");
  // Every flag the program knows has a macro, and each macro writes its own flag.
  for (int flag = smps::kFirstFlag; flag <= 0xF9; ++flag) {
    const std::string_view name = FlagMacroName(static_cast<std::uint8_t>(flag));
    ASSERT_FALSE(name.empty()) << flag;
    if (flag == smps::kTie) continue;
    const bool takesValues = smps::InfoOf(static_cast<std::uint8_t>(flag)).parameters > 0;
    // A flag with parameters gets four zeros, as many as smpsModSet takes; only the first written
    // byte is checked.
    const Bytes bytes = BytesOf("\t" + std::string(name) + (takesValues ? " 0,0,0,0" : ""));
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes[0], flag) << name;
  }
}

}  // namespace
}  // namespace notefall::smps2asm::testing
