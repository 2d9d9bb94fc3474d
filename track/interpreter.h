// The track event interpreter: walks one channel's events until a note, a duration or a stop.
#pragma once

#include <cstdint>
#include <limits>

#include "song/song.h"
#include "song/song_state.h"
#include "track/cell.h"

namespace notefall {

// A search that passes more flags than this without reaching a note, a duration or a stop
// is taken as an endless loop.
inline constexpr long kMaxFlagsPerSearch = 1'000'000;

// The events (notes, durations, flags) the tracks have read, and how many they may read: the
// reader that passes the limit stops there, so no row can take more work than its caller allows.
struct WorkMeter {
  std::int64_t events = 0;
  std::int64_t limit = std::numeric_limits<std::int64_t>::max();

  // Counts one event read; throws SongError (TooMuchWork) past the limit.
  void Count() {
    if (++events > limit) TooMuch();
  }

 private:
  [[noreturn]] static void TooMuch();
};

// Reads channel's events from its trackPosition, carries out every flag on the way and returns
// the cell of the event that ends the search, counting every event it reads on `work`. Throws
// SongError for bad track data.
Cell NextEvent(SongState& state, const Song& song, std::uint8_t channel, WorkMeter& work);

}  // namespace notefall
