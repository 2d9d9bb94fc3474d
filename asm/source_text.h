// Pieces of source text: numbers as the dialect writes them, and statements laid out alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace notefall::smps2asm {

// "$" and the value in upper-case hexadecimal, at least two digits ($0C, $1F4).
void AppendHex(std::string& out, std::uint64_t value);

// A tab and the operation, padded so that the operands of a block of statements line up; the
// caller appends the operands, if any, and ends the line.
void BeginStatement(std::string& out, std::string_view operation);

// A statement without operands, on its own line.
void AppendBareStatement(std::string& out, std::string_view operation);

// A label in column 1, with its colon, on a line of its own.
void AppendLabelLine(std::string& out, std::string_view label);

// A comment line ("; FM1 Data").
void AppendCommentLine(std::string& out, std::string_view comment);

}  // namespace notefall::smps2asm
