// How long a song lasts, or how long its intro and one pass of its loop last, exact to the tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "song/song_state.h"
#include "song/song.h"
#include "track/song_player.h"

namespace notefall {

// Rows looked at before a song that neither ends nor repeats is given up on.
inline constexpr long kMaxMeasuredRows = 1'000'000;

// Rows counted by the tempo byte in force when each was built: all a span of rows needs for
// its exact duration.
using RowsPerTempo = std::array<std::uint64_t, 256>;

// The duration of those rows in milliseconds, rounded half up from the exact sum: a row at
// tempo t lasts t / (t − 1) sixtieths of a second, tempo 0 counting as 256.
std::int64_t Milliseconds(const RowsPerTempo& rows);

// A run of consecutive rows and how long it lasts.
struct RowSpan {
  long ticks = 0;
  std::int64_t milliseconds = 0;
};

struct SongLength {
  enum class Kind {
    Ends,    // `length` holds rows 1 to the row in which every channel has stopped
    Loops,   // `length` holds the intro, rows 1 to j; `loop` one pass, rows j + 1 to k
    NoLoop,  // neither happened within `limit` rows
  };
  Kind kind = Kind::NoLoop;
  RowSpan length;
  RowSpan loop;
  long limit = kMaxMeasuredRows;
};

// Plays a song from `start` (the state its header gave) on copies of that state and finds where
// it ends, or the first row k whose state equals the state after an earlier row j. Each copy may
// read as much as `work` allows. Throws SongError when a row within the first `limit` rows cannot
// be built.
SongLength MeasureSong(const Song& song, const SongState& start, long limit = kMaxMeasuredRows,
                       WorkLimit work = kWorkLimit);

// The answer as notefall-dump --info prints it, one or two lines, each ending in a line feed.
std::string SongLengthText(const SongLength& length);

}  // namespace notefall
