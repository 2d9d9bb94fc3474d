// Symbols persist from pass to pass so that a forward reference reads the previous pass's value.
#include "asm/symbols.h"

#include "asm/limits.h"
#include "asm/source_error.h"

namespace notefall::smps2asm {

Symbol* SymbolTable::Find(std::string_view name) {
  const auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

Symbol& SymbolTable::Add(std::string_view name) {
  if (symbols_.size() >= kMaxSymbols) {
    throw SourceError("more than " + std::to_string(kMaxSymbols) + " symbols", true);
  }
  return symbols_.emplace(std::string(name), Symbol{}).first->second;
}

bool SymbolTable::EndPass(int pass, std::size_t& changedLine, std::string& changedName) {
  bool changed = false;
  for (auto& [name, s] : symbols_) {
    if (s.definedPass == Symbol::kAlways) continue;
    const bool defined = s.definedPass == pass;
    if (defined != s.lastPassDefined || (defined && s.value != s.lastPassValue)) {
      // the same choice whatever order the table is walked in
      if (!changed || s.line < changedLine || (s.line == changedLine && name < changedName)) {
        changedLine = s.line;
        changedName = name;
      }
      changed = true;
    }
    s.lastPassDefined = defined;
    s.lastPassValue = s.value;
  }
  return changed;
}

}  // namespace notefall::smps2asm
