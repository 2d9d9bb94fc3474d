// Name-file bytes to Latin-1 text, Latin-1 to UTF-8, and whole-file reading.
#include "song/text_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace notefall {

namespace {

// Decodes valid UTF-8 into code points; false at the first malformed sequence.
bool DecodeUtf8(std::span<const std::uint8_t> in, std::string& out) {
  std::size_t i = 0;
  if (in.size() >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) i = 3;  // byte-order mark
  while (i < in.size()) {
    const std::uint8_t lead = in[i];
    std::size_t extra;
    std::uint32_t cp;
    std::uint32_t min;
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1Fu, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0Fu, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07u, min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= in.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((in[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (in[i + k] & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string DecodeToLatin1(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  if (DecodeUtf8(bytes, text)) return text;
  return std::string(bytes.begin(), bytes.end());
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // A folder opens like a file on some systems but has no bytes of its own to give.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace notefall
