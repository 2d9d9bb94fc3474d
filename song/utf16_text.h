// UTF-16 text, as Windows editors save "Unicode" files, turned into UTF-8 a block at a time.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notefall {

enum class ByteOrder { LittleEndian, BigEndian };

// The byte order that a UTF-16 byte-order mark at the start of bytes announces (FF FE little-
// endian, FE FF big-endian); nothing when bytes do not start with one.
std::optional<ByteOrder> Utf16Mark(std::string_view start);

// Decodes UTF-16 of one byte order into UTF-8 with the system's iconv. A surrogate without its
// partner, and an odd byte left at the end, become U+FFFD, the replacement character; the mark
// itself becomes U+FEFF, whose UTF-8 is the UTF-8 byte-order mark.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(ByteOrder order);
  ~Utf16Decoder();
  Utf16Decoder(const Utf16Decoder&) = delete;
  Utf16Decoder& operator=(const Utf16Decoder&) = delete;

  // False when the system has no UTF-16 decoder.
  bool Ready() const;
  // Appends the UTF-8 of the next bytes of the text to out. A code unit or surrogate pair cut at
  // the end of bytes is finished by the bytes of the next call.
  void Decode(std::string_view bytes, std::string& out);
  // The next `count` bytes of the text are zeros (a hole in a sparse file). Appends to out what
  // finishing the code unit or pair in hand gives, and returns how many U+0000 characters follow
  // it: the caller takes those as zero bytes, without passing them here.
  std::int64_t Zeros(std::int64_t count, std::string& out);
  // The end of the text: a code unit or pair left unfinished becomes U+FFFD.
  void Finish(std::string& out);

 private:
  iconv_t iconv_;        // (iconv_t)-1 when the system has no decoder
  std::string pending_;  // the bytes of an unfinished code unit or pair, at most three
};

}  // namespace notefall
