// The song file: its bytes, read once and never changed; SongReader walks them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace notefall {

class SongFile {
 public:
  // No real song comes near this; anything larger is refused before it is read.
  static constexpr std::int64_t kMaxSize = std::int64_t{16} << 20;  // 16 MiB

  SongFile() = default;
  explicit SongFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Reads the file at path; throws SongError with "I can't open file ..." when it cannot be
  // opened or is not a regular file, and with the header prefix when it is too large.
  static SongFile Open(const std::string& path);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace notefall
