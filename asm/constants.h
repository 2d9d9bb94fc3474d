// The symbols every song sees before its first line: the build's settings and the macro set's
// constants for the Sonic 1 driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asm/assembler.h"

namespace notefall::smps2asm {

struct NamedValue {
  std::string name;
  std::int64_t value = 0;
};

// The constants of the macro set: notes, DAC samples, PSG tones, channels, pitch steps.
std::vector<NamedValue> MacroSetConstants();

// The settings a song may test, at the build's values, with `defines` applied over them:
// FixMusicAndSFXDataBugs follows FixBugs unless it is defined itself.
std::vector<NamedValue> BuildSettings(const std::vector<Define>& defines);

}  // namespace notefall::smps2asm
