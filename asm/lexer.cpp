// Splitting lines into their parts without copying them.
#include "asm/lexer.h"

#include <array>

namespace notefall::smps2asm {

// Moves two indices inward past blanks. An empty or all-blank text gives an empty view. A newline
// is not a blank, so it is kept.
std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Returns the first index at or after `from` that is not a blank, or text.size() when there is
// none. A `from` already past the end comes back unchanged.
std::size_t SkipBlanks(std::string_view text, std::size_t from) {
  while (from < text.size() && IsBlank(text[from])) ++from;
  return from;
}

// Returns `from` itself when no name character stands there, so callers compare the result with
// `from`. Whether a name may start at `from` is checked by the callers with IsNameStart.
std::size_t NameEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && IsNameChar(text[from])) ++from;
  return from;
}

namespace {

// Follows the strings of a line character by character.
class Quotes {
 public:
  // Whether `c`, the next character, stands outside every string (a quote itself does not).
  bool Outside(char c) {
    // Inside a string only its own quote character closes it, so in `"it's"` the apostrophe stays
    // inside.
    if (quote_ != 0) {
      if (c == quote_) quote_ = 0;
      return false;
    }
    if (c == '"' || c == '\'') {
      quote_ = c;
      return false;
    }
    return true;
  }

 private:
  // Zero while outside every string, else the quote that opened the current one. A string left
  // open runs to the end of the text.
  char quote_ = 0;
};

}  // namespace

std::string_view StripComment(std::string_view line) {
  // Most lines have no comment, or no quote before it: memchr finds both cases fast.
  const std::size_t semicolon = line.find(';');
  if (semicolon == std::string_view::npos) return line;
  const std::string_view before = line.substr(0, semicolon);
  // With no quote before the first `;`, that `;` cannot be inside a string.
  if (before.find('"') == std::string_view::npos && before.find('\'') == std::string_view::npos) return before;
  Quotes quotes;
  // Rescans from the start while tracking strings. In `dc.b ";",1 ; x` the first `;` is quoted, so
  // the cut falls at the second.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (quotes.Outside(line[i]) && line[i] == ';') return line.substr(0, i);
  }
  // Every `;` was inside a string, possibly an unclosed one, so nothing is cut.
  return line;
}

// Only `text` is folded, so `lower` must already be lower case. ("EQU","equ") is equal, but
// ("equ","EQU") is not.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

namespace {

// The operations whose name is written before them in place of a label.
bool NamesASymbol(std::string_view word) {
  // An empty word matches none of these, which ParseStatement relies on when it finds no word.
  constexpr std::array<std::string_view, 4> kWords = {"equ", "set", "macro", "function"};
  for (std::string_view w : kWords) {
    if (EqualsIgnoringCase(word, w)) return true;
  }
  return false;
}

bool IsAssignment(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  // `==` is a comparison, not an assignment. A lone `=` at the end of the text still counts.
  if (text[at] == '=') return at + 1 >= text.size() || text[at + 1] != '=';
  // Without this `:=` check, `x:=1` would read `x` as a label ended by `:`.
  return text[at] == ':' && at + 1 < text.size() && text[at + 1] == '=';
}

}  // namespace

Statement ParseStatement(std::string_view line, bool (*isDirective)(std::string_view)) {
  Statement s;
  std::size_t i = 0;
  const std::size_t n = line.size();
  if (n > 0 && IsNameStart(line[0])) {
    const std::size_t end = NameEnd(line, 0);
    const std::string_view name = line.substr(0, end);
    // `x:=5` in column 1 is not the label `x:`. It falls to the next branch and becomes label `x`
    // with operation `:=`.
    if (end < n && line[end] == ':' && !IsAssignment(line, end)) {
      s.label = name;
      i = end + 1;
    } else if (!isDirective(name)) {
      s.label = name;
      i = end;
    }
  }
  i = SkipBlanks(line, i);
  if (s.label.empty() && i < n && IsNameStart(line[i])) {  // an indented label needs its `:`
    const std::size_t end = NameEnd(line, i);
    if (end < n && line[end] == ':' && !IsAssignment(line, end)) {
      s.label = line.substr(i, end - i);
      i = SkipBlanks(line, end + 1);
    }
  }
  // The `!` is dropped from `op` and kept only as the flag.
  if (i < n && line[i] == '!') {
    s.bypassMacros = true;
    ++i;
  }
  std::size_t opEnd = i;
  if (IsAssignment(line, i)) {
    // `=` is an operation one character long and `:=` two.
    opEnd = i + (line[i] == '=' ? 1 : 2);
  } else {
    opEnd = NameEnd(line, i);
    if (opEnd == i) {  // not a name at all: the operation is whatever stands there
      while (opEnd < n && !IsBlank(line[opEnd])) ++opEnd;
    }
  }
  s.op = line.substr(i, opEnd - i);
  s.operands = TrimBlanks(line.substr(opEnd));
  // Rewrites an indented definition. `  Speed = 1` first gives op `Speed` and operands `= 1`, then
  // label `Speed`, op `=` and operands `1`.
  if (s.label.empty() && !s.bypassMacros && !s.op.empty() && IsNameStart(s.op[0])) {
    // `Name = 1`, `Name equ 1`, `Name macro a,b` written indented
    const std::string_view rest = s.operands;
    std::size_t wordEnd = 0;
    if (IsAssignment(rest, 0)) {
      wordEnd = rest[0] == '=' ? 1 : 2;
    } else {
      wordEnd = NameEnd(rest, 0);
      // A word followed by anything but a blank is not taken, so `x set(1)` stays an operation
      // `x`.
      if (wordEnd < rest.size() && !IsBlank(rest[wordEnd])) wordEnd = 0;
      if (!NamesASymbol(rest.substr(0, wordEnd))) wordEnd = 0;
    }
    if (wordEnd > 0) {
      s.label = s.op;
      s.op = rest.substr(0, wordEnd);
      s.operands = TrimBlanks(rest.substr(wordEnd));
    }
  }
  return s;
}

void SplitOperands(std::string_view text, std::vector<std::string_view>& out) {
  // `out` is cleared first, so one vector can be reused across calls.
  out.clear();
  text = TrimBlanks(text);
  // Only an empty text gives no operands. `a,` gives two, the second empty.
  if (text.empty()) return;
  Quotes quotes;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!quotes.Outside(c)) continue;
    // Parentheses and brackets share one depth without matching their kinds. A closer at depth 0
    // is ignored.
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (c == ',' && depth == 0) {
      out.push_back(TrimBlanks(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  out.push_back(TrimBlanks(text.substr(start)));
}

}  // namespace notefall::smps2asm
