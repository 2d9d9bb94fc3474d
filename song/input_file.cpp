// Opening without blocking, checking the kind of file, and reading through interruptions.
#include "song/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace notefall {

std::optional<InputFile> InputFile::Open(const std::string& path) {
  // O_NONBLOCK: opening a named pipe would otherwise wait for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // A regular file never blocks; blocking reads spare us EAGAIN handling.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return InputFile(fd, static_cast<std::int64_t>(info.st_size));
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> InputFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const {
  for (;;) {
    const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return std::nullopt;
  }
}

std::int64_t InputFile::NextData(std::int64_t offset) const {
  const off_t next = ::lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
  if (next >= 0) return std::max<std::int64_t>(next, offset);
  return errno == ENXIO ? std::max(size_, offset) : offset;  // ENXIO: nothing but a hole to the end
}

std::int64_t InputFile::NextHole(std::int64_t offset) const {
  const off_t next = ::lseek(fd_, static_cast<off_t>(offset), SEEK_HOLE);
  if (next >= 0) return std::max<std::int64_t>(next, offset);
  // ENXIO: offset lies at or past the end. A file system or a kernel file without holes (a
  // /proc file) says nothing, and so may hold bytes anywhere.
  return errno == ENXIO ? offset : std::numeric_limits<std::int64_t>::max();
}

}  // namespace notefall
