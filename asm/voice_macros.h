// An FM voice's 25 bytes as the thirteen smpsVc* macros that write them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace notefall::smps2asm {

// Appends the smpsVc* statements that write exactly `voice` in a song declared
// `smpsHeaderStartSong 1`, smpsVcTotalLevel last. There, smpsVcTotalLevel sets the top bit of
// the total level of every operator the algorithm makes a carrier; a voice with such a total
// level below $80 has no macro form, and the result is false with nothing appended.
bool AppendVoiceMacros(std::string& out, std::span<const std::uint8_t, 25> voice);

}  // namespace notefall::smps2asm
