// Helpers for the assembler's tests: a song start before a few lines, bytes, and the first error.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "asm/assembler.h"

namespace notefall::smps2asm::testing {

using Bytes = std::vector<std::uint8_t>;

// `lines` after a song start for driver `driver`: the statements' own bytes.
inline std::string AfterStart(const std::string& lines, const std::string& driver = "1") {
  return "\tsmpsHeaderStartSong " + driver + "\n" + lines + "\n";
}

inline Bytes BytesOf(const std::string& lines, const std::string& driver = "1", const AssemblyOptions& options = {}) {
  return AssembleBytes(AfterStart(lines, driver), options);
}

// The value of an expression, through a symbol and a long word.
inline std::int64_t ValueOf(const std::string& expression) {
  const Bytes b = BytesOf("v = " + expression + "\n\tdc.l v&$FFFFFFFF");
  const std::uint32_t u = (std::uint32_t{b.at(0)} << 24) | (std::uint32_t{b.at(1)} << 16) |
                          (std::uint32_t{b.at(2)} << 8) | b.at(3);
  return static_cast<std::int32_t>(u);
}

// Lines after a song start, and the bytes they make.
struct BytesCase {
  std::string lines;
  Bytes bytes;
  std::string driver = "1";
};

inline void ExpectBytes(std::span<const BytesCase> cases) {
  for (const BytesCase& c : cases) {
    SCOPED_TRACE("driver " + c.driver + ":\n" + c.lines);
    try {
      EXPECT_EQ(BytesOf(c.lines, c.driver), c.bytes);
    } catch (const AssemblyError& e) {
      ADD_FAILURE() << "line " << e.Line() << ": " << e.Reason();
    }
  }
}

struct ValueCase {
  std::string expression;
  std::int64_t value;
};

inline void ExpectValues(std::span<const ValueCase> cases) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.expression);
    try {
      EXPECT_EQ(ValueOf(c.expression), c.value);
    } catch (const AssemblyError& e) {
      ADD_FAILURE() << "line " << e.Line() << ": " << e.Reason();
    }
  }
}

struct Failure {
  std::size_t line = 0;
  std::string reason;
  bool operator==(const Failure&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Failure& f) {
  return os << "line " << f.line << ": " << f.reason;
}

// The first error of a whole source; line 0 and "assembled" when it assembles.
inline Failure FailureOf(const std::string& source, const AssemblyOptions& options = {}) {
  try {
    AssembleSong(source, options);
  } catch (const AssemblyError& e) {
    return {e.Line(), e.Reason()};
  }
  return {0, "assembled"};
}

}  // namespace notefall::smps2asm::testing
