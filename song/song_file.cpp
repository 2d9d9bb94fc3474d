// Reading the song into memory, and the error for reads outside it.
#include "song/song_file.h"

#include "song/messages.h"
#include "song/song_reader.h"
#include "song/text_file.h"

namespace notefall {

SongFile SongFile::Open(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) throw SongError(messages::CantOpen(path));
  return SongFile(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

void SongReader::ThrowOutside() { throw SongError(messages::Prefixed(messages::kOutsideFile)); }

}  // namespace notefall
