// The SMPS2ASM macro set for the Sonic 1 driver, as data: one entry per macro a song may use.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace notefall::smps2asm {

// A macro of the set. Its body is written in the assembler's own language and expanded like a
// song's own macro, so its arguments are text pasted into its expressions, exactly as the build
// assembles them (`smpsPan panLeft,$01|$02` is `panLeft+$01|$02`).
struct BuiltinMacro {
  std::string_view name = {};
  std::string_view alias = {};       // the same macro under an older name; empty when none
  std::string_view parameters = {};  // separated by commas
  std::string_view body = {};        // lines separated by newlines
  int flag = -1;                // the coordination flag it writes first ($E0-$FF), -1 for none
  bool forDriver1 = true;       // false: defined by the set but refused for the Sonic 1 driver
  bool soundEffect = false;     // only a sound effect's header uses it
};

std::span<const BuiltinMacro> BuiltinMacros();

// A function of the set: its arguments are values, bound to the parameters' names.
struct BuiltinFunction {
  std::string_view name;
  std::string_view parameters;
  std::string_view expression;
};

std::span<const BuiltinFunction> BuiltinFunctions();

// The macro that writes coordination flag `flag` ($E0-$FF), by its current name (never an old
// alias such as smpsAlterNote); empty for a byte no macro writes. $E7 is the constant
// smpsNoAttack, written inside dc.b.
std::string_view FlagMacroName(std::uint8_t flag);

}  // namespace notefall::smps2asm
