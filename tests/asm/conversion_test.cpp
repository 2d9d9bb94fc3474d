// Songs declared for drivers 2 to 5: main tempo, PSG transposition, modulation and fade change.
#include <gtest/gtest.h>

#include "assembler_support.h"

namespace notefall::smps2asm::testing {
namespace {

// from is the value written in the source for the declared driver; to is the byte that must come
// out.
struct TempoCase {
  int from;
  int to;
};

// Checks one conversion in all three places a main tempo reaches the output: smpsHeaderTempo's
// second byte, smpsSetTempoMod's operand and convertMainTempoMod alone.
void ExpectTempos(const std::string& driver, std::initializer_list<TempoCase> cases) {
  for (const TempoCase& c : cases) {
    const std::string n = std::to_string(c.from);
    const auto to = static_cast<std::uint8_t>(c.to);
    EXPECT_EQ(BytesOf("\tsmpsHeaderTempo $01, " + n, driver), (Bytes{0x01, to})) << "driver " << driver << ", " << n;
    EXPECT_EQ(BytesOf("\tsmpsSetTempoMod " + n, driver), (Bytes{0xEA, to})) << "driver " << driver << ", " << n;
    EXPECT_EQ(BytesOf("\tconvertMainTempoMod " + n, driver), (Bytes{to})) << "driver " << driver << ", " << n;
  }
}

TEST(Conversions, MainTempoFromDriver2) {
  // The expected bytes agree with 256 / (256 − t) rounded to nearest: $F0 gives 256/16 = $10, $56
  // gives 256/170 ≈ 1.51 → 2, $55 gives 256/171 ≈ 1.50 → 1, and $FF gives 256, written $00.
  ExpectTempos("2", {{0x01, 0x01}, {0x55, 0x01}, {0x56, 0x02}, {0x99, 0x02}, {0x9A, 0x03}, {0xB6, 0x03},
                     {0xB7, 0x04}, {0xC7, 0x04}, {0xC8, 0x05}, {0xD1, 0x05}, {0xF0, 0x10}, {0xFC, 0x40},
                     {0xFE, 0x80}, {0xFF, 0x00}});
  EXPECT_EQ(FailureOf(AfterStart("\tsmpsHeaderTempo $01, $00", "2")),
            (Failure{2, "main tempo `0` can't be converted from driver 2"}));
}

TEST(Conversions, MainTempoFromDriver3AndLater) {
  // These agree with 256 / t rounded to nearest: $02 → $80, $49 → 256/73 ≈ 3.51 → 4 and $4A → 3.46
  // → 3. $01 gives 256, written $00, and $00 stays $00.
  const std::initializer_list<TempoCase> cases = {
      {0x00, 0x00}, {0x01, 0x00}, {0x02, 0x80}, {0x04, 0x40}, {0x10, 0x10}, {0x39, 0x04}, {0x49, 0x04},
      {0x4A, 0x03}, {0x66, 0x03}, {0x67, 0x02}, {0xAA, 0x02}, {0xAB, 0x01}, {0xFF, 0x01}};
  // A declared driver of "0" converts as drivers 3 to 5 do.
  for (const char* driver : {"3", "4", "5", "0"}) ExpectTempos(driver, cases);
}

TEST(Conversions, MainTempoOfDriver1IsKept) { ExpectTempos("1", {{0x00, 0x00}, {0x05, 0x05}, {0xFF, 0xFF}}); }

TEST(Conversions, PsgTransposition) {
  const struct {
    const char* driver;
    int pitch;
    int written;
  } cases[] = {
      {"1", 0xF4, 0xF4}, {"2", 0xF4, 0xF4}, {"2", 0x0C, 0x0C},
      {"3", 0x0C, 0x00}, {"3", 0x00, 0xF4}, {"3", 0xF4, 0xE8}, {"5", 0x18, 0x0C},
  };
  // Drivers 3 and 5 lower a PSG transposition by $0C, so $00 becomes $F4 and $F4 becomes $E8;
  // drivers 1 and 2 keep it.
  for (const auto& c : cases) {
    const std::string pitch = std::to_string(c.pitch);
    const auto written = static_cast<std::uint8_t>(c.written);
    SCOPED_TRACE(std::string("driver ") + c.driver + ", pitch " + pitch);
    EXPECT_EQ(BytesOf("\tsmpsHeaderPSG T, " + pitch + ", $02, $00, $03\nT:", c.driver),
              (Bytes{0x00, 0x06, written, 0x02, 0x00, 0x03}));
    EXPECT_EQ(BytesOf("\tPSGPitchConvert " + pitch, c.driver), (Bytes{written}));
    // cPSG3 is channel byte $C0; a sound effect's PSG channel converts like a song's.
    EXPECT_EQ(BytesOf("\tsmpsHeaderSFXChannel cPSG3, T, " + pitch + ", $01\nT:", c.driver),
              (Bytes{0x80, 0xC0, 0x00, 0x06, written, 0x01}));
  }
  // An FM channel of a sound effect keeps its transposition.
  EXPECT_EQ(BytesOf("\tsmpsHeaderSFXChannel cFM4, T, $0C, $01\nT:", "3"), (Bytes{0x80, 0x04, 0x00, 0x06, 0x0C, 0x01}));
}

TEST(Conversions, ModulationFromDriver3AndLater) {
  // The expected bytes agree with wait − 1, speed and change kept, and steps / speed − 1 in
  // integer division with 0 read as 256. So $08/$02 − 1 = $03, 256/1 − 1 = $FF and $03/256 − 1 =
  // −1 = $FF. Driver 2 keeps all four bytes.
  const BytesCase cases[] = {
      {"\tsmpsModSet $01, $01, $02, $00", {0xF0, 0x00, 0x01, 0x02, 0xFF}, "3"},  // step 0 counts as 256
      {"\tsmpsModSet $02, $02, $03, $04", {0xF0, 0x01, 0x02, 0x03, 0x01}, "3"},
      {"\tsmpsModSet $01, $00, $01, $03", {0xF0, 0x00, 0x00, 0x01, 0xFF}, "3"},  // speed 0 counts as 256
      {"\tsmpsModSet $05, $02, $03, $08", {0xF0, 0x04, 0x02, 0x03, 0x03}, "4"},
      {"\tsmpsModSet 1||1, $01, $01, $01", {0xF0, 0x01, 0x01, 0x01, 0x00}, "3"},  // `1||1-1` is 1||0
      {"\tsmpsModSet $01, $01, $02, $00", {0xF0, 0x01, 0x01, 0x02, 0x00}, "2"},
  };
  ExpectBytes(cases);
}

TEST(Conversions, FadeFromDriver3ComparesItsArgumentAsText) {
  // Driver 3 writes $E4 only with no argument or the exact text $FF; $ff and 255 write nothing
  // although their value is the same.
  const BytesCase cases[] = {
      {"\tsmpsFade", {0xE4}, "3"},     {"\tsmpsFade $FF", {0xE4}, "3"}, {"\tsmpsFade $ff", {}, "3"},
      {"\tsmpsFade 255", {}, "3"},     {"\tsmpsFade $01", {}, "5"},     {"\tsmpsFade $01", {0xE4}, "2"},
      {"\tsmpsFade $01", {0xE4}, "1"},
  };
  ExpectBytes(cases);
}

TEST(Conversions, TempoFunctions) {
  const ValueCase cases[] = {
      {"s2TempotoS1($F0)", 0x10}, {"s3TempotoS1($02)", 0x80}, {"s3TempotoS2($02)", 0xFE},
      {"s2TempotoS3($FE)", 0x02}, {"s2TempotoS3($00)", 0xFF}, {"s1TempotoS2($00)", 0xFF},
      {"s1TempotoS2($01)", 0x01}, {"s1TempotoS2($02)", 0x56}, {"s1TempotoS2($05)", 0xC8},
      {"s1TempotoS2($80)", 0xFE}, {"s1TempotoS3($80)", 0x02}, {"conv0To256(0)", 256},
  };
  ExpectValues(cases);
  // Driver-1 tempos that driver 2 can express survive the trip there and back.
  for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x10, 0x20, 0x40, 0x80}) {
    // These driver-1 tempos come back unchanged after a round trip through driver 2.
    EXPECT_EQ(ValueOf("s2TempotoS1(s1TempotoS2(" + std::to_string(t) + "))"), t) << t;
  }
}

TEST(Conversions, NotesAndSampleNamesAreNotConverted) {
  // Under driver 3 note and sample names keep their values (nC4 $B1, dKick $81), and a plain byte
  // such as $0C is unchanged too.
  EXPECT_EQ(BytesOf("\tdc.b nC4, dKick, $0C", "3"), (Bytes{0xB1, 0x81, 0x0C}));
  EXPECT_EQ(FailureOf(AfterStart("\tdc.b dCrash", "3")), (Failure{2, "symbol `dCrash` is not defined"}));
}

}  // namespace
}  // namespace notefall::smps2asm::testing
