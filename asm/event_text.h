// The source text of one event a track reaches: a value inside dc.b, or a flag's macro.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace notefall::smps2asm {

// Whether the event starting with `first` is a value of a dc.b line (a note, a rest, a duration,
// smpsNoAttack, a flag no macro writes) rather than a statement of its own.
bool InDataLine(std::uint8_t first);

// A dc.b value: nC4, nRst, $0C, smpsNoAttack; on the DAC track a note is its sample's name
// (dKick) or, without one, its number.
void AppendEventValue(std::string& out, std::uint8_t event, bool dacTrack);

// The macro statement of a flag with its parameters (`event`: the flag byte and all its
// parameters), ending the line; `pointer` is the text of a jump, loop or call's target.
void AppendFlagStatement(std::string& out, std::span<const std::uint8_t> event, std::string_view pointer);

}  // namespace notefall::smps2asm
