// Joining the split arguments back into one text and taking the song path out of it.
#include "ui/command_line.h"

#include <algorithm>

#include "song/text_file.h"

namespace notefall::ui {

namespace {

bool IsBlankOrLineBreak(char c) { return IsBlank(c) || IsLineBreak(c); }

}  // namespace

std::string ArgumentText(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (&argument != &arguments.front()) text += ' ';
    text += argument;
  }
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrLineBreak);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlankOrLineBreak).base();
  return first < last ? std::string(first, last) : std::string();
}

std::optional<std::string> SongPathFromArgumentText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '"') return text;
  // The last character goes, all of its bytes when it is a UTF-8 sequence.
  std::size_t end = text.size() - 1;
  while (end > 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end < 1 ? std::string() : text.substr(1, end - 1);
}

}  // namespace notefall::ui
