// A source song is assembled in memory; everything after that is the same as for a binary.
#include "asm/song_source.h"

#include "song/song_error.h"

namespace notefall::smps2asm {

// Compares only the last four characters with ".asm", folding ASCII capitals to lower case, so
// "Song.ASM" and "x.AsM" count as source, while a name shorter than four characters never does.
bool IsSourcePath(std::string_view path) {
  constexpr std::string_view kExtension = ".asm";
  if (path.size() < kExtension.size()) return false;
  const std::string_view end = path.substr(path.size() - kExtension.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
    if (c != kExtension[i]) return false;
  }
  return true;
}

// A binary's file comes back unchanged. A source's bytes are read as text and assembled, and an
// AssemblyError becomes a SongError that carries the path exactly as the caller gave it.
SongFile SongFromFile(const std::string& path, SongFile file, const AssemblyOptions& options) {
  if (!IsSourcePath(path)) return file;
  const auto bytes = file.Bytes();
  const std::string_view source(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  try {
    return SongFile(AssembleSong(source, options));
  } catch (const AssemblyError& error) {
    throw SongError::Source(path, error.Line(), error.Reason());
  }
}

SongFile OpenSongFile(const std::string& path, const AssemblyOptions& options) {
  return SongFromFile(path, SongFile::Open(path), options);
}

}  // namespace notefall::smps2asm
