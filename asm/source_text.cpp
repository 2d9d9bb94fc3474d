// Number and statement text for the disassembler's output.
#include "asm/source_text.h"

#include <array>

namespace notefall::smps2asm {

namespace {

// Operands start in the same column after every macro name up to this long.
constexpr std::size_t kOperationWidth = 20;

}  // namespace

void AppendHex(std::string& out, std::uint64_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::array<char, 16> digits{};
  std::size_t n = 0;
  do {
    digits[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  if (n == 1) digits[n++] = '0';
  out += '$';
  while (n > 0) out += digits[--n];
}

void BeginStatement(std::string& out, std::string_view operation) {
  out += '\t';
  out += operation;
  out.append(operation.size() < kOperationWidth ? kOperationWidth - operation.size() : 1, ' ');
}

void AppendBareStatement(std::string& out, std::string_view operation) {
  out += '\t';
  out += operation;
  out += '\n';
}

void AppendLabelLine(std::string& out, std::string_view label) {
  out += label;
  out += ":\n";
}

void AppendCommentLine(std::string& out, std::string_view comment) {
  out += "; ";
  out += comment;
  out += '\n';
}

}  // namespace notefall::smps2asm
