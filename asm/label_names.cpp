// Label prefixes from file names and from the user's own text.
#include "asm/label_names.h"

namespace notefall::smps2asm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c);
}

bool IsLabelPrefix(std::string_view text) {
  if (text.empty() || IsDigit(text.front())) return false;
  for (const char c : text) {
    if (!IsAsciiAlnum(c) && c != '_') return false;
  }
  return true;
}

}  // namespace

std::string_view FileStem(std::string_view fileName) {
  // Both separators: a name written on Windows may reach the dump unchanged.
  const std::size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
  return fileName;
}

std::string SafeLabelPrefix(std::string_view text) {
  if (IsLabelPrefix(text)) return std::string(text);
  std::string prefix;
  prefix.reserve(text.size() + 5);
  bool gap = false;
  for (const char c : text) {
    if (!IsAsciiAlnum(c)) {  // UTF-8 bytes of a non-ASCII letter too: the assembler takes ASCII
      gap = !prefix.empty();
      continue;
    }
    if (gap) prefix += '_';
    gap = false;
    prefix += c;
  }
  if (prefix.empty()) return "Song";
  if (IsDigit(prefix.front())) prefix.insert(0, "Song_");
  return prefix;
}

}  // namespace notefall::smps2asm
