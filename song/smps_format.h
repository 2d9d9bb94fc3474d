// The SMPS file layout as Notefall reads it: header offsets, entry sizes, event classes, flags.
#pragma once

#include <array>
#include <cstdint>

namespace notefall::smps {

// Header: all multi-byte values big-endian.
// Offsets 0 and 1 hold the voice table pointer, which the program never reads.
inline constexpr std::int64_t kFmCountOffset = 2;       // FM channels, the DAC track included
inline constexpr std::int64_t kPsgCountOffset = 3;
inline constexpr std::int64_t kDividingTimingOffset = 4;
inline constexpr std::int64_t kTempoOffset = 5;
inline constexpr std::int64_t kChannelTableOffset = 6;  // FM entries, then PSG entries

// FM entry: track pointer (2), transposition, volume.
inline constexpr int kFmEntrySize = 4;
// PSG entry: track pointer (2), transposition, volume, one more byte, volume envelope.
inline constexpr int kPsgEntrySize = 6;
// Bytes of an entry after its track pointer that change nothing shown.
inline constexpr int kFmEntryIgnored = 2;
inline constexpr int kPsgEntryIgnored = 3;

inline constexpr int kMaxFmChannels = 7;
inline constexpr int kMaxPsgChannels = 3;

// Event bytes by class.
inline constexpr std::uint8_t kLastDuration = 0x7F;  // $00-$7F: a length in dividing-timing units
inline constexpr std::uint8_t kRest = 0x80;
inline constexpr std::uint8_t kFirstNote = 0x81;     // C in octave 1
inline constexpr std::uint8_t kLastNote = 0xDF;
inline constexpr std::uint8_t kFirstFlag = 0xE0;     // $E0-$FF: coordination flags

// Coordination flags.
enum Flag : std::uint8_t {
  kPan = 0xE0,
  kReturn = 0xE3,
  kEndOfSong = 0xE4,
  kChannelDividing = 0xE5,
  kTie = 0xE7,
  kTempo = 0xEA,
  kSongDividing = 0xEB,
  kVoice = 0xEF,
  kStop = 0xF2,
  kNoise = 0xF3,
  kEnvelope = 0xF5,
  kJump = 0xF6,
  kLoop = 0xF7,
  kCall = 0xF8,
};

// What the interpreter needs to know of every flag before its effect: how many parameter bytes
// follow it, and whether the program handles it at all.
struct FlagInfo {
  std::uint8_t parameters;
  bool supported;
};
inline constexpr std::array<FlagInfo, 32> kFlags = {{
    {1, true},   // $E0 pan
    {1, true},   // $E1 detune: no effect on the grid
    {1, true},   // $E2 communication byte: no effect on the grid
    {0, true},   // $E3 return from a call
    {0, true},   // $E4 end of the song: every channel stops
    {1, true},   // $E5 dividing timing of this channel
    {1, true},   // $E6 volume change: no effect on the grid
    {0, true},   // $E7 tie the next note to the last one
    {1, true},   // $E8 note time-out: no effect on the grid
    {1, true},   // $E9 transposition change: no effect on the grid
    {1, true},   // $EA tempo
    {1, true},   // $EB dividing timing of every channel
    {1, true},   // $EC PSG volume change: no effect on the grid
    {0, false},  // $ED
    {0, false},  // $EE
    {1, true},   // $EF FM voice
    {4, true},   // $F0 modulation settings: no effect on the grid
    {0, true},   // $F1 modulation on: no effect on the grid
    {0, true},   // $F2 stop this channel
    {1, true},   // $F3 PSG noise: this channel becomes the noise channel
    {0, true},   // $F4 modulation off: no effect on the grid
    {1, true},   // $F5 PSG volume envelope
    {2, true},   // $F6 jump
    {4, true},   // $F7 loop: slot, count, pointer
    {2, true},   // $F8 call
    {0, true},   // $F9 accepted without parameters: no effect on the grid
    {0, false},  // $FA
    {0, false},  // $FB
    {0, false},  // $FC
    {0, false},  // $FD
    {0, false},  // $FE
    {0, false},  // $FF
}};

inline constexpr const FlagInfo& InfoOf(std::uint8_t flag) { return kFlags[flag - kFirstFlag]; }

// Loop slots per channel ($F7's first parameter is 0, 1 or 2).
inline constexpr int kLoopSlots = 3;

}  // namespace notefall::smps
