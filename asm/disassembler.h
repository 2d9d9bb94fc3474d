// Writing a song's bytes as SMPS2ASM source that assembles back to exactly the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace notefall::smps2asm {

// The label prefix a song's file name gives: "Mus81 - GHZ.bin" gives "Mus81_GHZ".
std::string LabelPrefix(std::string_view fileName);

// The source of a song: header macros, the tracks in header order, then the voices. Any bytes
// give source that assembles back to them, whatever the tracks hold.
std::string DisassembleSong(std::span<const std::uint8_t> song, std::string_view labelPrefix);

}  // namespace notefall::smps2asm
