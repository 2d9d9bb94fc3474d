// The first error of a source, with its line and its reason; and the limits on hostile sources.
#include <gtest/gtest.h>

#include "assembler_support.h"

namespace notefall::smps2asm::testing {
namespace {

const char* const kStart = "\tsmpsHeaderStartSong 1\n";

// One row of the table: the name the test is shown under, the full source given to the assembler,
// and the Failure expected from it, made of a line and a reason.
struct ErrorCase {
  const char* name;
  std::string source;
  Failure failure;
};

// Googletest finds this overload by argument-dependent lookup when it prints a parameter. Printing
// only the name keeps long sources out of failure messages.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SourceErrors : public ::testing::TestWithParam<ErrorCase> {};

// The whole Failure is compared. A failure on the right line with other wording fails the test,
// and so does the right wording on another line.
TEST_P(SourceErrors, FirstErrorWithItsLine) { EXPECT_EQ(FailureOf(GetParam().source), GetParam().failure); }

const ErrorCase kErrors[] = {
    {"UnknownInstruction", std::string(kStart) + "\tsmpsFoo", {2, "unknown instruction `smpsFoo`"}},
    {"MacroNamesAreCaseSensitive", std::string(kStart) + "\tSMPSSTOP", {2, "unknown instruction `SMPSSTOP`"}},
    {"EvenIsLowerCaseOnly", std::string(kStart) + "\tdc.b 1\n\tEVEN", {3, "unknown instruction `EVEN`"}},
    {"BypassedMacro", std::string(kStart) + "\t!smpsStop", {2, "unknown instruction `smpsStop`"}},
    {"UndefinedSymbol", std::string(kStart) + "\tsmpsJump Mus_Loop", {2, "symbol `Mus_Loop` is not defined"}},
    {"DefinedTwice", std::string(kStart) + "Mus_Loop:\n\tdc.b 1\nMus_Loop:", {4, "`Mus_Loop` is defined twice"}},
    {"ByteOutOfRange", std::string(kStart) + "\tdc.b $1C4", {2, "`$1C4` does not fit in a byte"}},
    {"ByteOutOfRangeAfterAForwardReference", std::string(kStart) + "\tdc.w L\n\tdc.b 300\nL:",
     {3, "`$12C` does not fit in a byte"}},
    {"DivisionByZero", std::string(kStart) + "\tdc.b 1/0", {2, "division by zero"}},
    {"IfWithoutEndif", std::string(kStart) + "\tdc.b 1\n\tif 1\n\tdc.b 2", {3, "`if` without `endif`"}},
    {"EndifWithoutIf", std::string(kStart) + "\tendif", {2, "`endif` without `if`"}},
    {"ElseWithoutIf", std::string(kStart) + "\telse", {2, "`else` without `if`"}},
    {"SecondElse", std::string(kStart) + "\tif 1\n\telse\n\telse\n\tendif", {4, "a second `else` for one `if`"}},
    {"ElseifAfterElse", std::string(kStart) + "\tif 1\n\telse\n\telseif 1\n\tendif", {4, "`elseif` after `else`"}},
    {"SwitchWithoutEndcase", std::string(kStart) + "\tswitch 1", {2, "`switch` without `endcase`"}},
    {"CaseWithoutSwitch", std::string(kStart) + "\tcase 1", {2, "`case` without `switch`"}},
    {"EndcaseWithoutSwitch", std::string(kStart) + "\tif 1\n\tendcase", {3, "`endcase` without `switch`"}},
    {"MacroWithoutEndm", std::string(kStart) + "m macro\n\tdc.b 1", {2, "`macro` without `endm`"}},
    {"EndmWithoutMacro", std::string(kStart) + "\tendm", {2, "`endm` without `macro`"}},
    {"ExitmOutsideAMacro", std::string(kStart) + "\texitm", {2, "`exitm` outside a macro"}},
    {"MacroDefinedTwice", std::string(kStart) + "m macro\n\tendm\nm macro\n\tendm", {4, "macro `m` is defined twice"}},
    {"MacroSetMacroDefinedAgain", std::string(kStart) + "smpsStop macro\n\tendm", {2, "macro `smpsStop` is defined twice"}},
    {"BadMacroParameter", std::string(kStart) + "m macro 1x\n\tendm", {2, "invalid macro parameter `1x`"}},
    {"TrackBeforeTheSongsStart",
     std::string(kStart) + "\tsmpsHeaderVoiceNull\n\tsmpsHeaderChan $02, $00\n\tsmpsHeaderTempo $01, $05\n"
                           "\tsmpsHeaderDAC D\n\tsmpsHeaderFM songStart-2, $00, $00\nD:\tsmpsStop",
     {6, "track `songStart-2` is before the song's start"}},
    {"NotForThisDriver", std::string(kStart) + "\tsmpsSetVol $01", {2, "`smpsSetVol` is not available for this driver"}},
    {"UniversalVoiceBank", std::string(kStart) + "\tsmpsHeaderVoiceUVB",
     {2, "`smpsHeaderVoiceUVB` is not available for this driver"}},
    {"LaterDriversFlag", std::string(kStart) + "\tsmpsSpindashRev", {2, "unknown instruction `smpsSpindashRev`"}},
    {"VoicePointerNotFirst", std::string(kStart) + "\tsmpsHeaderChan $01, $00\n\tsmpsHeaderVoice V\nV:",
     {3, "`smpsHeaderVoice` must directly follow `smpsHeaderStartSong`"}},
    {"SecondSongStart", std::string(kStart) + "\tdc.b 1\n\tsmpsHeaderStartSong 1", {3, "`songStart` is defined twice"}},
    {"SoundEffect", std::string(kStart) + "\tsmpsHeaderVoice V\n\tsmpsHeaderTempoSFX $01\n\tsmpsHeaderChanSFX $01\nV:",
     {3, "`smpsHeaderTempoSFX` makes this a sound effect, not a song"}},
    {"SoundEffectChannel", std::string(kStart) + "\tsmpsHeaderSFXChannel cFM6, T, 0, 0\nT:",
     {2, "`smpsHeaderSFXChannel` makes this a sound effect, not a song"}},
    {"BytesBeforeTheSongsStart", "\tdc.b 1\n" + std::string(kStart), {1, "bytes before `smpsHeaderStartSong`"}},
    {"NoSongStart", "; nothing\n", {1, "the source has no `smpsHeaderStartSong`"}},
    {"EmptySource", "", {1, "the source has no `smpsHeaderStartSong`"}},
    {"Include", std::string(kStart) + "\tinclude \"voices.asm\"", {2, "`include` is not supported"}},
    {"Rept", std::string(kStart) + "\trept 3\n\tdc.b 1\n\tendm", {2, "`rept` is not supported"}},
    {"OtherIfForm", std::string(kStart) + "\tifb x\n\tendif", {2, "`ifb` is not supported"}},
    {"ErrorDirective", std::string(kStart) + "\terror \"no voices\"", {2, "no voices"}},
    {"HexWithSuffix", std::string(kStart) + "\tdc.b 0Ch", {2, "invalid symbol name `0Ch`"}},
    {"OnlyTheFirstError", std::string(kStart) + "\tsmpsFoo\n\tsmpsBar", {2, "unknown instruction `smpsFoo`"}},
    {"FirstErrorAfterAForwardReference", std::string(kStart) + "\tdc.w L\n\tsmpsFoo\n\tsmpsBar\nL:",
     {3, "unknown instruction `smpsFoo`"}},
    {"WindowsLineEnds", std::string("\tsmpsHeaderStartSong 1\r\n\tdc.b 1\r\n\tsmpsFoo\r\n"), {3, "unknown instruction `smpsFoo`"}},
};

// The name generator returns each row's name. Googletest needs these to be unique and made only of
// letters, digits and underscores, as every name here is.
INSTANTIATE_TEST_SUITE_P(Table, SourceErrors, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Each ends with an error, quickly and within bounded memory.
TEST(Limits, HostileSourcesEndWithAnError) {
  const struct {
    const char* what;
    std::string source;
    Failure failure;
  } cases[] = {
      {"a macro that calls itself", std::string(kStart) + "m macro\n\tm\n\tendm\n\tm", {5, "macro `m` nests more than 64 deep"}},
      {"a macro that doubles its output", std::string(kStart) + "m macro x\n\tm x\n\tm x\n\tdc.b 1\n\tendm\n\tm",
       {7, "macro `m` nests more than 64 deep"}},
      {"a huge repeat", std::string(kStart) + "\tdc.b [1000000000]0", {2, "the song is over 16 MiB"}},
      {"a huge repeated string", std::string(kStart) + "\tdc.b [$7FFFFFFFFFFFFFFF]\"ab\"", {2, "the song is over 16 MiB"}},
      {"a label that never settles", std::string(kStart) + "A:\tdc.b [B-A+1]0\nB:", {3, "`B` still changes after 8 passes"}},
      {"a source over 16 MiB", std::string(std::size_t{16} << 20, '\n') + "\n", {1, "the source is over 16 MiB"}},
      {"a deep nest of blocks", std::string(kStart) + [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "\tif 1\n";
         return s;
       }(), {258, "`if` and `switch` nested more than 256 deep"}},
      {"deep parentheses", std::string(kStart) + "\tdc.b " + std::string(200, '(') + "1" + std::string(200, ')'),
       {2, "expression nested too deep"}},
      {"a long run of prefix operators", std::string(kStart) + "\tdc.b " + std::string(1 << 20, '~') + "1",
       {2, "expression nested too deep"}},
      {"function arguments inside one another", std::string(kStart) + "f function x,x\n\tdc.b " + [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "f(";
         return s + "1" + std::string(100000, ')');
       }(), {3, "expression nested too deep"}},
      {"a function that calls itself", std::string(kStart) + "f function x,f(x)\n\tdc.b f(1)",
       {3, "function `f` nests more than 64 deep"}},
  };
  // The cases run in a loop rather than as parameters, so each failure streams its description to
  // say which case it was.
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.source), c.failure) << c.what;
}

TEST(Limits, AMacroThatMultipliesItsLinesStopsAtTheExpansionLimit) {
  // Eight levels of eight calls each: 16 million long lines if nothing stopped it.
  const std::string longLine = "\tmessage \"" + std::string(1000, 'x') + "\"\n";
  // The sizes are worked out here. Eight levels, each calling the level below eight times, give
  // 8^8 = 16,777,216 message lines of about 1000 characters each.
  std::string source(kStart);
  for (int level = 0; level < 8; ++level) {
    source += "m" + std::to_string(level) + " macro\n";
    // Level 0's body is the long message line eight times. Every higher level calls the level
    // below it eight times.
    for (int call = 0; call < 8; ++call) source += level == 0 ? longLine : "\tm" + std::to_string(level - 1) + "\n";
    source += "\tendm\n";
  }
  source += "\tm7\n";
  const Failure f = FailureOf(source);
  EXPECT_EQ(f.line, 82U);
  // Only the start of the reason is checked. Its line, 82, is the top-level call, not a line
  // inside any macro.
  EXPECT_TRUE(f.reason.starts_with("macros expand to more than")) << f.reason;
}

}  // namespace
}  // namespace notefall::smps2asm::testing
