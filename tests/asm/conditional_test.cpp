// Conditional assembly, the build's settings and defines, and a song's own macros.
#include <gtest/gtest.h>

#include "assembler_support.h"

namespace notefall::smps2asm::testing {
namespace {

AssemblyOptions Defines(std::vector<Define> defines) { return AssemblyOptions{std::move(defines)}; }

TEST(Conditionals, FixMusicAndSFXDataBugsFollowsFixBugsUnlessDefinedItself) {
  const std::string choice = "\tif FixMusicAndSFXDataBugs\n\tdc.b 1\n\telse\n\tdc.b 2\n\tendif\n"
                             "\tif ~~FixMusicAndSFXDataBugs\n\tdc.b 3\n\tendif";
  const struct {
    const char* what;
    std::vector<Define> defines;
    Bytes bytes;
  } cases[] = {
      {"the build's values", {}, {2, 3}},
      {"--define FixBugs=1", {{"FixBugs", 1}}, {1}},
      {"FixBugs=1, FixMusicAndSFXDataBugs=0", {{"FixBugs", 1}, {"FixMusicAndSFXDataBugs", 0}}, {2, 3}},
      {"FixMusicAndSFXDataBugs=0 before FixBugs=1", {{"FixMusicAndSFXDataBugs", 0}, {"FixBugs", 1}}, {2, 3}},
      {"FixMusicAndSFXDataBugs=1 alone", {{"FixMusicAndSFXDataBugs", 1}}, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(BytesOf(choice, "1", Defines(c.defines)), c.bytes) << c.what;
}

TEST(Conditionals, SettingsAtTheBuildsValues) {
  EXPECT_EQ(BytesOf("\tdc.b FixBugs, SonicDriverVer, SMPS2ASMVer, Revision, EnableSRAM, BackupSRAM, "
                    "AddressSRAM, ZoneCount, zeroOffsetOptimization"),
            (Bytes{0, 1, 1, 1, 0, 1, 3, 6, 0}));
  EXPECT_EQ(BytesOf("\tdc.b SourceDriver, SourceSMPS2ASM", "3, 1"), (Bytes{3, 1}));
  EXPECT_EQ(BytesOf("\tdc.b SourceDriver, SourceSMPS2ASM", "2"), (Bytes{2, 0}));
  // The last pass is the second one when the song points forward.
  EXPECT_EQ(BytesOf("\tdc.b MOMPASS\n\tdc.w L\nL:"), (Bytes{2, 0, 3}));
  EXPECT_EQ(BytesOf("\tdc.b MOMPASS"), (Bytes{1}));
  // A define can add a setting of its own.
  EXPECT_EQ(BytesOf("\tdc.b MySetting", "1", Defines({{"MySetting", 7}})), (Bytes{7}));
}

TEST(Conditionals, Blocks) {
  const BytesCase cases[] = {
      {"\tif 0\n\tdc.b 1\n\telseif 1\n\tdc.b 2\n\telseif 1\n\tdc.b 3\n\telse\n\tdc.b 4\n\tendif", {2}},
      {"\tif 0\n\tdc.b 1\n\telseif 0\n\tdc.b 2\n\telse\n\tdc.b 4\n\tendif", {4}},
      {"\tif 0\n\tif 1\n\tdc.b 1\n\telse\n\tdc.b 2\n\tendif\n\telse\n\tdc.b 3\n\tendif", {3}},
      {"\tif 1\n\tif 0\n\tdc.b 1\n\telse\n\tdc.b 2\n\tendif\n\tendif", {2}},
      // a skipped region is not read beyond its nesting
      {"\tif 0\n\tsmpsFoo\n\tdc.b 1/0, $1C4\n\tinclude \"x\"\n\tifb x\n\tendif\n\tendif\n\tdc.b 5", {5}},
      {"\tIF 1\n\tdc.b 1\n\tELSE\n\tdc.b 2\n\tENDIF", {1}},
      {"if 1\n\tdc.b 1\nendif", {1}},  // directives in column 1 are not labels
      {"\tswitch 2\n\tcase 1\n\tdc.b 1\n\tcase 2, 3\n\tdc.b 2\n\telsecase\n\tdc.b 9\n\tendcase", {2}},
      {"\tswitch 5\n\tcase 1\n\tdc.b 1\n\telsecase\n\tdc.b 9\n\tendcase", {9}},
      {"\tswitch \"ab\"\n\tcase \"x\"\n\tdc.b 1\n\tcase \"ab\"\n\tdc.b 2\n\tendcase", {2}},
      {"\tswitch 1\n\tcase 1\n\tdc.b 1\n\tcase 1\n\tdc.b 2\n\tendcase", {1}},  // the first match only
      {"L:\n\tifdef L\n\tdc.b 1\n\tendif\n\tifndef L\n\tdc.b 2\n\tendif", {1}},
      // ifdef of a label further down is false, in every pass
      {"\tifdef L\n\tdc.b 1\n\telse\n\tdc.b 2\n\tendif\n\tdc.w L\nL:", {2, 0, 3}},
      {"\tif SonicDriverVer>=3\n\tdc.b 1\n\telse\n\tdc.b 2\n\tendif", {2}},
  };
  ExpectBytes(cases);
}

TEST(Conditionals, IfOnALabelFurtherDownIsAnError) {
  EXPECT_EQ(FailureOf(AfterStart("\tif L\n\tendif\nL:")), (Failure{2, "`L` must be evaluatable in first pass"}));
  EXPECT_EQ(FailureOf(AfterStart("\tdc.w L\n\tif L\n\tendif\nL:")), (Failure{3, "`L` must be evaluatable in first pass"}));
}

TEST(Macros, SongsOwnMacros) {
  const BytesCase cases[] = {
      {"twice macro v\n\tdc.b v,v\n\tendm\n\ttwice 3", {3, 3}},
      {"\ttwice macro v\n\tdc.b v,v\n\tendm\n\ttwice 4", {4, 4}},  // the name indented
      // substituted inside quotes: testing for an empty argument
      {"m macro p\n\tif \"p\"<>\"\"\n\tdc.b 1\n\telse\n\tdc.b 0\n\tendif\n\tendm\n\tm\n\tm x", {0, 1}},
      {"m macro\n\tdc.b ALLARGS\n\tendm\n\tm 1, 2, 3", {1, 2, 3}},
      {"m macro x,y\n\tdc.b x\n\tdc.b y 2\n\tendm\n\tm 1", {1, 2}},  // a missing argument is empty text
      {"m macro a\n\tdc.b a*2\n\tendm\n\tm 1+1", {3}},  // text, not a value
      {"m macro a\n\tdc.b (a)*2\n\tendm\n\tm 1+1", {4}},
      {"m macro a\n\tdc.b 1\n\texitm\n\tdc.b 2\n\tendm\n\tm", {1}},
      {"m macro a\n\tif a\n\tdc.b 1\n\texitm\n\tendif\n\tdc.b 2\n\tendm\n\tm 1\n\tm 0", {1, 2}},
      {"m macro\n\tsmpsStop\n\tendm\n\tm", {0xF2}},  // macros use macros
      {"outer macro\ninner macro v\n\tdc.b v\n\tendm\n\tendm\n\touter\n\tinner 9", {9}},
      {"m macro x\n\tdc.b x ; a comment\n\tendm\n\tm 1 ; another", {1}},
      // `!` bypasses a macro that has an instruction's name
      {"\tdc.b macro v\n\t!dc.b v+1\n\tendm\n\tdc.b 1\n\t!dc.b 1", {2, 1}},
  };
  ExpectBytes(cases);
}

TEST(Macros, ParameterNamesReplaceWordsAfterADot) {
  // `dc.b` in a macro with a parameter named b becomes `dc.2`.
  EXPECT_EQ(FailureOf(AfterStart("m macro b\n\tdc.b 1\n\tendm\n\tm 2")), (Failure{5, "unknown instruction `dc.2`"}));
  // A local label of the caller's text after a dot too.
  EXPECT_EQ(BytesOf("m macro loop\n\tdc.w A.loop\n\tendm\nA:\n.x:\tm x"), (Bytes{0, 0}));
}

TEST(Macros, ErrorsInAnExpansionNameTheLineOfTheMacrosUse) {
  const std::string source =
      "m macro v\n"
      "\tdc.b v\n"
      "\tendm\n"
      "n macro v\n"
      "\tm v\n"
      "\tendm\n"
      "\tsmpsHeaderStartSong 1\n"
      "\tn 1\n"
      "\tn $1C4\n";
  EXPECT_EQ(FailureOf(source), (Failure{9, "`$1C4` does not fit in a byte"}));
  EXPECT_EQ(FailureOf(AfterStart("\tsmpsPan panLeft")), (Failure{2, "an operand is missing"}));
  EXPECT_EQ(FailureOf(AfterStart("\tsmpsHeaderPSG T, $00, $00, $00\nT:")), (Failure{2, "empty operand"}));
}

}  // namespace
}  // namespace notefall::smps2asm::testing
