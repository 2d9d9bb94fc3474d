// The bounds that keep a hostile source from hanging the program or taking all its memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "song/song_file.h"

namespace notefall::smps2asm {

// A source, and the song it makes, are held to the size of the largest song file read.
inline constexpr std::size_t kMaxSourceBytes = static_cast<std::size_t>(SongFile::kMaxSize);
inline constexpr std::size_t kMaxOutputBytes = static_cast<std::size_t>(SongFile::kMaxSize);
// Real songs need two passes (their header points forward); a few more settle sizes that depend
// on later labels.
inline constexpr int kMaxPasses = 8;
// Macros calling macros: the song macros nest three deep at most.
inline constexpr int kMaxMacroDepth = 64;
// Lines produced by macro expansion are bounded by AssemblyOptions::maxExpandedLines, their
// characters by this many for each line allowed, and one line by its own bound.
inline constexpr std::size_t kMaxExpandedCharsPerLine = 16;
inline constexpr std::size_t kMaxExpandedLineChars = std::size_t{1} << 20;
// Open `if` and `switch` blocks at once.
inline constexpr std::size_t kMaxConditionalDepth = 256;
// Symbols of all kinds, the built-in constants included.
inline constexpr std::size_t kMaxSymbols = std::size_t{1} << 20;

}  // namespace notefall::smps2asm
