// The Sonic 1 driver's constant names that a song's source writes in place of numbers: the ones
// the assembler defines and the ones --asm writes.
#pragma once

#include <cstdint>
#include <string_view>

namespace notefall::smps2asm {

// nRst for $80, nC0 ($81) to nBb7 ($DF); empty for any other byte.
std::string_view NoteName(std::uint8_t note);

// The DAC sample a note byte of the DAC track plays, by name (dKick for $81); empty for a byte
// the driver's samples give no name.
std::string_view DacSampleName(std::uint8_t note);

// fTone_01 to fTone_09 for PSG volume envelopes 1 to 9; empty for any other value.
std::string_view PsgToneName(std::uint8_t envelope);

// The speakers part of a pan byte (its top two bits) by name: panNone, panRight, panLeft,
// panCentre.
std::string_view PanName(std::uint8_t pan);

}  // namespace notefall::smps2asm
