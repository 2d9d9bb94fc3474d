// Numbers as the dialect writes them: $hex, %binary, @octal, decimal.
#include "asm/assembler.h"
#include "asm/lexer.h"
#include "asm/numbers.h"

#include <limits>

namespace notefall::smps2asm {

namespace {

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is at least any base, so a non-digit always ends the loop in ScanNumber.
  return 99;
}

}  // namespace

NumberScan ScanNumber(std::string_view text, std::size_t pos) {
  NumberScan scan;
  std::uint64_t base = 10;
  std::size_t i = pos;
  if (i < text.size()) {
    if (text[i] == '$') base = 16;
    if (text[i] == '%') base = 2;
    if (text[i] == '@') base = 8;
  }
  // Only a prefixed base skips a character. Decimal starts at its first digit.
  if (base != 10) ++i;
  const std::size_t digitsBegin = i;
  std::uint64_t value = 0;
  bool overflow = false;
  while (i < text.size()) {
    const int d = DigitValue(text[i]);
    if (static_cast<std::uint64_t>(d) >= base) break;
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Tests against the int64 maximum before multiplying. After an overflow the value wraps and
    // only the kTooBig problem is meaningful.
    if (value > (limit - static_cast<std::uint64_t>(d)) / base) overflow = true;
    value = value * base + static_cast<std::uint64_t>(d);
    ++i;
  }
  // A number runs into no name character: `0Ch`, `0x1F` and `$1G` are not numbers.
  std::size_t end = i;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  scan.end = end;
  // No digits, or name characters right after them, is a problem. Decimal `0Ch` gives kNotAName,
  // and `$1G` or a bare `$` gives kBadDigits.
  if (i == digitsBegin || end != i) {
    scan.problem = base == 10 ? NumberScan::kNotAName : NumberScan::kBadDigits;
  } else if (overflow) {
    scan.problem = NumberScan::kTooBig;
  }
  scan.value = static_cast<std::int64_t>(value);
  return scan;
}

std::optional<std::int64_t> ParseNumber(std::string_view text) {
  bool negative = false;
  std::size_t pos = 0;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    pos = 1;
  }
  // A lone `-` or empty text is no number.
  if (pos >= text.size()) return std::nullopt;
  const char first = text[pos];
  if (!IsDigit(first) && first != '$' && first != '%' && first != '@') return std::nullopt;
  const NumberScan scan = ScanNumber(text, pos);
  // The whole text must be the one number, so `5 ` or `- 5` is refused.
  if (scan.problem != NumberScan::kNone || scan.end != text.size()) return std::nullopt;
  // With no problem the value is at most the int64 maximum, so negating it cannot overflow.
  return negative ? -scan.value : scan.value;
}

}  // namespace notefall::smps2asm
