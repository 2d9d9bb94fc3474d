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

// Capturing outerActive keeps a block inside a skipped region skipped whatever its condition:
// under an inactive frame, If(true) gives active and taken both false, and its `else` stays off
// too, because outerActive is false.
void Conditionals::If(bool condition, std::size_t line) {
  Frame f;
  f.kind = Kind::kIf;
  f.outerActive = Active();
  f.active = f.outerActive && condition;
  f.taken = f.active;
  f.line = line;
  Push(std::move(f));
}

// This returns false when an earlier branch was taken or the surroundings are skipped, so the
// caller can leave the condition unread. It is also the only place `elseif` after `else` is
// refused; Branch does not check that.
bool Conditionals::BranchNeedsCondition(Kind kind, const char* op, const char* after) const {
  CheckTop(kind, op);
  const Frame& f = frames_.back();
  if (f.sawElse) throw SourceError(std::string("`") + op + "` after `" + after + "`");
  return f.outerActive && !f.taken;
}

// Once a branch is taken, later ones stay off even when their condition holds: in if 0 / elseif 1
// / elseif 1 only the first elseif is active.
void Conditionals::Branch(Kind kind, const char* op, bool condition) {
  CheckTop(kind, op);
  Frame& f = frames_.back();
  f.active = f.outerActive && !f.taken && condition;
  f.taken = f.taken || f.active;
}

// The `else` is active only if no branch was taken; sawElse then turns away a second one or a
// later `elseif`.
void Conditionals::Otherwise(Kind kind, const char* op, const char* block) {
  CheckTop(kind, op);
  Frame& f = frames_.back();
  if (f.sawElse) throw SourceError(std::string("a second `") + op + "` for one `" + block + "`");
  f.sawElse = true;
  f.active = f.outerActive && !f.taken;
  f.taken = true;
}

void Conditionals::Close(Kind kind, const char* op) {
  CheckTop(kind, op);
  frames_.pop_back();
}

bool Conditionals::ElseIfNeedsCondition() const { return BranchNeedsCondition(Kind::kIf, "elseif", "else"); }
void Conditionals::ElseIf(bool condition) { Branch(Kind::kIf, "elseif", condition); }
void Conditionals::Else() { Otherwise(Kind::kIf, "else", "if"); }
void Conditionals::EndIf() { Close(Kind::kIf, "endif"); }

// taken starts false, so the first `case` whose values match becomes active.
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

bool Conditionals::CaseNeedsValues() const { return BranchNeedsCondition(Kind::kSwitch, "case", "elsecase"); }

// Text is compared only when both sides are strings; otherwise the numbers are. It reads the
// innermost frame without CheckTop, so an open switch must be confirmed first, as CaseNeedsValues
// does.
bool Conditionals::SwitchMatches(std::int64_t number, std::string_view text, bool isString) const {
  const Frame& f = frames_.back();
  if (f.isString && isString) return f.text == text;
  return f.number == number;
}

void Conditionals::Case(bool matches) { Branch(Kind::kSwitch, "case", matches); }
void Conditionals::ElseCase() { Otherwise(Kind::kSwitch, "elsecase", "switch"); }
void Conditionals::EndCase() { Close(Kind::kSwitch, "endcase"); }

}  // namespace notefall::smps2asm
