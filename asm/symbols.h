// The symbol table: every name's value, and in which pass it was last defined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace notefall::smps2asm {

struct Symbol {
  std::int64_t value = 0;
  int definedPass = 0;  // the pass of the latest definition, kAlways for the built-in ones
  bool variable = false;  // `set` and `:=` may define it again
  std::size_t line = 0;
  // As the previous pass left it, to tell whether this pass changed it.
  std::int64_t lastPassValue = 0;
  bool lastPassDefined = false;

  static constexpr int kAlways = -1;
  bool DefinedIn(int pass) const { return definedPass == pass || definedPass == kAlways; }
};

class SymbolTable {
 public:
  Symbol* Find(std::string_view name);
  // A new symbol, not yet defined; throws SourceError past the limit on symbols.
  Symbol& Add(std::string_view name);

  // At the end of `pass`: whether a symbol's value or presence differs from the pass before, and
  // if so the earliest such symbol's line and name. Then this pass becomes the previous one.
  bool EndPass(int pass, std::size_t& changedLine, std::string& changedName);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, Symbol, Hash, std::equal_to<>> symbols_;
};

}  // namespace notefall::smps2asm
