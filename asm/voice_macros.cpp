// Splitting a voice's bytes into the fields of the smpsVc* macros.
#include "asm/voice_macros.h"

#include <array>
#include <string_view>

#include "asm/source_text.h"

namespace notefall::smps2asm {

namespace {

// One macro's share of a voice byte: the bits `shift` up, `width` wide. Row 0 is the voice's
// first byte; rows 1 to 6 hold four bytes each, written for operators 4, 3, 2, 1, so a macro's
// arguments (operator 1 first) take them in reverse.
struct VoiceField {
  std::string_view macro;
  std::size_t row;
  unsigned shift;
  unsigned width;
};

constexpr std::array<VoiceField, 12> kFields = {{
    {"smpsVcAlgorithm", 0, 0, 3},    // (u<<6)+(f<<3)+a
    {"smpsVcFeedback", 0, 3, 3},
    {"smpsVcUnusedBits", 0, 6, 2},
    {"smpsVcDetune", 1, 4, 4},       // (DT<<4)+CF
    {"smpsVcCoarseFreq", 1, 0, 4},
    {"smpsVcRateScale", 2, 6, 2},    // (RS<<6)+AR
    {"smpsVcAttackRate", 2, 0, 6},
    {"smpsVcAmpMod", 3, 5, 3},       // AM<<5 | D1R: the shift a version-0 source gets
    {"smpsVcDecayRate1", 3, 0, 5},
    {"smpsVcDecayRate2", 4, 0, 8},   // D2R as it is
    {"smpsVcDecayLevel", 5, 4, 4},   // (DL<<4)+RR
    {"smpsVcReleaseRate", 5, 0, 4},
}};
constexpr std::size_t kTotalLevelRow = 6;
constexpr std::size_t kOperators = 4;

// The operator-1-first byte of a row.
std::uint8_t OperatorByte(std::span<const std::uint8_t, 25> voice, std::size_t row, std::size_t op) {
  return voice[1 + (row - 1) * kOperators + (kOperators - 1 - op)];
}

// From which algorithm on smpsVcTotalLevel sets the top bit of each operator's total level (the
// operators the algorithm makes carriers), operator 1 first.
constexpr std::array<int, kOperators> kCarrierFrom = {
    0,  // operator 1: always
    5,  // operator 2
    4,  // operator 3
    7,  // operator 4
};

bool Carrier(int algorithm, std::size_t op) { return algorithm >= kCarrierFrom[op]; }

}  // namespace

bool AppendVoiceMacros(std::string& out, std::span<const std::uint8_t, 25> voice) {
  const int algorithm = voice[0] & 7;
  for (std::size_t op = 0; op < kOperators; ++op) {
    if (Carrier(algorithm, op) && (OperatorByte(voice, kTotalLevelRow, op) & 0x80) == 0) return false;
  }

  for (const VoiceField& field : kFields) {
    BeginStatement(out, field.macro);
    const auto value = [&](std::uint8_t byte) { return (byte >> field.shift) & ((1U << field.width) - 1); };
    if (field.row == 0) {
      AppendHex(out, value(voice[0]));
    } else {
      for (std::size_t op = 0; op < kOperators; ++op) {
        if (op > 0) out += ", ";
        AppendHex(out, value(OperatorByte(voice, field.row, op)));
      }
    }
    out += '\n';
  }
  BeginStatement(out, "smpsVcTotalLevel");
  for (std::size_t op = 0; op < kOperators; ++op) {
    if (op > 0) out += ", ";
    const std::uint8_t level = OperatorByte(voice, kTotalLevelRow, op);
    AppendHex(out, Carrier(algorithm, op) ? level & 0x7F : level);
  }
  out += '\n';
  return true;
}

}  // namespace notefall::smps2asm
