// Taking the name files' results into a song's names.
#include "song/song.h"

#include "song/name_files.h"

namespace notefall {

void SongNames::TakeDrums(DrumNames&& drums) {
  drumNames = std::move(drums.names);
  drumNameMax = drums.maxNote;
}

void SongNames::TakeSongText(SongText&& text) {
  title = std::move(text.title);
  voiceNames = std::move(text.voiceNames);
  voiceNameMax = text.voiceNameMax;
}

}  // namespace notefall
