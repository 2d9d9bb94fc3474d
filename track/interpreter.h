// The track event interpreter: walks one channel's events until a note, a duration or a stop.
#pragma once

#include <cstdint>

#include "song/song.h"
#include "song/song_state.h"
#include "track/cell.h"

namespace notefall {

// A search that passes more flags than this without reaching a note, a duration or a stop
// is taken as an endless loop.
inline constexpr long kMaxFlagsPerSearch = 1'000'000;

// Reads channel's events from its trackPosition, carries out every flag on the way and returns
// the cell of the event that ends the search; adds the number of events it read (notes,
// durations and flags) to `events`. Throws SongError for bad track data.
Cell NextEvent(SongState& state, const Song& song, std::uint8_t channel, std::int64_t& events);

}  // namespace notefall
