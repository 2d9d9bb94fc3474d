// The assembler's own directives, whose names are not case-sensitive (`dc.b`, `DC.B`, `If`).
#pragma once

#include <string_view>

namespace notefall::smps2asm {

enum class Directive {
  kNone,  // not a directive: an unknown instruction unless a macro has the name
  kDcB, kDcW, kDcL,
  kConstant,  // `=`, `equ`
  kVariable,  // `set`, `:=`
  kIf, kIfdef, kIfndef, kElseif, kElse, kEndif,
  kSwitch, kCase, kElsecase, kEndcase,
  kIfUnsupported,  // the assembler's other `if` forms: refused, but followed in a skipped region
  kMacro, kEndm, kExitm, kFunction,
  kEnum, kNextenum, kEnumconf,
  kMessage, kWarning, kError, kFatal,
  kUnsupported,  // a directive of the assembler that songs do not need: refused by name
};

Directive FindDirective(std::string_view op);
bool IsDirectiveName(std::string_view op);

// The directives that open, continue or close a conditional block: followed even where skipped.
inline bool IsConditional(Directive d) {
  return (d >= Directive::kIf && d <= Directive::kEndcase) || d == Directive::kIfUnsupported;
}

}  // namespace notefall::smps2asm
