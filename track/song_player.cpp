// Building rows while counting what they cost.
#include "track/song_player.h"

namespace notefall {

void SongPlayer::NextRow(GridRow& out) {
  // The row being built may read up to its own share; the allowance covers the first rows.
  if (limit_) work_.limit = limit_->allowance + limit_->perRow * (rows_ + 1);
  BuildRow(state_, *song_, out, work_);
  ++rows_;
}

}  // namespace notefall
