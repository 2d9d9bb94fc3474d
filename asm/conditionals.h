// The open `if` and `switch` blocks, and whether the current line is assembled or skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace notefall::smps2asm {

class Conditionals {
 public:
  enum class Kind { kIf, kSwitch };

  // Whether lines are assembled here: every open block is in its taken branch.
  bool Active() const { return frames_.empty() || frames_.back().active; }
  std::size_t Depth() const { return frames_.size(); }
  void Truncate(std::size_t depth) { frames_.resize(depth < frames_.size() ? depth : frames_.size()); }
  void Clear() { frames_.clear(); }
  // The line of the innermost open block, and its kind (for "`if` without `endif`").
  std::size_t OpenLine() const { return frames_.back().line; }
  Kind OpenKind() const { return frames_.back().kind; }

  // `if`: `condition` is read only when the block's surroundings are assembled.
  void If(bool condition, std::size_t line);
  // Whether `elseif` must read its condition (no earlier branch was taken); then ElseIf.
  bool ElseIfNeedsCondition() const;
  void ElseIf(bool condition);
  void Else();
  void EndIf();

  // `switch` remembers its value; `case` tells which of its values match.
  void Switch(std::int64_t number, std::string text, bool isString, std::size_t line);
  bool CaseNeedsValues() const;  // the switch is assembled and no case matched yet
  bool SwitchMatches(std::int64_t number, std::string_view text, bool isString) const;
  void Case(bool matches);
  void ElseCase();
  void EndCase();

 private:
  struct Frame {
    Kind kind = Kind::kIf;
    bool outerActive = true;  // the lines around the block are assembled
    bool active = true;       // the current branch is assembled
    bool taken = false;       // a branch was taken already
    bool sawElse = false;
    std::size_t line = 0;
    std::int64_t number = 0;  // the switch's value
    std::string text;
    bool isString = false;
  };
  // The innermost block, which must be of `kind` for `op`.
  void CheckTop(Kind kind, const char* op) const;
  // `elseif` and `case`: whether the branch must read its condition, then taking it if it holds.
  bool BranchNeedsCondition(Kind kind, const char* op, const char* after) const;
  void Branch(Kind kind, const char* op, bool condition);
  // `else` and `elsecase`: taken when no branch was; one of them per block.
  void Otherwise(Kind kind, const char* op, const char* block);
  void Close(Kind kind, const char* op);
  void Push(Frame frame);

  std::vector<Frame> frames_;
};

}  // namespace notefall::smps2asm
