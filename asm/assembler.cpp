// Placeholder until the assembler lands.
#include "asm/assembler.h"

namespace notefall::smps2asm {

std::vector<std::uint8_t> AssembleSong(std::string_view, const AssemblyOptions&) {
  throw AssemblyError(1, "not built yet");
}

std::optional<std::int64_t> ParseNumber(std::string_view) { return std::nullopt; }

}  // namespace notefall::smps2asm
