// Placeholder until the disassembler lands.
#include "asm/disassembler.h"

namespace notefall::smps2asm {

std::string LabelPrefix(std::string_view fileName) { return std::string(fileName); }

std::string DisassembleSong(std::span<const std::uint8_t>, std::string_view) { return {}; }

}  // namespace notefall::smps2asm
