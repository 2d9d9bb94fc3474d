// The SMPS2ASM macro set for the Sonic 1 driver, as data: one entry per macro a song may use.
#pragma once

#include <cstdint>
#include <string_view>

namespace notefall::smps2asm {

// The macro that writes coordination flag `flag` ($E0-$FF), by its current name (never an old
// alias such as smpsAlterNote); empty for a byte no macro writes. $E7 is the constant
// smpsNoAttack, written inside dc.b.
std::string_view FlagMacroName(std::uint8_t flag);

}  // namespace notefall::smps2asm
