// One statement: a conditional, a label, a macro's expansion or a directive.
#include "asm/engine.h"

#include "asm/limits.h"
#include "asm/macro_table.h"

namespace notefall::smps2asm {

namespace {

std::string Quoted(std::string_view text) { return "`" + std::string(text) + "`"; }

// The text of `error` and `fatal`: a string's characters, or the operand as written.
std::string MessageText(std::string_view operands) {
  // A quoted message is unwrapped only when its closing quote is the first repeat of the opening
  // one: 'a'b' has an inner quote, so it is kept whole, quotes included.
  const std::string_view t = TrimBlanks(operands);
  if (t.size() >= 2 && (t[0] == '"' || t[0] == '\'') && t.back() == t[0] &&
      t.find(t[0], 1) == t.size() - 1) {
    return std::string(t.substr(1, t.size() - 2));
  }
  return t.empty() ? std::string("`error` without a message") : std::string(t);
}

}  // namespace

// Conditionals are handled before the Active() check, so `if`/`endif` inside a skipped block still
// nest correctly. Everything else, labels included, is dropped while a block is inactive. While a
// macro is being recorded, each line goes to its body unparsed, so its conditionals are judged
// only when it is expanded.
void Engine::Statement(std::string_view text, int depth) {
  const std::string_view line = StripComment(text);
  if (recording_.active) {
    RecordMacroLine(line);
    return;
  }
  const smps2asm::Statement s = ParseStatement(line, &IsDirectiveName);
  if (s.op.empty() && s.label.empty()) return;
  // Taken before anything is emitted, so the statement's start address is the output size as the
  // line begins.
  statementAddress_ = static_cast<std::int64_t>(out_.size());
  const Directive directive = FindDirective(s.op);
  if (IsConditional(directive)) {
    ConditionalStatement(directive, s);
    return;
  }
  if (!conditionals_.Active()) return;
  // For these directives the label is the name they define, so it must not also become an address
  // label.
  if (directive == Directive::kConstant || directive == Directive::kVariable ||
      directive == Directive::kMacro || directive == Directive::kFunction) {
    DirectiveStatement(directive, s, depth);  // the label is the name they define
    return;
  }
  if (!s.label.empty()) DefineLabel(s.label);
  if (s.op.empty()) return;
  // A bypassed operation skips every macro and goes straight to the directive table.
  if (!s.bypassMacros) {
    const BuiltinMacro* entry = nullptr;
    if (const Macro* macro = FindMacro(s.op, directive, &entry); macro != nullptr) {
      // These checks apply only to built-in macros, because FindMacro sets entry for those alone.
      // The song's own macros are never refused here.
      if (entry != nullptr && !entry->forDriver1) {
        throw SourceError(Quoted(s.op) + " is not available for this driver");
      }
      if (entry != nullptr && entry->soundEffect && songOnly_) {
        throw SourceError(Quoted(s.op) + " makes this a sound effect, not a song");
      }
      Expand(*macro, s.operands, depth);
      return;
    }
  }
  DirectiveStatement(directive, s, depth);
}

// A song's own macros come first; the macro set has no macro named like a directive.
const Macro* Engine::FindMacro(std::string_view name, Directive directive, const BuiltinMacro** entry) const {
  if (!macros_.empty()) {
    if (const auto it = macros_.find(name); it != macros_.end()) return &it->second;
  }
  if (directive != Directive::kNone) return nullptr;
  if (const auto it = builtins_.find(name); it != builtins_.end()) {
    *entry = it->second.entry;
    return &it->second.macro;
  }
  return nullptr;
}

void Engine::ConditionalStatement(Directive directive, const smps2asm::Statement& s) {
  const bool active = conditionals_.Active();
  // A label before a conditional is defined only when the enclosing block is active.
  if (active && !s.label.empty()) DefineLabel(s.label);
  switch (directive) {
    case Directive::kIf:
      // In an inactive region, && skips Condition, so skipped code never evaluates its operands,
      // yet a closed block is still pushed to keep `endif` matching.
      conditionals_.If(active && Condition(s.operands), line_);
      break;
    case Directive::kIfdef:
    case Directive::kIfndef: {
      bool value = false;
      if (active) value = DefinedAbove(s.operands) == (directive == Directive::kIfdef);
      conditionals_.If(value, line_);
      break;
    }
    case Directive::kElseif:
      // The condition is evaluated only when no earlier branch was taken and the block is live, so
      // a later `elseif` can reference symbols that don't exist.
      conditionals_.ElseIf(conditionals_.ElseIfNeedsCondition() && Condition(s.operands));
      break;
    case Directive::kElse:
      conditionals_.Else();
      break;
    case Directive::kEndif:
      conditionals_.EndIf();
      break;
    case Directive::kSwitch:
      if (active) {
        const Value v = ConditionValue(s.operands);
        conditionals_.Switch(v.number, std::string(v.text), v.isString, line_);
      } else {
        // Pushes a placeholder switch so that `case` and `endcase` inside a skipped region still
        // pair up.
        conditionals_.Switch(0, {}, false, line_);
      }
      break;
    case Directive::kCase: {
      bool matches = false;
      if (conditionals_.CaseNeedsValues()) {
        SplitOperands(s.operands, items_);
        if (items_.empty()) throw SourceError("an operand is missing");
        for (std::string_view item : items_) {
          // Every item is evaluated even after an earlier one matched, so an error in any item of
          // a `case` is reported.
          const Value v = ConditionValue(item);
          matches = matches || conditionals_.SwitchMatches(v.number, v.text, v.isString);
        }
      }
      conditionals_.Case(matches);
      break;
    }
    case Directive::kElsecase:
      conditionals_.ElseCase();
      break;
    case Directive::kEndcase:
      conditionals_.EndCase();
      break;
    // Unsupported `if` forms fail only when they would take effect; in a skipped region they just
    // open a closed block.
    default:  // the other `if` forms
      if (active) throw SourceError(Quoted(s.op) + " is not supported");
      conditionals_.If(false, line_);
      break;
  }
}

void Engine::DirectiveStatement(Directive directive, const smps2asm::Statement& s, int depth) {
  switch (directive) {
    case Directive::kDcB:
      Data(s.operands, 1, s.op);
      break;
    case Directive::kDcW:
      Data(s.operands, 2, s.op);
      break;
    case Directive::kDcL:
      Data(s.operands, 4, s.op);
      break;
    case Directive::kConstant:
      if (s.label.empty()) throw SourceError(Quoted(s.op) + " needs a name");
      Define(s.label, Evaluate(s.operands, *this).number, false);
      break;
    case Directive::kVariable:
      if (!s.label.empty()) {
        Define(s.label, Evaluate(s.operands, *this).number, true);
      } else {  // set NAME,value
        SplitOperands(s.operands, items_);
        if (items_.size() != 2) throw SourceError(Quoted(s.op) + " needs a name and a value");
        const std::string name(items_[0]);
        Define(name, Evaluate(items_[1], *this).number, true);
      }
      break;
    case Directive::kMacro:
      StartMacro(s);
      break;
    case Directive::kEndm:
      throw SourceError("`endm` without `macro`");
    case Directive::kExitm:
      // Only raises a flag; Expand checks it after each expanded line and stops there.
      if (depth == 0) throw SourceError("`exitm` outside a macro");
      exitMacro_ = true;
      break;
    case Directive::kFunction:
      DefineFunction(s.label, s.operands);
      break;
    case Directive::kEnum:
    case Directive::kNextenum:
      Enumerate(s.operands, directive == Directive::kEnum);
      break;
    case Directive::kEnumconf:
      SplitOperands(s.operands, items_);
      if (items_.empty()) throw SourceError("an operand is missing");
      // Only the first operand is used, as the step that Enumerate adds after each name.
      enumStep_ = Evaluate(items_[0], *this).number;
      break;
    case Directive::kMessage:
    case Directive::kWarning:
      break;  // shown by the build; they change no byte
    case Directive::kError:
    case Directive::kFatal:
      throw SourceError(MessageText(s.operands));
    case Directive::kUnsupported:
      throw SourceError(Quoted(s.op) + " is not supported");
    default:
      throw SourceError("unknown instruction " + Quoted(s.op));
  }
}

// Arguments and line buffers are indexed by depth, so a nested expansion writes its own buffer,
// not the one its caller is still reading. The line and character counters are never reset here,
// so the limits apply to all expansions together.
void Engine::Expand(const Macro& macro, std::string_view operands, int depth) {
  if (depth >= kMaxMacroDepth) {
    throw SourceError("macro " + Quoted(macro.Name()) + " nests more than " + std::to_string(kMaxMacroDepth) + " deep", true);
  }
  const auto level = static_cast<std::size_t>(depth);
  std::vector<std::string_view>& args = args_[level];
  SplitOperands(operands, args);
  std::string& buffer = lineBuffers_[level + 1];
  const std::size_t openBlocks = conditionals_.Depth();
  for (std::size_t i = 0; i < macro.LineCount(); ++i) {
    buffer.clear();
    macro.ExpandLine(i, args, buffer);
    if (buffer.size() > kMaxExpandedLineChars) {
      throw SourceError("macro " + Quoted(macro.Name()) + " makes a line of more than 1 MiB", true);
    }
    expandedChars_ += buffer.size();
    // The character limit follows the line limit; the message reports it in whole MiB via the
    // shift by 20.
    const std::size_t maxChars = maxExpandedLines_ * kMaxExpandedCharsPerLine;
    if (++expandedLines_ > maxExpandedLines_ || expandedChars_ > maxChars) {
      throw SourceError("macros expand to more than " + std::to_string(maxExpandedLines_) + " lines or " +
                            std::to_string(maxChars >> 20) + " MiB",
                        true);
    }
    Statement(buffer, depth + 1);
    if (exitMacro_) {
      exitMacro_ = false;
      // `exitm` leaves mid-macro, so blocks opened inside it are dropped back to the depth at
      // entry.
      conditionals_.Truncate(openBlocks);
      return;
    }
  }
  // A macro that ends normally must leave the conditional depth exactly as it found it.
  if (conditionals_.Depth() > openBlocks) throw SourceError("`if` without `endif` in macro " + Quoted(macro.Name()));
  if (conditionals_.Depth() < openBlocks) throw SourceError("macro " + Quoted(macro.Name()) + " closes a block it did not open");
}

void Engine::StartMacro(const smps2asm::Statement& s) {
  if (s.label.empty()) throw SourceError("`macro` needs a name");
  const std::string name(s.label);
  // One name space covers the song's macros and the built-in ones.
  if (macros_.contains(name) || builtins_.contains(name)) throw SourceError("macro " + Quoted(name) + " is defined twice");
  SplitOperands(s.operands, items_);
  Recording r;
  r.active = true;
  r.name = name;
  for (std::string_view p : items_) r.parameters.emplace_back(p);
  // Starts at 1 so that a nested `macro`/`endm` pair inside the body doesn't end the recording
  // early.
  r.nesting = 1;
  r.line = line_;
  // Built only to validate the parameters, so a bad one is reported at the `macro` line rather
  // than at some later use.
  Macro check(name, items_, {});  // refuses a parameter that is not a name, at this line
  recording_ = std::move(r);
}

void Engine::RecordMacroLine(std::string_view line) {
  const smps2asm::Statement s = ParseStatement(line, &IsDirectiveName);
  const Directive directive = FindDirective(s.op);
  // An inner `endm` is kept in the body; only the `endm` that brings nesting to zero is left out
  // and stores the macro.
  if (directive == Directive::kMacro) {
    ++recording_.nesting;
  } else if (directive == Directive::kEndm && --recording_.nesting == 0) {
    std::vector<std::string_view> parameters(recording_.parameters.begin(), recording_.parameters.end());
    macros_.emplace(recording_.name, Macro(recording_.name, parameters, std::move(recording_.body)));
    recording_ = Recording{};
    return;
  }
  recording_.body.append(line);
  recording_.body.push_back('\n');
}

// `enum` restarts at 0 and `nextenum` continues. A name=value item resets the counter, and each
// name takes the counter before the step is added. With step 1, `enum a,b=5,c` gives 0, 5, 6, and
// then `nextenum d` gives 7.
void Engine::Enumerate(std::string_view operands, bool restart) {
  if (restart) enumValue_ = 0;
  SplitOperands(operands, items_);
  if (items_.empty()) throw SourceError("an operand is missing");
  for (std::string_view item : items_) {
    const std::size_t equals = item.find('=');
    const std::string_view name = TrimBlanks(item.substr(0, equals));
    if (equals != std::string_view::npos) enumValue_ = Evaluate(item.substr(equals + 1), *this).number;
    Define(name, enumValue_, false);
    // Added as unsigned so that a large step wraps around instead of overflowing a signed value.
    enumValue_ = static_cast<std::int64_t>(static_cast<std::uint64_t>(enumValue_) + static_cast<std::uint64_t>(enumStep_));
  }
}

}  // namespace notefall::smps2asm
