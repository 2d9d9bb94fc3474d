// A macro's body, compiled once into literal text and the places its arguments go.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace notefall::smps2asm {

class Macro {
 public:
  // `body`: the lines between `macro` and `endm`, without comments, each ended by a newline.
  // Throws SourceError for a parameter that is not a name.
  Macro(std::string name, std::span<const std::string_view> parameters, std::string body);

  const std::string& Name() const { return name_; }
  std::size_t LineCount() const { return lineStarts_.size() - 1; }

  // Appends body line `line` with every whole word that names a parameter replaced by the
  // argument's text, also inside quotes and after a dot; a missing argument is empty text and
  // `ALLARGS` is all arguments joined by commas.
  void ExpandLine(std::size_t line, std::span<const std::string_view> args, std::string& out) const;

 private:
  struct Piece {
    std::uint32_t begin = 0;
    std::uint32_t length = 0;
    std::int32_t argument = kLiteral;  // which argument, or one of the two kinds below
  };
  static constexpr std::int32_t kLiteral = -1;
  static constexpr std::int32_t kAllArgs = -2;

  std::string name_;
  std::string body_;
  std::vector<Piece> pieces_;
  std::vector<std::uint32_t> lineStarts_;  // the first piece of each line, then the end
};

}  // namespace notefall::smps2asm
