// The public face of the assembler.
#include "asm/assembler.h"

#include "asm/engine.h"

namespace notefall::smps2asm {

// The flag passed to Engine is the only difference from AssembleBytes; each call builds its own
// Engine, so nothing carries over between calls.
std::vector<std::uint8_t> AssembleSong(std::string_view source, const AssemblyOptions& options) {
  return Engine(options, true).Assemble(source);
}

std::vector<std::uint8_t> AssembleBytes(std::string_view source, const AssemblyOptions& options) {
  return Engine(options, false).Assemble(source);
}

}  // namespace notefall::smps2asm
