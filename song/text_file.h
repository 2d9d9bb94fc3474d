// Reading a name file a block at a time, and turning its bytes into the text the program shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "song/input_file.h"
#include "song/utf16_text.h"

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

// The text of a name file, from memory or from a regular file a block at a time, so that a
// reader takes only as much of the file as it uses. A file that opens with a UTF-16 byte-order
// mark is handed out as UTF-8; any other as its bytes. Everything passed over is checked as UTF-8.
class TextSource {
 public:
  // The most bytes read from one file: a name file that is legal is far smaller (the largest
  // song text file, a title and 255 voice names of 255 characters in UTF-16 with their quotes and
  // line ends, takes about 257 KiB), and whatever lies beyond is taken as absent, as if the file
  // ended there. The zeros of a hole are not read, so they do not count.
  static constexpr std::int64_t kMaxBytesRead = 1 << 20;
  // Bytes are read, and the zeros of a hole handed out, at most this many at a time; a reader
  // keeps far fewer of one value.
  static constexpr std::size_t kBlockSize = 1 << 20;

  explicit TextSource(std::string_view bytes);
  explicit TextSource(InputFile& file) : file_(&file) {}
  TextSource(const TextSource&) = delete;
  TextSource& operator=(const TextSource&) = delete;

  // The text from the position up to the end of the block in hand; empty at the end of the file
  // or after a read error.
  std::string_view Peek();
  void Advance(std::size_t count);
  // The next byte, or nothing at the end.
  std::optional<char> Next();
  bool AtEnd() { return Peek().empty(); }
  // For a reader that has just passed the whole block in hand without finding what it looks for:
  // when that block was zeros of a hole, passes the rest of the hole too, unread. A hole holds
  // nothing but more zeros, and a block of them is more than a reader keeps of one value.
  void PassRestOfHole();

  bool ReadFailed() const { return failed_; }
  // Whether everything passed over so far was UTF-8.
  bool Utf8() const { return check_.Valid(); }
  // Bytes read from the file so far; the zeros of its holes are taken as such, never read.
  std::int64_t BytesRead() const { return bytesRead_; }

 private:
  // The next piece of the file as it lies: bytes read, or the length of a hole; `end` when the
  // file, or what may be read of it, is over.
  struct Piece {
    std::string_view bytes;
    std::int64_t hole = 0;
    bool end = false;
  };
  Piece NextPiece();
  bool Refill();

  InputFile* file_ = nullptr;
  std::string_view memory_;  // the bytes not yet handed out, when reading from memory
  std::int64_t offset_ = 0;  // of the next piece in the file
  std::int64_t bytesRead_ = 0;
  std::vector<std::uint8_t> buffer_;
  bool started_ = false;  // the first piece has been looked at for a byte-order mark
  bool ended_ = false;
  std::optional<Utf16Decoder> utf16_;
  std::string decoded_;  // UTF-16 text decoded to UTF-8
  std::string_view block_;
  bool blockIsHole_ = false;       // the block in hand is zeros of a hole
  std::int64_t holeZerosLeft_ = 0;  // zeros of the hole after the block in hand
  Utf8Check check_;
  bool failed_ = false;
};

// Where in text the first of the given characters stands, or npos.
std::size_t FindAny(std::string_view text, std::string_view characters);

// Control characters, C0 and DEL: shown as "?" wherever the program shows text from outside
// (names, and the paths the dump echoes), so that none can move a cursor or restyle a terminal.
bool IsControlCharacter(std::uint32_t code);
// Text with each control character shown as "?"; every other byte is kept as it is.
std::string ControlsAsQuestionMarks(std::string_view text);

// Blank text within a line, wherever the program trims it (around a name file's field, around the
// window's argument): a space, a tab, a vertical tab or a form feed. Line breaks part a name
// file's fields; the window's argument, a line of its own, trims them too.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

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
