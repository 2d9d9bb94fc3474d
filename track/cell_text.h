// The cell of a note event (drum names, rests, hi-hats, ties, note names), and of held channels.
#pragma once

#include <cstdint>
#include <string_view>

#include "song/song.h"
#include "song/song_state.h"
#include "track/cell.h"

namespace notefall {

// Texts shared by the interpreter, the row builder and the window.
inline constexpr std::string_view kDacContinuation = "......";
inline constexpr std::string_view kContinuation = "... ..";

// The cell of a channel whose event still lasts (Held), has stopped in this row (Stopped) or
// earlier (Ended): dots, as many as the channel's column holds. `kind` is one of those three.
Cell ContinuationCell(const SongState& state, int channel, CellKind kind);

// The cell for a note byte (or a bare duration's last note) on a channel; changes nothing.
Cell NoteCellText(const SongState& state, const SongNames& names, std::uint8_t note, std::uint8_t channel);

}  // namespace notefall
