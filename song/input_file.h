// Files from outside, opened for reading only when they are regular files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace notefall {

// A regular file open for reading. A named pipe, a device or a folder is refused at once: it is
// opened without waiting for a writer, and looked at before a byte is read.
class InputFile {
 public:
  // Nothing when the path cannot be opened or is not a regular file.
  static std::optional<InputFile> Open(const std::string& path);

  InputFile(InputFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // The size when the file was opened.
  std::int64_t Size() const { return size_; }
  // Reads up to buffer.size() bytes at offset; 0 at the end of the file, nothing on a read error.
  std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const;
  // Where the next bytes the file really holds start, at or after offset: a sparse file's holes
  // read as zeros without being stored, and a reader may take them as such without reading.
  // The size when the rest is a hole; offset itself when the system cannot tell.
  std::int64_t NextData(std::int64_t offset) const;
  // Where the next hole starts, at or after offset: the end of the bytes the file holds there. The
  // size when there is no hole before the end; the largest offset when the system cannot tell.
  std::int64_t NextHole(std::int64_t offset) const;

 private:
  InputFile(int fd, std::int64_t size) : fd_(fd), size_(size) {}

  int fd_;
  std::int64_t size_;
};

}  // namespace notefall
