// Reading one number token of the dialect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace notefall::smps2asm {

struct NumberScan {
  enum Problem { kNone, kNotAName, kBadDigits, kTooBig };
  std::int64_t value = 0;
  std::size_t end = 0;  // past the token, name characters that follow it included
  Problem problem = kNone;
};

// The number that starts at `pos` with `$`, `%`, `@` or a digit.
NumberScan ScanNumber(std::string_view text, std::size_t pos);

}  // namespace notefall::smps2asm
