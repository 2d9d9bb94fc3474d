// What every fuzz target checks on one input, shared by the fuzz programs and the corpus tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace notefall::fuzz {

// Rows built for a song that loads: enough for every flag to be met and its effect seen in later
// rows, few enough that the fuzzer tries thousands of songs a second.
inline constexpr int kSongRows = 128;
// Rows --info's measuring looks at; its answer is checked by replaying them.
inline constexpr long kMeasuredRows = 24;

// Each check returns an empty text when the input was handled as it must be, or else what went
// wrong. A crash, a hang or a sanitizer report is left to the caller's harness to notice.

// The song file: header, drum names picked by the unused voice-table byte, kSongRows rows, and
// --info's answer over kMeasuredRows rows.
std::string CheckSong(std::span<const std::uint8_t> bytes);
// A drums.txt file.
std::string CheckDrums(std::span<const std::uint8_t> bytes);
// A song text file, and the same bytes taken as a song path for the text file's name.
std::string CheckSongText(std::span<const std::uint8_t> bytes);
// SMPS2ASM source: assembled to a song's bytes, or one error on a line the source has.
std::string CheckSource(std::span<const std::uint8_t> bytes);
// A song file again: when it loads, the source --asm writes of it assembles back to its bytes.
std::string CheckRoundTrip(std::span<const std::uint8_t> bytes);

struct Target {
  std::string_view name;  // also the folder name under corpus/ and crashes/
  std::string (*check)(std::span<const std::uint8_t>);
};

inline constexpr Target kTargets[] = {
    {"song", &CheckSong},
    {"drums", &CheckDrums},
    {"song_text", &CheckSongText},
    {"source", &CheckSource},
    {"round_trip", &CheckRoundTrip},
};

}  // namespace notefall::fuzz
