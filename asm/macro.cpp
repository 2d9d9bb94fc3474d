// Text substitution, as the assembler does it: by words, not by tokens of the language.
#include "asm/macro.h"

#include "asm/lexer.h"
#include "asm/source_error.h"

namespace notefall::smps2asm {

// Cuts each body line into literal ranges of `body_` and argument slots once, so ExpandLine only
// copies.
Macro::Macro(std::string name, std::span<const std::string_view> parameters, std::string body)
    : name_(std::move(name)), body_(std::move(body)) {
  for (std::string_view p : parameters) {
    // Rejects an empty parameter and ones like `1x`, `.x` or `a-b`.
    if (p.empty() || !IsNameStart(p[0]) || p[0] == '.' || NameEnd(p, 0) != p.size()) {
      throw SourceError("invalid macro parameter `" + std::string(p) + "`");
    }
  }
  auto addLiteral = [this](std::size_t begin, std::size_t end) {
    if (end == begin) return;
    // Merges with the previous literal only if it is adjacent and belongs to the current line. The
    // `lineStarts_` test keeps a piece from spanning two lines.
    if (!pieces_.empty() && pieces_.back().argument == kLiteral &&
        pieces_.back().begin + pieces_.back().length == begin && lineStarts_.back() < pieces_.size()) {
      pieces_.back().length += static_cast<std::uint32_t>(end - begin);
      return;
    }
    pieces_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin), kLiteral});
  };
  std::size_t lineBegin = 0;
  while (lineBegin < body_.size()) {
    std::size_t lineEnd = body_.find('\n', lineBegin);
    if (lineEnd == std::string::npos) lineEnd = body_.size();
    lineStarts_.push_back(static_cast<std::uint32_t>(pieces_.size()));
    std::size_t literal = lineBegin;
    std::size_t i = lineBegin;
    while (i < lineEnd) {
      // Words are runs of IsWordChar, so `dc.b` holds the separate words `dc` and `b`.
      if (!IsWordChar(body_[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < lineEnd && IsWordChar(body_[end])) ++end;
      const std::string_view word(body_.data() + i, end - i);
      std::int32_t argument = kLiteral;
      for (std::size_t k = 0; k < parameters.size(); ++k) {
        if (parameters[k] == word) {
          argument = static_cast<std::int32_t>(k);
          break;
        }
      }
      // A parameter named `ALLARGS` takes precedence over the all-arguments form.
      if (argument == kLiteral && word == "ALLARGS") argument = kAllArgs;
      if (argument != kLiteral) {
        addLiteral(literal, i);
        pieces_.push_back({0, 0, argument});
        literal = end;
      }
      i = end;
    }
    addLiteral(literal, lineEnd);
    // Skips the newline itself, which no piece covers. A final newline adds no empty line:
    // "a\nb\n" gives two lines.
    lineBegin = lineEnd + 1;
  }
  // The closing entry lets LineCount be size minus one and ExpandLine read `line + 1`. `line` must
  // be below LineCount.
  lineStarts_.push_back(static_cast<std::uint32_t>(pieces_.size()));
}

void Macro::ExpandLine(std::size_t line, std::span<const std::string_view> args, std::string& out) const {
  for (std::uint32_t k = lineStarts_[line]; k < lineStarts_[line + 1]; ++k) {
    const Piece& piece = pieces_[k];
    if (piece.argument == kLiteral) {
      out.append(body_, piece.begin, piece.length);
    } else if (piece.argument == kAllArgs) {
      for (std::size_t a = 0; a < args.size(); ++a) {
        if (a > 0) out.push_back(',');
        out.append(args[a]);
      }
    } else if (static_cast<std::size_t>(piece.argument) < args.size()) {
      out.append(args[static_cast<std::size_t>(piece.argument)]);
    }
  }
}

}  // namespace notefall::smps2asm
