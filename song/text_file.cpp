// Name-file bytes in blocks, their UTF-8 check, and names made from them.
#include "song/text_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

namespace notefall {

namespace {

// The length of the UTF-8 character that starts with lead, or 0 for a byte that starts none.
int Utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Calls put(character, its bytes) for each character of a name: UTF-8 sequences when utf8, one
// byte each otherwise. A sequence cut short at the end of raw is dropped.
template <typename Put>
void ForEachCharacter(std::string_view raw, bool utf8, std::size_t maxChars, Put put) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < raw.size() && chars < maxChars; ++chars) {
    const auto lead = static_cast<std::uint8_t>(raw[i]);
    const int length = utf8 ? Utf8Length(lead) : 1;
    if (length == 0 || i + static_cast<std::size_t>(length) > raw.size()) return;
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<std::uint8_t>(raw[i + k]) & 0x3Fu);
    put(code, raw.substr(i, static_cast<std::size_t>(length)));
    i += static_cast<std::size_t>(length);
  }
}

}  // namespace

void Utf8Check::Feed(std::string_view bytes) {
  std::size_t i = 0;
  while (valid_ && i < bytes.size()) {
    if (pending_ == 0) {
      // Plain ASCII, the usual case, eight bytes at a time.
      while (i + 8 <= bytes.size()) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word & 0x8080808080808080ull) != 0) break;
        i += 8;
      }
      if (i == bytes.size()) break;
      const auto lead = static_cast<std::uint8_t>(bytes[i++]);
      const int length = Utf8Length(lead);
      if (length == 0) {
        valid_ = false;
      } else if (length > 1) {
        pending_ = length - 1;
        code_ = lead & (0x7Fu >> length);
        min_ = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
      }
      continue;
    }
    const auto next = static_cast<std::uint8_t>(bytes[i++]);
    if ((next & 0xC0) != 0x80) {
      valid_ = false;
      break;
    }
    code_ = code_ << 6 | (next & 0x3Fu);
    if (--pending_ == 0 && (code_ < min_ || code_ > 0x10FFFF || (code_ >= 0xD800 && code_ <= 0xDFFF))) {
      valid_ = false;
    }
  }
}

TextSource::TextSource(std::string_view bytes)
    : memory_(bytes.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(
                                  static_cast<std::int64_t>(bytes.size()), kMaxBytesRead)))) {}

TextSource::Piece TextSource::NextPiece() {
  if (file_ == nullptr) {
    if (memory_.empty()) return {.bytes = {}, .hole = 0, .end = true};
    bytesRead_ += static_cast<std::int64_t>(memory_.size());
    return {.bytes = std::exchange(memory_, {}), .hole = 0, .end = false};
  }
  if (failed_ || bytesRead_ >= kMaxBytesRead) return {.bytes = {}, .hole = 0, .end = true};
  // A hole in a sparse file is zeros that were never written: taken as such, a 2 GiB hole costs
  // no read and no page of memory.
  const std::int64_t data = file_->NextData(offset_);
  if (data > offset_) {
    const std::int64_t hole = data - offset_;
    offset_ = data;
    return {.bytes = {}, .hole = hole, .end = false};
  }
  // Up to the next hole only, so that its zeros are not read either.
  std::int64_t length = std::min<std::int64_t>(kBlockSize, kMaxBytesRead - bytesRead_);
  const std::int64_t hole = file_->NextHole(offset_);
  if (hole > offset_) length = std::min(length, hole - offset_);
  buffer_.resize(kBlockSize);
  const std::optional<std::size_t> n =
      file_->ReadAt(offset_, std::span(buffer_).first(static_cast<std::size_t>(length)));
  if (!n) failed_ = true;
  if (!n || *n == 0) return {.bytes = {}, .hole = 0, .end = true};
  offset_ += static_cast<std::int64_t>(*n);
  bytesRead_ += static_cast<std::int64_t>(*n);
  return {.bytes = std::string_view(reinterpret_cast<const char*>(buffer_.data()), *n), .hole = 0, .end = false};
}

