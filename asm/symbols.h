// The symbol table: every name's value, and in which pass it was last defined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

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

// Open addressing over the names' hashes: a song reads a symbol for nearly every operand.
class SymbolTable {
 public:
  Symbol* Find(std::string_view name);
  // A new symbol, not yet defined; throws SourceError past the limit on symbols.
  Symbol& Add(std::string_view name);

  // At the end of `pass`: whether a symbol's value or presence differs from the pass before, and
  // if so the earliest such symbol's line and name. Then this pass becomes the previous one.
  bool EndPass(int pass, std::size_t& changedLine, std::string& changedName);

 private:
  struct Entry {
    std::string name;
    std::uint64_t hash;
    Symbol symbol;
  };
  struct Slot {
    std::uint32_t hash = 0;   // the low bits of the name's hash, to skip most comparisons
    std::uint32_t entry = 0;  // 1 + the index in entries_; 0 for a free slot
  };
  static std::uint64_t Hash(std::string_view name);
  void Grow();

  std::deque<Entry> entries_;  // in order of first definition; addresses never move
  std::vector<Slot> slots_ = std::vector<Slot>(1024);  // a power of two, at most half full
};

}  // namespace notefall::smps2asm
