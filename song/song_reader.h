// SongReader: a read position in a SongFile whose every read is checked against the file's end.
#pragma once

#include <cstdint>

#include "song/song_file.h"

namespace notefall {

// Every read outside the file throws SongError (OutsideFile, at the position), so no
// malformed pointer can reach memory that is not the song's. A small value: copy it freely.
class SongReader {
 public:
  SongReader(const SongFile& file, FilePosition at)
      : data_(file.Bytes().data()), size_(file.Size()), position_(at) {}

  FilePosition Position() const { return position_; }
  void MoveTo(FilePosition at) { position_ = at; }

  // Fails unless the `count` bytes from the position lie inside the file.
  void Require(int count) const {
    if (position_ < 0 || position_ + count > size_) ThrowOutside(position_);
  }
  // The byte at the position; the position moves past it.
  std::uint8_t Byte() {
    Require(1);
    return data_[position_++];
  }
  // A big-endian 16-bit value.
  std::uint16_t Word() {
    Require(2);
    const auto value = static_cast<std::uint16_t>(data_[position_] << 8 | data_[position_ + 1]);
    position_ += 2;
    return value;
  }
  // Moves past `count` bytes that are read for nothing; they must still be in the file.
  void Skip(int count) {
    Require(count);
    position_ += count;
  }

 private:
  [[noreturn]] static void ThrowOutside(FilePosition at);

  const std::uint8_t* data_;
  std::int64_t size_;
  FilePosition position_;
};

}  // namespace notefall
