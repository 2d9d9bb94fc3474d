// A song being played a row at a time: the one holder of a playing state that changes.
#pragma once

#include <cstdint>
#include <optional>

#include "song/song.h"
#include "song/song_state.h"
#include "track/grid.h"

namespace notefall {

// How much reading a song may take for the rows it plays: at most `allowance` events plus
// `perRow` events a row built, counted from the first row. A real song reads a handful of events
// a tick; one whose loops read hundreds of thousands of flags before each note would keep a
// program that builds rows as fast as it can busy for hours.
struct WorkLimit {
  std::int64_t allowance;
  std::int64_t perRow;
};
// The limit of the programs that build rows as fast as they can (the dump and --info): the
// window builds at most 64 rows a second, so there a song that reads much only plays slowly.
inline constexpr WorkLimit kWorkLimit{10'000'000, 32};

// Plays `song` from `start`, the state the header gave. The song is borrowed and must outlive the
// player; its names may still be filled in while it plays.
class SongPlayer {
 public:
  SongPlayer(const Song& song, SongState start, std::optional<WorkLimit> limit = std::nullopt)
      : song_(&song), state_(std::move(start)), limit_(limit) {}

  // Builds the next row into out. Throws SongError, leaving out as it was: from the interpreter,
  // and (TooMuchWork) as soon as the events read pass the limit.
  void NextRow(GridRow& out);
  GridRow NextRow() {
    GridRow row;
    NextRow(row);
    return row;
  }

  const SongState& State() const { return state_; }
  const Song& GetSong() const { return *song_; }
  bool Ended() const { return state_.AllChannelsEnded(); }
  // Rows built and events read so far.
  std::int64_t Rows() const { return rows_; }
  std::int64_t Events() const { return work_.events; }

 private:
  const Song* song_;
  SongState state_;
  std::optional<WorkLimit> limit_;
  std::int64_t rows_ = 0;
  WorkMeter work_;
};

}  // namespace notefall
