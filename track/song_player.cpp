// Building rows while counting what they cost.
#include "track/song_player.h"

#include "song/song_error.h"

namespace notefall {

void SongPlayer::NextRow(GridRow& out) {
  if (!limit_) {
    events_ += BuildRow(state_, *song_, out);
    ++rows_;
    return;
  }
  GridRow row;
  events_ += BuildRow(state_, *song_, row);
  ++rows_;
  if (events_ > limit_->allowance + limit_->perRow * rows_) throw SongError(SongProblem::TooMuchWork);
  out = row;
}

}  // namespace notefall