bool TextSource::Refill() {
  static const std::array<char, kBlockSize> kZeros{};
  for (;;) {
    if (holeZerosLeft_ > 0) {
      const auto length = static_cast<std::size_t>(std::min<std::int64_t>(holeZerosLeft_, kBlockSize));
      block_ = std::string_view(kZeros.data(), length);
      blockIsHole_ = true;
      holeZerosLeft_ -= static_cast<std::int64_t>(length);
      return true;
    }
    blockIsHole_ = false;
    if (ended_) return false;
    const Piece piece = NextPiece();
    ended_ = piece.end;
    if (!started_) {
      started_ = true;
      if (const std::optional<ByteOrder> order = Utf16Mark(piece.bytes)) utf16_.emplace(*order);
      if (utf16_ && !utf16_->Ready()) {  // a file the system cannot decode is as good as unreadable
        failed_ = ended_ = true;
        return false;
      }
    }
    if (!utf16_) {
      holeZerosLeft_ = piece.hole;
      block_ = piece.bytes;
      if (!block_.empty()) return true;
      continue;
    }
    decoded_.clear();
    if (piece.end) {
      utf16_->Finish(decoded_);
    } else if (piece.hole > 0) {
      holeZerosLeft_ = utf16_->Zeros(piece.hole, decoded_);  // U+0000 is a zero byte in UTF-8 too
    } else {
      utf16_->Decode(piece.bytes, decoded_);
    }
    block_ = decoded_;
    if (!block_.empty()) return true;
  }
}

std::string_view TextSource::Peek() {
  if (block_.empty()) Refill();
  return block_;
}

void TextSource::Advance(std::size_t count) {
  check_.Feed(block_.substr(0, count));
  block_.remove_prefix(count);
}

std::optional<char> TextSource::Next() {
  if (Peek().empty()) return std::nullopt;
  const char c = block_.front();
  Advance(1);
  return c;
}

void TextSource::PassRestOfHole() {
  if (blockIsHole_ && block_.empty()) holeZerosLeft_ = 0;
}

std::size_t FindAny(std::string_view text, std::string_view characters) {
  // memchr per character beats a byte-by-byte search over a long field.
  std::size_t first = std::string_view::npos;
  for (char c : characters) {
    const std::size_t limit = first == std::string_view::npos ? text.size() : first;
    const void* found = std::memchr(text.data(), c, limit);
    if (found != nullptr) first = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
  }
  return first;
}

bool IsControlCharacter(std::uint32_t code) { return code < 0x20 || code == 0x7F; }

std::string ControlsAsQuestionMarks(std::string_view text) {
  std::string shown(text);
  // Every C0 control and DEL is one byte below 0x80, in UTF-8 and in Latin-1 alike.
  for (char& c : shown) {
    if (IsControlCharacter(static_cast<std::uint8_t>(c))) c = '?';
  }
  return shown;
}

std::string Latin1Name(std::string_view raw, bool utf8, std::size_t maxChars) {
  std::string name;
  ForEachCharacter(raw, utf8, maxChars, [&](std::uint32_t code, std::string_view) {
    name.push_back(IsControlCharacter(code) || code > 0xFF ? '?' : static_cast<char>(code));
  });
  return name;
}

std::string Utf8Name(std::string_view raw, bool utf8, std::size_t maxChars) {
  std::string name;
  ForEachCharacter(raw, utf8, maxChars, [&](std::uint32_t code, std::string_view bytes) {
    if (IsControlCharacter(code)) {
      name.push_back('?');
    } else if (utf8) {
      name.append(bytes);
    } else {
      AppendLatin1AsUtf8(name, bytes);
    }
  });
  return name;
}

void AppendLatin1AsUtf8(std::string& out, std::string_view latin1) {
  bool ascii = true;
  for (char c : latin1) ascii &= static_cast<std::uint8_t>(c) < 0x80;
  if (ascii) {
    out.append(latin1);
    return;
  }
  for (char c : latin1) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
}

}  // namespace notefall
