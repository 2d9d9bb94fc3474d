// The song file: its bytes, read once and never changed; SongReader walks them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace notefall {

// A place in a song file, in bytes from its start. Held wider than the 16 bits of the file's
// pointers, so that data at offsets 32,767 and above plays like any other; a jump may still lead
// below 0, which reads then refuse.
using FilePosition = std::int64_t;

class SongFile {
 public:
  // No real song comes near this; anything larger is refused before it is read.
  static constexpr std::int64_t kMaxSize = std::int64_t{16} << 20;  // 16 MiB

  SongFile() = default;
  explicit SongFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Reads the file at path; throws SongError (CantOpen) when it cannot be opened or is not a
  // regular file, and (TooLarge) when it is larger than kMaxSize.
  static SongFile Open(const std::string& path);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace notefall
