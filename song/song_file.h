// The song file, read once and whole into memory, with a bounds-checked read position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace notefall {

// Every read outside [0, size) throws SongError with the "points outside the file" message,
// so no malformed pointer can reach memory that is not the song's.
class SongFile {
 public:
  SongFile() = default;
  explicit SongFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Reads the whole file at path; throws SongError("I can't open file ...") when it cannot.
  static SongFile Open(const std::string& path);

  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t Position() const { return position_; }
  void Seek(std::int64_t position) { position_ = position; }

  // The byte at the read position; the position moves past it.
  std::uint8_t ReadByte() {
    if (position_ < 0 || position_ >= Size()) ThrowOutside();
    return bytes_[static_cast<std::size_t>(position_++)];
  }
  // The byte at an absolute offset; the read position is left alone.
  std::uint8_t ByteAt(std::int64_t offset) const {
    if (offset < 0 || offset >= Size()) ThrowOutside();
    return bytes_[static_cast<std::size_t>(offset)];
  }

 private:
  [[noreturn]] static void ThrowOutside();

  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace notefall
