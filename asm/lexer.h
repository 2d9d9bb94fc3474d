// Reading a source line: its comment, its label, its operation and its operands.
#pragma once

#include <string_view>
#include <vector>

namespace notefall::smps2asm {

inline constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Names are letters, digits, `_` and `.`, and never start with a digit.
inline constexpr bool IsNameStart(char c) { return IsLetter(c) || c == '_' || c == '.'; }
inline constexpr bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
// The words a macro parameter can replace stop at a dot, so `dc.b` holds the word `b`.
inline constexpr bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
inline constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimBlanks(std::string_view text);
std::size_t SkipBlanks(std::string_view text, std::size_t from);
std::size_t NameEnd(std::string_view text, std::size_t from);

// The line up to its first `;` outside quotes.
std::string_view StripComment(std::string_view line);

// Whether `text` equals `lower` (written in lower case) in any case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower);

struct Statement {
  std::string_view label;     // the name before the operation; empty when there is none
  std::string_view op;        // the operation as written, without a leading `!`
  std::string_view operands;  // the rest of the line, trimmed
  bool bypassMacros = false;  // `!op`: the operation is a directive even if a macro has its name
};

// `isDirective` tells the names that are operations even in column 1 (`endif`, `dc.b`): any other
// name there is a label, with or without its `:`. Elsewhere a label needs its `:`, except before
// `=`, `:=`, `equ`, `set`, `macro` and `function`, whose name it is.
Statement ParseStatement(std::string_view line, bool (*isDirective)(std::string_view));

// The operands between commas outside quotes, parentheses and brackets, each trimmed; an empty
// text gives none.
void SplitOperands(std::string_view text, std::vector<std::string_view>& out);

}  // namespace notefall::smps2asm
