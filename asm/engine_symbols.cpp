// What expressions read: symbols across passes, local labels, function parameters and calls.
#include "asm/engine.h"

#include "asm/limits.h"

namespace notefall::smps2asm {

namespace {

// Sets a flag for as long as it lives, also when an error ends the evaluation.
class FlagScope {
 public:
  // The constructor sets the flag and the destructor clears it, so the flag is cleared again even
  // when an exception from Evaluate unwinds the scope.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// The whole text must be a single name, not just begin with one, so trailing characters after a
// valid name are refused.
bool IsName(std::string_view text) {
  return !text.empty() && IsNameStart(text[0]) && NameEnd(text, 0) == text.size();
}

}  // namespace

// A name with a leading dot is joined to the last label without one: with parent_ "Loop", ".1"
// becomes "Loop.1". The returned view points into scratch_, so it holds only until the next call.
std::string_view Engine::FullName(std::string_view name) {
  if (name.empty() || name[0] != '.') return name;
  scratch_.assign(parent_);
  scratch_.append(name);
  return scratch_;
}

void Engine::Define(std::string_view name, std::int64_t value, bool variable) {
  if (!IsName(name)) throw SourceError("invalid symbol name `" + std::string(name) + "`");
  const std::string_view full = FullName(name);
  Symbol* s = symbols_.Find(full);
  if (s == nullptr) {
    s = &symbols_.Add(full);
  } else if (s->definedPass == Symbol::kAlways || (s->definedPass == pass_ && !(variable && s->variable))) {
    throw SourceError("`" + std::string(name) + "` is defined twice");
  }
  s->value = value;
  s->variable = variable;
  s->definedPass = pass_;
  s->line = line_;
}

// A label's value is its offset in out_. Only a label without a leading dot becomes the parent
// that later dotted labels attach to.
void Engine::DefineLabel(std::string_view name) {
  Define(name, static_cast<std::int64_t>(out_.size()), false);
  if (name[0] != '.') parent_.assign(name);
}

bool Engine::DefinedAbove(std::string_view name) {
  if (!IsName(name)) throw SourceError("invalid symbol name `" + std::string(name) + "`");
  const Symbol* s = symbols_.Find(FullName(name));
  return s != nullptr && s->DefinedIn(pass_);
}

std::int64_t Engine::SymbolValue(std::string_view name) {
  // A parameter of the innermost function call hides any symbol of the same name.
  if (!calls_.empty()) {
    const Call& call = calls_.back();
    for (std::size_t i = 0; i < call.function->parameters.size(); ++i) {
      if (call.function->parameters[i] == name) return call.args[i];
    }
  }
  const Symbol* s = symbols_.Find(FullName(name));
  if (s != nullptr && s->DefinedIn(pass_)) return s->value;
  // A conditional decides what is assembled, so it cannot wait for a later pass.
  if (inCondition_ && pass_ == 1) throw SourceError("`" + std::string(name) + "` must be evaluatable in first pass", true);
  // In pass 1 an unknown symbol reads as 0 and marks a forward reference, which makes RunPass ask
  // for another pass.
  forwardReference_ = true;
  if (pass_ == 1) {
    unknownRead_ = true;
    return 0;
  }
  // From pass 2 on, a symbol defined below still gives its value from the previous pass: a label
  // that pass 1 defined further down has definedPass 1 and is read in pass 2.
  if (s != nullptr && s->definedPass == pass_ - 1) return s->value;
  // Not defined in the whole previous pass nor above: no later pass will define it.
  throw SourceError("symbol `" + std::string(name) + "` is not defined", true);
}

const Engine::Function* Engine::FindFunction(std::string_view name) const {
  if (const auto it = functions_.find(name); it != functions_.end()) return &it->second;
  if (const auto it = builtinFunctions_.find(name); it != builtinFunctions_.end()) return &it->second;
  return nullptr;
}

bool Engine::IsFunction(std::string_view name) { return FindFunction(name) != nullptr; }

std::int64_t Engine::CallFunction(std::string_view name, std::span<const std::int64_t> args) {
  const Function* f = FindFunction(name);
  const std::size_t wanted = f->parameters.size();
  if (args.size() != wanted) {
    throw SourceError("`" + std::string(name) + "` takes " + std::to_string(wanted) +
                      (wanted == 1 ? " argument" : " arguments"));
  }
  if (calls_.size() >= static_cast<std::size_t>(kMaxMacroDepth)) {
    throw SourceError("function `" + std::string(name) + "` nests more than " + std::to_string(kMaxMacroDepth) + " deep", true);
  }
  // While the call is pushed, SymbolValue resolves the function's parameters to these argument
  // values.
  calls_.push_back({f, args});
  const std::int64_t value = Evaluate(f->expression, *this).number;
  calls_.pop_back();
  return value;
}

void Engine::DefineFunction(std::string_view name, std::string_view operands) {
  if (name.empty()) throw SourceError("`function` needs a name");
  if (FindFunction(name) != nullptr) throw SourceError("function `" + std::string(name) + "` is defined twice");
  // The last operand is the expression and each earlier one a parameter: "a,b,a+b" gives
  // parameters a and b. The name is checked against both user and built-in functions.
  SplitOperands(operands, items_);
  if (items_.empty() || items_.back().empty()) throw SourceError("`function` needs an expression");
  Function f;
  for (std::size_t i = 0; i + 1 < items_.size(); ++i) {
    if (!IsName(items_[i])) throw SourceError("invalid function parameter `" + std::string(items_[i]) + "`");
    f.parameters.emplace_back(items_[i]);
  }
  f.expression = items_.back();
  functions_.emplace(std::string(name), std::move(f));
}

bool Engine::Condition(std::string_view text) { return ConditionValue(text).number != 0; }

Value Engine::ConditionValue(std::string_view text) {
  // While the flag is set, SymbolValue refuses in pass 1 any symbol not defined above.
  const FlagScope scope(inCondition_);
  if (TrimBlanks(text).empty()) throw SourceError("an operand is missing");
  return Evaluate(text, *this);
}

}  // namespace notefall::smps2asm
