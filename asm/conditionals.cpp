// Conditional assembly: in a skipped region only the nesting of the blocks is followed.
#include "asm/conditionals.h"

#include "asm/limits.h"
#include "asm/source_error.h"

namespace notefall::smps2asm {

void Conditionals::Push(Frame frame) {
  if (frames_.size() >= kMaxConditionalDepth) {
    throw SourceError("`if` and `switch` nested more than " + std::to_string(kMaxConditionalDepth) + " deep", true);
  }
  frames_.push_back(std::move(frame));
}

void Conditionals::CheckTop(Kind kind, const char* op) const {
  if (frames_.empty() || frames_.back().kind != kind) {
    throw SourceError(std::string("`") + op + "` without `" + (kind == Kind::kIf ? "if" : "switch") + "`");
  }
}

void Conditionals::If(bool condition, std::size_t line) {
  Frame f;
  f.kind = Kind::kIf;
  f.outerActive = Active();
  f.active = f.outerActive && condition;
  f.taken = f.active;
  f.line = line;
  Push(std::move(f));
}

bool Conditionals::ElseIfNeedsCondition() const {
  CheckTop(Kind::kIf, "elseif");
  const Frame& f = frames_.back();
  if (f.sawElse) throw SourceError("`elseif` after `else`");
  return f.outerActive && !f.taken;
}

void Conditionals::ElseIf(bool condition) {
  CheckTop(Kind::kIf, "elseif");
  Frame& f = frames_.back();
  f.active = f.outerActive && !f.taken && condition;
  f.taken = f.taken || f.active;
}

void Conditionals::Else() {
  CheckTop(Kind::kIf, "else");
  Frame& f = frames_.back();
  if (f.sawElse) throw SourceError("a second `else` for one `if`");
  f.sawElse = true;
  f.active = f.outerActive && !f.taken;
  f.taken = true;
}

void Conditionals::EndIf() {
  CheckTop(Kind::kIf, "endif");
  frames_.pop_back();
}

void Conditionals::Switch(std::int64_t number, std::string text, bool isString, std::size_t line) {
  Frame f;
  f.kind = Kind::kSwitch;
  f.outerActive = Active();
  f.active = false;  // nothing is assembled between `switch` and the first `case`
  f.line = line;
  f.number = number;
  f.text = std::move(text);
  f.isString = isString;
  Push(std::move(f));
}

bool Conditionals::CaseNeedsValues() const {
  CheckTop(Kind::kSwitch, "case");
  const Frame& f = frames_.back();
  if (f.sawElse) throw SourceError("`case` after `elsecase`");
  return f.outerActive && !f.taken;
}

bool Conditionals::SwitchMatches(std::int64_t number, std::string_view text, bool isString) const {
  const Frame& f = frames_.back();
  if (f.isString && isString) return f.text == text;
  return f.number == number;
}

void Conditionals::Case(bool matches) {
  CheckTop(Kind::kSwitch, "case");
  Frame& f = frames_.back();
  f.active = f.outerActive && !f.taken && matches;
  f.taken = f.taken || f.active;
}

void Conditionals::ElseCase() {
  CheckTop(Kind::kSwitch, "elsecase");
  Frame& f = frames_.back();
  if (f.sawElse) throw SourceError("a second `elsecase` for one `switch`");
  f.sawElse = true;
  f.active = f.outerActive && !f.taken;
  f.taken = true;
}

void Conditionals::EndCase() {
  CheckTop(Kind::kSwitch, "endcase");
  frames_.pop_back();
}

}  // namespace notefall::smps2asm
