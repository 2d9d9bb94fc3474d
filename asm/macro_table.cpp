// The macro table. (Only the flag names so far; the assembler's entries join them.)
#include "asm/macro_table.h"

#include <array>

namespace notefall::smps2asm {

namespace {

constexpr std::array<std::string_view, 32> kFlagMacros = {
    "smpsPan",          // $E0
    "smpsDetune",       // $E1
    "smpsNop",          // $E2
    "smpsReturn",       // $E3
    "smpsFade",         // $E4
    "smpsChanTempoDiv", // $E5
    "smpsAlterVol",     // $E6
    "smpsNoAttack",     // $E7
    "smpsNoteFill",     // $E8
    "smpsChangeTransposition",  // $E9
    "smpsSetTempoMod",  // $EA
    "smpsSetTempoDiv",  // $EB
    "smpsPSGAlterVol",  // $EC
    "smpsClearPush",    // $ED
    "smpsStopSpecial",  // $EE
    "smpsFMvoice",      // $EF
    "smpsModSet",       // $F0
    "smpsModOn",        // $F1
    "smpsStop",         // $F2
    "smpsPSGform",      // $F3
    "smpsModOff",       // $F4
    "smpsPSGvoice",     // $F5
    "smpsJump",         // $F6
    "smpsLoop",         // $F7
    "smpsCall",         // $F8
    "smpsMaxRelRate",   // $F9
    "", "", "", "", "", "",  // $FA-$FF
};

}  // namespace

std::string_view FlagMacroName(std::uint8_t flag) {
  return flag >= 0xE0 ? kFlagMacros[flag - 0xE0] : std::string_view();
}

}  // namespace notefall::smps2asm
