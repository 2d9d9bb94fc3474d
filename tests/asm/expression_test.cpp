// The dialect's expressions: operator ranks unlike C's, number forms, strings, `*`, names.
#include <gtest/gtest.h>

#include "assembler_support.h"

namespace notefall::smps2asm::testing {
namespace {

TEST(Expressions, OperatorRanksAndArithmetic) {
  const ValueCase cases[] = {
      {"1+2<<3", 17},      // shifts bind tighter than +
      {"2|1+5", 8},        // | binds tighter than +
      {"0==1&&0", 1},      // && binds tighter than ==
      {"1||0==0", 0},
      {"3&1==1", 1},
      {"-1>>1&$FF", 0},    // a leading sign negates everything up to *
      {"-3&1", -1},
      {"--3", -3},
      {"2*(-3)", -6},
      {"1<<33>>32", 2},    // wider than 32 bits
      {"(-7)/2", -3},      // toward zero
      {"(-7)#2", -1},      // the dividend's sign
      {"7#3", 1},
      {"2^3", 8},          // power
      {"2^3^2", 64},       // left to right
      {"3*2^2", 12},       // power binds tighter than *
      {"5!3", 6},          // XOR
      {"1!!1", 0},         // logical XOR
      {"1!!0", 1},
      {"~0", -1},
      {"~~0", 1},
      {"~~5", 0},
      {"~~0<<1", 2},       // logical NOT binds tighter than shifts
      {"%0001><4", 8},     // reverses the lowest bits
      {"$F1><4", 0xF8},    // and keeps the others
      {"(-8)>>1", -4},     // arithmetic shift
      {"7<>8", 1},
      {"2<=2", 1},
      {"3>=4", 0},
      {"1=1=1", 1},
      {"6/4*4", 4},
      {"1+2*3", 7},
      {"2 + 3 * 4", 14},   // blanks between tokens
  };
  ExpectValues(cases);
}

TEST(Expressions, NumbersStringsAndNames) {
  const ValueCase cases[] = {
      {"$1F", 31}, {"$1f", 31}, {"%1010", 10}, {"@17", 15}, {"31", 31}, {"$0C", 12},
      {"\"AB\"", 0x4142}, {"'A'", 65}, {"\"\"", 0},
      {"\"abc\"=\"abc\"", 1}, {"\"abc\"<>\"abd\"", 1}, {"\"b\">\"a\"", 1}, {"\"AB\"=$4142", 1},
      {"nC4", 0xB1}, {"nC0", 0x81}, {"nBb7", 0xDF}, {"nMaxPSG", 0xC6}, {"nMaxPSG1", 0xD2},
      {"dKick", 0x81}, {"dVLowTimpani", 0x8B}, {"fTone_09", 9}, {"cNoise", 0xE0}, {"cFM6", 6},
      {"smpsPitch10lo", 0x88}, {"smpsPitch01lo", 0xF4}, {"smpsPitch01hi", 0x0C}, {"smpsPitch10hi", 0x78},
      {"smpsPitch00", 0}, {"psgdelta", 12}, {"SMPS2ASMVer", 1}, {"nRst", 0x80},
  };
  ExpectValues(cases);
}

TEST(Expressions, ErrorsInExpressions) {
  const struct {
    const char* expression;
    const char* reason;
  } cases[] = {
      {"2*-3", "a sign can't follow an operator: write `2*(-3)`"},
      {"1--1", "a sign can't follow an operator: write `2*(-3)`"},
      {"0Ch", "invalid symbol name `0Ch`"},
      {"1Fh", "invalid symbol name `1Fh`"},
      {"0x1F", "invalid symbol name `0x1F`"},
      {"0b101", "invalid symbol name `0b101`"},
      {"$1G", "invalid number `$1G`"},
      {"%102", "invalid number `%102`"},
      {"1/0", "division by zero"},
      {"1#0", "division by zero"},
      {"1!=2", "`!=` is not an operator: write `<>`"},
      {"(1", "`)` is missing"},
      {"1+", "an operand is missing"},
      {"NC4", "symbol `NC4` is not defined"},  // names are case-sensitive
      {"99999999999999999999", "`99999999999999999999` is too big"},
      {"\"ab", "a string has no closing \""},
      {"2^(-1)", "`^` needs an exponent of 0 or more"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf(AfterStart("v = " + std::string(c.expression))), (Failure{2, c.reason})) << c.expression;
  }
}

TEST(Expressions, ParseNumber) {
  EXPECT_EQ(ParseNumber("$1F"), 31);
  EXPECT_EQ(ParseNumber("$1f"), 31);
  EXPECT_EQ(ParseNumber("%1010"), 10);
  EXPECT_EQ(ParseNumber("@17"), 15);
  EXPECT_EQ(ParseNumber("31"), 31);
  EXPECT_EQ(ParseNumber("-$80"), -128);
  for (const char* notANumber : {"0Ch", "0x1F", "0b101", "1Fh", "$", "", "-", "nC4", " 1", "1 ", "$1G", "@8", "%2"}) {
    EXPECT_EQ(ParseNumber(notANumber), std::nullopt) << notANumber;
  }
}

TEST(Expressions, AddressOfTheStatement) {
  // Both operands see the statement's own start.
  EXPECT_EQ(BytesOf("\tdc.b 0, 0\n\tdc.w T-*, T-*\nT:"), (Bytes{0, 0, 0x00, 0x04, 0x00, 0x04}));
  EXPECT_EQ(BytesOf("\tdc.b 7, *, *"), (Bytes{7, 0, 0}));
  // Inside a macro each line is a statement: the pointer counts from its own first byte.
  EXPECT_EQ(BytesOf("\tdc.b 0\nT:\tsmpsCall T"), (Bytes{0, 0xF8, 0xFF, 0xFE}));
}

TEST(Expressions, LabelsLocalLabelsAndForwardReferences) {
  EXPECT_EQ(BytesOf("A:\n.x:\tdc.b 1\n\tdc.w .x\nB:\n.x:\tdc.b 2\n\tdc.w .x, A.x"),
            (Bytes{1, 0, 0, 2, 0, 3, 0, 0}));
  EXPECT_EQ(BytesOf("\tdc.w L\nL:\tdc.b 1"), (Bytes{0, 2, 1}));   // forward
  EXPECT_EQ(BytesOf("L\tdc.b 1\n\tdc.w L"), (Bytes{1, 0, 0}));     // column 1 without `:`
  EXPECT_EQ(BytesOf("\tdc.b 1\n  L:\tdc.w L"), (Bytes{1, 0, 1}));  // indented with `:`
  EXPECT_EQ(BytesOf("L:\n\tdc.b L2-L\nL2:"), (Bytes{1}));
  EXPECT_EQ(BytesOf("Ab = 1\nAB = 2\n\tdc.b Ab, AB"), (Bytes{1, 2}));  // case-sensitive
}

TEST(Expressions, AFarForwardReferenceSettlesInTheSecondPass) {
  // The first pass reads the unknown T as 0, far out of a word's range from here; that
  // placeholder is not an error, and the second pass is the last.
  const Bytes bytes = BytesOf("\tdc.b [40000]0\n\tsmpsCall T\nT:\tdc.b MOMPASS");
  ASSERT_EQ(bytes.size(), 40004U);
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0xF8, 0x00, 0x01, 0x02}));
  // A value out of range for a reason of its own is still reported, at its line.
  EXPECT_EQ(FailureOf(AfterStart("\tdc.w T\n\tdc.b T+$100\nT:")), (Failure{3, "`$103` does not fit in a byte"}));
}

