// Every message text the program can end with, kept in one place so tests and fuzzers can list them.
#pragma once

#include <cstdint>
#include <string>

#include "song/song_error.h"

namespace notefall::messages {

// Header and channel table.
inline constexpr const char* kTooManyFm = "too many FM channels.";
inline constexpr const char* kTooManyPsg = "too many PSG channels.";
inline constexpr const char* kTempoOne = "the tempo can't be 1.";
inline constexpr const char* kNoFmChannels = "the song has no FM channels.";
inline constexpr const char* kSixFmPlusPcm = "you can't have 6 FM channels + PCM.";

// Track data.
inline constexpr const char* kOutsideFile = "the song data points outside the file.";
inline constexpr const char* kNestedLoops = "you can't nest $F7 commands more than 3 times.";
inline constexpr const char* kNestedCalls = "you can't nest $F8 commands more than 2 times.";
inline constexpr const char* kReturnWithoutCall = "a $E3 return has no $F8 call to return to.";
inline constexpr const char* kEndlessFlags = "the track loops without ever reaching a note.";

// Start-up and the name files; these have no prefix.
inline constexpr const char* kDropFile = "Please drop an SMPS file over this program's icon!";
inline constexpr const char* kTooManyDrums = "There are too many drum names in your drums.txt file!";
inline constexpr const char* kDrumsMissing =
    "I couldn't find the drums.txt file, do you want to proceed anyway?";
inline constexpr const char* kUnknownTitle = "Unknown song title";

// notefall-dump, when standard output refuses its answer.
inline constexpr const char* kCantWriteOutput = "I can't write to standard output!";

// kErrorPrefix followed by the reason.
inline std::string Prefixed(const char* reason) { return std::string(kErrorPrefix) + reason; }

// "I can't open file <path> for some reason!"
inline std::string CantOpen(const std::string& path) {
  return "I can't open file " + path + " for some reason!";
}

// The two-line message for a flag byte the program does not handle.
std::string UnsupportedFlag(std::uint8_t flag);

}  // namespace notefall::messages
