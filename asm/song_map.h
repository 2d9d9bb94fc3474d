// What each byte of a song is: an event some track reaches, part of a voice, or plain data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "asm/header_layout.h"

namespace notefall::smps2asm {

enum class Part : std::uint8_t {
  kData,    // nothing reaches it as code or as a voice: written as a plain byte
  kEvent,   // first byte of a note, duration or coordination flag that a track reaches
  kVoice,   // first byte of a voice of the voice table
  kInside,  // a later byte of a flag, of a voice, or a byte of the header's macros
};

struct Cell {
  Part part = Part::kData;
  std::uint8_t length = 1;   // bytes of the statement that starts here (kEvent, kVoice)
  std::uint16_t owner = 0;   // kEvent: index of the channel whose track reached it first
};

// A pointer of a reached jump, loop or call flag.
struct FlagPointer {
  std::size_t flagAt = 0;
  std::int64_t target = 0;  // may lie outside the song
};

struct SongMap {
  std::vector<Cell> cells;  // one per byte of the song
  std::vector<FlagPointer> pointers;
};

// Follows every track as the driver would, in header order, then takes whole voices from the
// voice table on as long as no event lies in their way. The first reading of a byte wins: a
// track or a pointer that meets bytes already taken, mid-statement, stops there.
SongMap MapSong(std::span<const std::uint8_t> song, const HeaderLayout& header);

// Offset of the pointer inside a jump, loop or call flag's bytes; 0 for any other flag.
std::size_t FlagPointerOffset(std::uint8_t flag);

// Where a flag pointer leads: it counts from the pointer's second byte.
std::int64_t PointerTarget(std::span<const std::uint8_t> song, std::size_t pointerAt);

// The size of a voice in the voice table.
inline constexpr std::size_t kVoiceSize = 25;

}  // namespace notefall::smps2asm
