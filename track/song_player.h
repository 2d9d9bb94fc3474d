// A song being played a row at a time: the one holder of a playing state that changes.
#pragma once

#include "song/song.h"
#include "song/song_state.h"
#include "track/grid.h"

namespace notefall {

// Plays `song` from `start`, the state the header gave. The song is borrowed and must outlive the
// player; its names may still be filled in while it plays.
class SongPlayer {
 public:
  SongPlayer(const Song& song, SongState start) : song_(&song), state_(std::move(start)) {}

  // Builds the next row into out; throws SongError, leaving out as it was.
  void NextRow(GridRow& out) { BuildRow(state_, *song_, out); }
  GridRow NextRow() {
    GridRow row;
    NextRow(row);
    return row;
  }

  const SongState& State() const { return state_; }
  const Song& GetSong() const { return *song_; }
  bool Ended() const { return state_.AllChannelsEnded(); }

 private:
  const Song* song_;
  SongState state_;
};

}  // namespace notefall
