// Reading the SMPS header and channel table into the state before a song's first row.
#pragma once

#include "song/song_file.h"
#include "song/song_state.h"

namespace notefall {

// Checks the header in order, reads the channel table, detects the DAC track and returns the
// state ready for the first row. Throws SongError with the first problem met.
SongState ReadSongHeader(const SongFile& file);

}  // namespace notefall
