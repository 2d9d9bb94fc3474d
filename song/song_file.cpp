// Reading the song into memory, and the error for reads outside it.
#include "song/song_file.h"

#include "song/input_file.h"
#include "song/song_error.h"
#include "song/song_reader.h"

namespace notefall {

SongFile SongFile::Open(const std::string& path) {
  std::optional<InputFile> file = InputFile::Open(path);
  if (!file) throw SongError::CantOpen(path);
  if (file->Size() > kMaxSize) throw SongError(SongProblem::TooLarge);
  // Read straight into the song's own buffer; one byte of room past the limit tells a file
  // that grew since it was opened.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Size()) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > static_cast<std::size_t>(kMaxSize)) throw SongError(SongProblem::TooLarge);
      bytes.resize(std::min(bytes.size() * 2, static_cast<std::size_t>(kMaxSize) + 1));
    }
    const std::optional<std::size_t> n = file->ReadAt(static_cast<std::int64_t>(filled), std::span(bytes).subspan(filled));
    if (!n) throw SongError::CantOpen(path);
    if (*n == 0) break;
    filled += *n;
  }
  bytes.resize(filled);
  return SongFile(std::move(bytes));
}

void SongReader::ThrowOutside(FilePosition at) { throw SongError(SongProblem::OutsideFile, at); }

}  // namespace notefall
