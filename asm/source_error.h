// A problem found in the source before the engine knows which line of the file it belongs to.
#pragma once

#include <stdexcept>
#include <string>

namespace notefall::smps2asm {

// Thrown by the lexer, the expression evaluator and the macro expander with the reason only; the
// engine adds the line of the user's file. An immediate problem is reported at once, even while
// forward references may still change values (a limit, a forward reference in an `if`); any other
// problem met while values are still provisional waits for the pass that settles them.
class SourceError : public std::runtime_error {
 public:
  explicit SourceError(const std::string& reason, bool immediate = false)
      : std::runtime_error(reason), immediate_(immediate) {}
  bool Immediate() const { return immediate_; }

 private:
  bool immediate_;
};

}  // namespace notefall::smps2asm
