// The six-character text of a note event: drum names, rests, hi-hats, ties and note names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "song/song_state.h"

namespace notefall {

// Texts shared by the interpreter, the row builder and the window.
inline constexpr std::string_view kDacContinuation = "......";
inline constexpr std::string_view kContinuation = "... ..";

// The cell of a channel whose event still lasts, or which has stopped: the same dots as its stop.
inline std::string_view ContinuationCell(const SongState& state, int channel) {
  return state.IsDacColumn(channel) ? kDacContinuation : kContinuation;
}

// The cell for a note byte (or a bare duration's last note) on a channel; changes nothing.
std::string NoteCellText(const SongState& state, std::uint8_t note, std::uint8_t channel);

}  // namespace notefall
