// Reading a name file a block at a time, and turning its bytes into the text the program shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "song/input_file.h"

namespace notefall {

// Whether bytes form valid UTF-8, told a block at a time: overlong forms, surrogates and values
// past U+10FFFF are not valid.
class Utf8Check {
 public:
  void Feed(std::string_view bytes);
  // Valid so far, with no character left unfinished.
  bool Valid() const { return valid_ && pending_ == 0; }

 private:
  bool valid_ = true;
  int pending_ = 0;         // continuation bytes still to come
  std::uint32_t code_ = 0;  // the character so far
  std::uint32_t min_ = 0;   // its smallest value in this many bytes
};

// The bytes of a name file, from memory or from a regular file a block at a time, so that a
// reader takes only as much of the file as it uses. Everything passed over is checked as UTF-8.
class TextSource {
 public:
  explicit TextSource(std::string_view bytes) : block_(bytes) {}
  explicit TextSource(InputFile& file) : file_(&file) {}

  // The bytes from the position up to the end of the block in hand; empty at the end of the
  // file or after a read error.
  std::string_view Peek();
  void Advance(std::size_t count);
  // The next byte, or nothing at the end.
  std::optional<char> Next();
  bool AtEnd() { return Peek().empty(); }

  bool ReadFailed() const { return failed_; }
  // Whether everything passed over so far was UTF-8.
  bool Utf8() const { return check_.Valid(); }

 private:
  bool Refill();

  InputFile* file_ = nullptr;
  std::int64_t offset_ = 0;  // of the next block in the file
  std::vector<std::uint8_t> buffer_;
  std::string_view block_;
  Utf8Check check_;
  bool failed_ = false;
};

// Where in text the first of the given characters stands, or npos.
std::size_t FindAny(std::string_view text, std::string_view characters);

// A name as the program keeps it, from the raw bytes of a name file that was UTF-8 throughout
// (utf8) or was read byte for byte: at most maxChars characters; C0 control characters and DEL
// become "?". Latin-1 keeps one byte per character, and a character beyond Latin-1 becomes "?";
// Utf8Name keeps every character as UTF-8.
std::string Latin1Name(std::string_view raw, bool utf8, std::size_t maxChars);
std::string Utf8Name(std::string_view raw, bool utf8, std::size_t maxChars);

// The UTF-8 byte-order mark that some editors write at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Appends Latin-1 text to out as UTF-8; ASCII passes through untouched.
void AppendLatin1AsUtf8(std::string& out, std::string_view latin1);

}  // namespace notefall
