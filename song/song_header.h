// Reading the SMPS header and channel table into a fresh SongState, and the column header text.
#pragma once

#include <string>

#include "song/song_file.h"
#include "song/song_state.h"

namespace notefall {

// Checks the header in order, reads the channel table, detects the DAC track and returns the
// state ready for the first row. Throws SongError with the first problem met.
SongState ReadSongHeader(const SongFile& file);

// The 62-character column header: one label per channel laid over the "Unused" template.
std::string ColumnHeaderText(const SongState& state);

}  // namespace notefall
