// Evaluating the assembler's expressions, with its own operator ranks (`^` is a power, `!` a XOR).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace notefall::smps2asm {

// A number, or a string that also has the value of its characters packed big-endian ("AB" is
// $4142). Two strings compare as text.
struct Value {
  std::int64_t number = 0;
  std::string_view text;  // a string's characters, viewing the expression's own text
  bool isString = false;
};

// What an expression can see of the assembler: symbols, functions and the address.
class ExpressionContext {
 public:
  virtual std::int64_t SymbolValue(std::string_view name) = 0;
  virtual std::int64_t Address() = 0;
  virtual bool IsFunction(std::string_view name) = 0;
  virtual std::int64_t CallFunction(std::string_view name, std::span<const std::int64_t> args) = 0;

 protected:
  ExpressionContext() = default;
  ExpressionContext(const ExpressionContext&) = default;
  ExpressionContext& operator=(const ExpressionContext&) = default;
  ~ExpressionContext() = default;
};

// Evaluates the expression that starts at `pos` and advances `pos` past it, stopping before a `,`,
// `]` or `)` outside parentheses, or at the end. Throws SourceError.
Value EvaluateAt(std::string_view text, std::size_t& pos, ExpressionContext& context);

// Evaluates `text`, which must hold one expression and nothing else.
Value Evaluate(std::string_view text, ExpressionContext& context);

// A value as a reason quotes it: `$1C4`, `-$80`.
std::string HexText(std::int64_t value);

}  // namespace notefall::smps2asm
