// Directive names, looked up in lower case.
#include "asm/directives.h"

#include <array>
#include <unordered_map>

namespace notefall::smps2asm {

namespace {

struct Entry {
  std::string_view name;  // lower case
  Directive directive;
};

// The directives that songs and the song macros use.
constexpr Entry kDirectives[] = {
    {"dc.b", Directive::kDcB},          // bytes, and strings as their characters
    {"dc.w", Directive::kDcW},          // big-endian words
    {"dc", Directive::kDcW},            // `dc` alone is a word
    {"dc.l", Directive::kDcL},          // big-endian long words
    {"=", Directive::kConstant},        // NAME = value
    {"equ", Directive::kConstant},      // NAME equ value
    {"set", Directive::kVariable},      // NAME set value, or set NAME,value
    {":=", Directive::kVariable},       // NAME := value
    {"if", Directive::kIf},             // assembles what follows when the value is not 0
    {"ifdef", Directive::kIfdef},       // when the symbol is defined above
    {"ifndef", Directive::kIfndef},     // when it is not
    {"elseif", Directive::kElseif},     // another condition, if none held so far
    {"else", Directive::kElse},         // when none held
    {"endif", Directive::kEndif},       // ends the `if` block
    {"switch", Directive::kSwitch},     // compares one value with each `case`
    {"case", Directive::kCase},         // one or more values
    {"elsecase", Directive::kElsecase}, // when no case matched
    {"endcase", Directive::kEndcase},   // ends the `switch` block
    {"macro", Directive::kMacro},       // NAME macro params: the body up to `endm`
    {"endm", Directive::kEndm},         // ends a macro's body
    {"exitm", Directive::kExitm},       // leaves the macro being expanded
    {"function", Directive::kFunction}, // NAME function params,expression
    {"enum", Directive::kEnum},         // consecutive constants from 0 or a given value
    {"nextenum", Directive::kNextenum}, // more, continuing the last `enum`
    {"enumconf", Directive::kEnumconf}, // the step between them
    {"message", Directive::kMessage},   // shown by the build
    {"warning", Directive::kWarning},   // shown by the build
    {"error", Directive::kError},       // fails the assembly with its text
    {"fatal", Directive::kFatal},       // the same
};

// The assembler's other conditional forms: a song never needs them, but a skipped region counts
// them so that its `endif` closes the right block.
constexpr std::string_view kOtherIfs[] = {
    "ifb", "ifnb", "ifc", "ifnc", "ifexist", "ifnexist", "ifused", "ifnused",
    "ifeq", "ifne", "ifgt", "ifge", "iflt", "ifle", "ifsym", "ifnsym",
};

// Directives of the assembler that are not built: a source using one is refused by name rather
// than assembled into different bytes.
constexpr std::string_view kUnsupported[] = {
    "include", "binclude", "rept", "irp", "irpc", "while", "endr", "org", "rorg", "phase",
    "dephase", "align", "ds", "ds.b", "ds.w", "ds.l", "dcb", "dcb.b", "dcb.w", "dcb.l", "dc.s",
    "dc.d", "dc.x", "dc.p", "cpu", "padding", "listing", "page", "title", "newpage", "supmode",
    "fpu", "pmmu", "save", "restore", "section", "endsection", "public", "global", "forward",
    "label", "charset", "codepage", "struct", "endstruct", "union", "endunion", "segment",
    "shared", "pushv", "popv", "reg", "macexp", "macexp_dft", "macexp_ovr", "outradix", "radix",
    "relaxed", "intsyntax", "assume", "end", "obj", "cnop", "restorev",
    "savev", "printf", "shift", "bigendian", "packing", "rem",
};

const std::unordered_map<std::string_view, Directive>& Table() {
  static const std::unordered_map<std::string_view, Directive> table = [] {
    std::unordered_map<std::string_view, Directive> t;
    for (const Entry& e : kDirectives) t.emplace(e.name, e.directive);
    for (std::string_view n : kOtherIfs) t.emplace(n, Directive::kIfUnsupported);
    for (std::string_view n : kUnsupported) t.emplace(n, Directive::kUnsupported);
    return t;
  }();
  return table;
}

constexpr std::size_t kLongestName = 16;

}  // namespace

Directive FindDirective(std::string_view op) {
  if (op.empty() || op.size() > kLongestName) return Directive::kNone;
  // The lines songs are made of: data, and the macro set's names, which no directive starts with.
  if (op.size() == 4 && (op[0] == 'd' || op[0] == 'D') && (op[1] == 'c' || op[1] == 'C') && op[2] == '.') {
    const char size = op[3];
    if (size == 'b' || size == 'B') return Directive::kDcB;
    if (size == 'w' || size == 'W') return Directive::kDcW;
  }
  if (op.size() > 4 && op.substr(0, 4) == "smps") return Directive::kNone;
  std::array<char, kLongestName> lower{};
  for (std::size_t i = 0; i < op.size(); ++i) {
    const char c = op[i];
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const auto& table = Table();
  const auto it = table.find(std::string_view(lower.data(), op.size()));
  return it == table.end() ? Directive::kNone : it->second;
}

bool IsDirectiveName(std::string_view op) { return FindDirective(op) != Directive::kNone; }

}  // namespace notefall::smps2asm
