// Turning name-file bytes into Latin-1 text, and Latin-1 text into UTF-8 for output.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace notefall {

// Valid UTF-8 is decoded (characters beyond Latin-1 become '?', a leading byte-order mark is
// dropped); anything else is taken byte for byte. The result holds one byte per character.
std::string DecodeToLatin1(std::span<const std::uint8_t> bytes);

// Appends Latin-1 text to out as UTF-8; ASCII passes through untouched.
void AppendLatin1AsUtf8(std::string& out, std::string_view latin1);

// The whole file at path, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace notefall