TEST(Expressions, DataDirectives) {
  const BytesCase cases[] = {
      {"\tdc.b \"AB\", 0", {0x41, 0x42, 0}},
      {"\tdc.b 'x'", {0x78}},
      {"\tdc.b \"A\"+1", {0x42}},  // in arithmetic a string is a number
      {"\tdc.b \"a;b\"", {0x61, 0x3B, 0x62}},  // no comment inside quotes
      {"\tdc.b [2]\"ab\"", {0x61, 0x62, 0x61, 0x62}},
      {"\tdc.w \"AB\"", {0x41, 0x42}},
      {"\tdc.b [3]1", {1, 1, 1}},
      {"\tdc.w [2]$1234", {0x12, 0x34, 0x12, 0x34}},
      {"\tdc.b [0]1, 2", {2}},
      {"\tdc.b 255, -128, -1", {0xFF, 0x80, 0xFF}},
      {"\tdc.w 65535, -32768", {0xFF, 0xFF, 0x80, 0x00}},
      {"\tdc.l $FFFFFFFF, -1, 1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}},
      {"\tdc 1", {0, 1}},  // a word
      {"\tDC.B 1\n\tDc.W 2", {1, 0, 2}},  // directives in any case
      {"\tdc.b 1 ; a comment, 2", {1}},
  };
  ExpectBytes(cases);

  const struct {
    const char* lines;
    const char* reason;
  } errors[] = {
      {"\tdc.b 256", "`$100` does not fit in a byte"},
      {"\tdc.b -129", "`-$81` does not fit in a byte"},
      {"\tdc.w 65536", "`$10000` does not fit in a word"},
      {"\tdc.w -32769", "`-$8001` does not fit in a word"},
      {"\tdc.l $100000000", "`$100000000` does not fit in a long word"},
      {"\tdc.b 1,,2", "empty operand"},
      {"\tdc.b 1,", "empty operand"},
      {"\tdc.b", "`dc.b` without an operand"},
      {"\tdc.b [-1]0", "negative repeat count `-1`"},
      {"\tdc.b 1 2", "unexpected `2`"},
  };
  for (const auto& e : errors) EXPECT_EQ(FailureOf(AfterStart(e.lines)), (Failure{2, e.reason})) << e.lines;
}

TEST(Expressions, SymbolDefinitions) {
  const BytesCase cases[] = {
      {"X = 5\n\tdc.b X", {5}},
      {"X equ 5\n\tdc.b X", {5}},
      {"X EQU 5\n\tdc.b X", {5}},
      {"\tX = 6\n\tdc.b X", {6}},  // indented before `=`
      {"X set 1\n\tdc.b X\nX set 2\n\tdc.b X", {1, 2}},
      {"X := 3\n\tdc.b X\nX := X+1\n\tdc.b X", {3, 4}},
      {"\tset X,4\n\tdc.b X", {4}},
      {"\tenum a=$80,b,c\n\tnextenum d\n\tdc.b a,b,c,d", {0x80, 0x81, 0x82, 0x83}},
      {"\tenumconf 2\n\tenum x=1,y\n\tdc.b x,y", {1, 3}},
      {"f function a,b,a*b+1\n\tdc.b f(2,3)", {7}},
      {"f function x,x<<1\ng function x,f(x)+1\n\tdc.b g(3)", {7}},
      {"\tdc.w conv0To256(0), conv0To256(5)", {1, 0, 0, 5}},
      {"\tmessage \"no bytes\"\n\twarning \"none\"", {}},
  };
  ExpectBytes(cases);

  const struct {
    const char* lines;
    Failure failure;
  } errors[] = {
      {"X = 1\nX = 2", {3, "`X` is defined twice"}},
      {"X set 1\nX = 2", {3, "`X` is defined twice"}},
      {"X = 1\nX set 2", {3, "`X` is defined twice"}},
      {"L:\nL:", {3, "`L` is defined twice"}},
      {"nC4 = 1", {2, "`nC4` is defined twice"}},
      {"FixBugs = 1", {2, "`FixBugs` is defined twice"}},
      {"f function x,x\nf function x,x", {3, "function `f` is defined twice"}},
      {"\tdc.b s2TempotoS1(1,2)", {2, "`s2TempotoS1` takes 1 argument"}},
      {"\terror \"this song is broken\"", {2, "this song is broken"}},
      {"\tfatal \"stop here\"", {2, "stop here"}},
  };
  for (const auto& e : errors) EXPECT_EQ(FailureOf(AfterStart(e.lines)), e.failure) << e.lines;
}

}  // namespace
}  // namespace notefall::smps2asm::testing
