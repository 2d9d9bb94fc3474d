// Symbols persist from pass to pass so that a forward reference reads the previous pass's value.
#include "asm/symbols.h"

#include "asm/limits.h"
#include "asm/source_error.h"

namespace notefall::smps2asm {

// FNV-1a: names are short, and this is cheaper than a general-purpose hash for them.
std::uint64_t SymbolTable::Hash(std::string_view name) {
  std::uint64_t h = 0xCBF29CE484222325U;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3U;
  }
  return h;
}

// Linear probing stops at the first free slot. The table is kept at most half full, so a free slot
// always exists and the loop ends. The stored 32 bits of hash filter out most names before a
// string compare.
Symbol* SymbolTable::Find(std::string_view name) {
  const std::uint64_t h = Hash(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot slot = slots_[i];
    if (slot.entry == 0) return nullptr;
    if (slot.hash == static_cast<std::uint32_t>(h)) {
      Entry& e = entries_[slot.entry - 1];
      if (e.name == name) return &e.symbol;
    }
  }
}

Symbol& SymbolTable::Add(std::string_view name) {
  if (entries_.size() >= kMaxSymbols) {
    throw SourceError("more than " + std::to_string(kMaxSymbols) + " symbols", true);
  }
  // Keeps the table at most half full: with 1024 slots, the 512th symbol fits (512×2 = 1024), and
  // the 513th doubles it to 2048.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t h = Hash(name);
  entries_.push_back({std::string(name), h, Symbol{}});
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].entry != 0) i = (i + 1) & mask;
  // Stores one more than the index, so that 0 can mark a free slot.
  slots_[i] = {static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(entries_.size())};
  return entries_.back().symbol;
}

// Rehashes from the stored full hashes, not the names. The deque's indices don't change, so slot
// entries stay valid.
void SymbolTable::Grow() {
  std::vector<Slot> slots(slots_.size() * 2);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    std::size_t i = entries_[k].hash & mask;
    while (slots[i].entry != 0) i = (i + 1) & mask;
    slots[i] = {static_cast<std::uint32_t>(entries_[k].hash), static_cast<std::uint32_t>(k + 1)};
  }
  slots_ = std::move(slots);
}

// Built-in symbols are skipped. A symbol has changed if it was defined in only one of the two
// passes, or in both with different values. Of all changed symbols, the one with the lowest line
// is reported.
bool SymbolTable::EndPass(int pass, std::size_t& changedLine, std::string& changedName) {
  bool changed = false;
  for (Entry& e : entries_) {
    Symbol& s = e.symbol;
    if (s.definedPass == Symbol::kAlways) continue;
    const bool defined = s.definedPass == pass;
    if (defined != s.lastPassDefined || (defined && s.value != s.lastPassValue)) {
      if (!changed || s.line < changedLine) {
        changedLine = s.line;
        changedName = e.name;
      }
      changed = true;
    }
    s.lastPassDefined = defined;
    s.lastPassValue = s.value;
  }
  return changed;
}

}  // namespace notefall::smps2asm
