// A precedence-climbing evaluator over the line's own text: no tokens are stored, nothing is
// allocated but the text of an error.
#include "asm/expression.h"

#include <array>
#include <limits>

#include "asm/lexer.h"
#include "asm/numbers.h"
#include "asm/source_error.h"

namespace notefall::smps2asm {

namespace {

// This value has no positive counterpart, so the shifts, division and modulo below each handle it
// on its own.
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();

enum class Op {
  kShl, kShr, kMirror, kAnd, kOr, kXor, kPow, kMul, kDiv, kMod, kAdd, kSub,
  kLogicalAnd, kLogicalOr, kLogicalXor, kEq, kNe, kLt, kGt, kLe, kGe,
};

// One binary operator found by PeekOperator: which one, how tightly it binds, and how many
// characters it takes.
struct Operator {
  Op op = Op::kAdd;
  int rank = 0;  // 3 binds tightest, 14 loosest; the prefixes `~` and `~~` are ranks 1 and 2
  std::size_t length = 0;
};

// A leading sign negates everything that binds at least as tight as `*`: `-3&1` is -(3&1).
constexpr int kSignRank = 9;
// Parsing at this rank accepts every binary operator, so a whole expression is read.
constexpr int kLoosestRank = 14;
// Parentheses, prefix operators and function arguments inside one another: each takes stack.
constexpr int kMaxNesting = 100;
// Call keeps arguments in a fixed array of this size, and one more throws.
constexpr std::size_t kMaxArguments = 16;

// Add, subtract and multiply run on unsigned values, which wrap modulo 2^64, and come back here as
// two's complement, so overflow wraps instead of being undefined.
std::int64_t Wrap(std::uint64_t bits) { return static_cast<std::int64_t>(bits); }
std::int64_t Truth(bool b) { return b ? 1 : 0; }

std::int64_t ShiftRight(std::int64_t a, std::int64_t n);

std::int64_t ShiftLeft(std::int64_t a, std::int64_t n) {
  // A negative count shifts the other way: 1<<-2 is 1>>2, which is 0. kMinInt can't be negated, so
  // it becomes 64.
  if (n < 0) return ShiftRight(a, n == kMinInt ? 64 : -n);
  // A shift by 64 or more is undefined in C++, and every bit would leave anyway.
  if (n >= 64) return 0;
  return Wrap(static_cast<std::uint64_t>(a) << n);
}

// Arithmetic: the sign fills in from the left.
std::int64_t ShiftRight(std::int64_t a, std::int64_t n) {
  if (n < 0) return ShiftLeft(a, n == kMinInt ? 64 : -n);
  // Every bit is shifted out, so only the fill is left: -1 for a negative value, 0 otherwise.
  if (n >= 64) return a < 0 ? -1 : 0;
  return a >> n;
}

// `a><n`: the lowest n bits of a in reverse order, the bits above them kept.
std::int64_t Mirror(std::int64_t a, std::int64_t n) {
  // Worked example: $16><3 has low bits 110, reversed to 011, and keeps 10000 above them, giving
  // $13.
  if (n <= 0) return a;
  if (n > 64) n = 64;
  const auto bits = static_cast<std::uint64_t>(a);
  std::uint64_t low = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    if (((bits >> i) & 1U) != 0) low |= std::uint64_t{1} << (n - 1 - i);
  }
  // With n at 64, the shift would be undefined, so the mask is all ones.
  const std::uint64_t mask = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  return Wrap((bits & ~mask) | low);
}

// Square-and-multiply, wrapping like multiplication: 3^5 sets result 3, squares b to 9 and then
// 81, and multiplies in 81 for 243. Exponent 0 gives 1, even for base 0.
std::int64_t Power(std::int64_t base, std::int64_t exponent) {
  if (exponent < 0) throw SourceError("`^` needs an exponent of 0 or more");
  std::uint64_t result = 1;
  auto b = static_cast<std::uint64_t>(base);
  auto e = static_cast<std::uint64_t>(exponent);
  while (e != 0) {
    if ((e & 1U) != 0) result *= b;
    b *= b;
    e >>= 1U;
  }
  return Wrap(result);
}

// Text is compared only when both sides are strings. A string against a number compares its packed
// value.
int CompareValues(const Value& a, const Value& b) {
  if (a.isString && b.isString) {
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
}

// Only the comparisons look past the number to a string's text. The result is always a plain
// number.
std::int64_t Apply(Op op, const Value& lhs, const Value& rhs) {
  const std::int64_t a = lhs.number;
  const std::int64_t b = rhs.number;
  const auto ua = static_cast<std::uint64_t>(a);
  const auto ub = static_cast<std::uint64_t>(b);
  switch (op) {
    case Op::kShl: return ShiftLeft(a, b);
    case Op::kShr: return ShiftRight(a, b);
    case Op::kMirror: return Mirror(a, b);
    case Op::kAnd: return a & b;
    case Op::kOr: return a | b;
    case Op::kXor: return a ^ b;
    case Op::kPow: return Power(a, b);
    case Op::kMul: return Wrap(ua * ub);
    case Op::kDiv:
      if (b == 0) throw SourceError("division by zero");
      // kMinInt / -1 overflows in C++, so it returns the wrapped quotient, kMinInt itself.
      return (a == kMinInt && b == -1) ? kMinInt : a / b;  // truncates toward zero
    case Op::kMod:
      if (b == 0) throw SourceError("division by zero");
      // kMinInt % -1 is undefined in C++, and any value modulo -1 is 0.
      return b == -1 ? 0 : a % b;  // keeps the dividend's sign
    case Op::kAdd: return Wrap(ua + ub);
    case Op::kSub: return Wrap(ua - ub);
    case Op::kLogicalAnd: return Truth(a != 0 && b != 0);
    case Op::kLogicalOr: return Truth(a != 0 || b != 0);
    case Op::kLogicalXor: return Truth((a != 0) != (b != 0));
    case Op::kEq: return Truth(CompareValues(lhs, rhs) == 0);
    case Op::kNe: return Truth(CompareValues(lhs, rhs) != 0);
    case Op::kLt: return Truth(CompareValues(lhs, rhs) < 0);
    case Op::kGt: return Truth(CompareValues(lhs, rhs) > 0);
    case Op::kLe: return Truth(CompareValues(lhs, rhs) <= 0);
    case Op::kGe: return Truth(CompareValues(lhs, rhs) >= 0);
  }
  // Reached only for an Op value outside the enumerators.
  return 0;
}

Value Number(std::int64_t n) { return Value{n, {}, false}; }

// A second sign after an operator is rejected in both Binary and Primary.
const char* const kSignAfterOperator = "a sign can't follow an operator: write `2*(-3)`";

class Parser {
 public:
  // The methods share the cursor p_ and move it past what they read. depth_ counts the open levels
  // of nesting. When a method throws, the parser is dropped, so depth_ needs no unwinding.
  Parser(std::string_view text, std::size_t pos, ExpressionContext& context)
      : s_(text), p_(pos), context_(context) {}

  std::size_t Pos() const { return p_; }

  // An expression from its start, where one run of signs may stand.
  Value Expression() {
    p_ = SkipBlanks(s_, p_);
    bool signed_ = false;
    bool negative = false;
    while (p_ < s_.size() && (s_[p_] == '-' || s_[p_] == '+')) {
      signed_ = true;
      negative = negative || s_[p_] == '-';
      p_ = SkipBlanks(s_, p_ + 1);
    }
    // Worked example: -3*2+1 reads 3*2 at kSignRank, since + is rank 10, then negates to -6 and
    // adds 1 for -5.
    if (!signed_) return Binary(kLoosestRank, Prefix());
    Value v = Binary(kSignRank, Prefix());
    if (negative) v = Number(Wrap(0 - static_cast<std::uint64_t>(v.number)));
    // Rewrapping drops a string's text, so a signed string compares as a number.
    return Binary(kLoosestRank, Number(v.number));
  }

 private:
  // Operators of rank maxRank or tighter, left to right, after `lhs`.
  Value Binary(int maxRank, Value lhs) {
    // The right side takes only tighter ranks (rank - 1), so equal ranks group to the left: 8-2-1
    // reads 8, then 2 stops before the second -, giving 6, then 5.
    for (;;) {
      p_ = SkipBlanks(s_, p_);
      Operator op;
      if (!PeekOperator(op) || op.rank > maxRank) return lhs;
      p_ = SkipBlanks(s_, p_ + op.length);
      if (p_ < s_.size() && (s_[p_] == '-' || s_[p_] == '+')) throw SourceError(kSignAfterOperator);
      const Value rhs = Binary(op.rank - 1, Prefix());
      // After any operator, a string result is a plain number.
      lhs = Number(Apply(op.op, lhs, rhs));
    }
  }

  Value Prefix() {
    p_ = SkipBlanks(s_, p_);
    // A prefix takes only the next prefix or primary, never a binary operator, so ~1+1 is (~1)+1,
    // which is -1.
    if (p_ < s_.size() && s_[p_] == '~') {
      Enter();
      Value v;
      if (p_ + 1 < s_.size() && s_[p_ + 1] == '~') {
        p_ += 2;
        // `~~` is logical not, giving 1 for 0 and 0 otherwise.
        v = Number(Truth(Prefix().number == 0));
      } else {
        ++p_;
        v = Number(~Prefix().number);
      }
      --depth_;
      return v;
    }
    return Primary();
  }

  // Parentheses, prefixes and calls each recurse, so this bounds the C++ stack.
  void Enter() {
    if (++depth_ > kMaxNesting) throw SourceError("expression nested too deep", true);
  }

  Value Primary() {
    p_ = SkipBlanks(s_, p_);
    if (p_ >= s_.size()) throw SourceError("an operand is missing");
    const char c = s_[p_];
    if (c == '(') {
      Enter();
      ++p_;
      const Value v = Expression();
      p_ = SkipBlanks(s_, p_);
      if (p_ >= s_.size() || s_[p_] != ')') throw SourceError("`)` is missing");
      ++p_;
      --depth_;
      return v;
    }
    if (c == '"' || c == '\'') return String(c);
    if (IsDigit(c) || c == '$' || c == '%' || c == '@') return NumberToken();
    // As an operand, `*` is the current address from the context.
    if (c == '*') {
      ++p_;
      return Number(context_.Address());
    }
    if (c == '-' || c == '+') throw SourceError(kSignAfterOperator);
    if (IsNameStart(c)) return Name();
    if (c == ',' || c == ')' || c == ']') throw SourceError("an operand is missing");
    throw SourceError("unexpected `" + std::string(1, c) + "`");
  }

  Value String(char quote) {
    // There are no escapes: the string ends at the next matching quote. Over eight characters, the
    // earliest are shifted out of the packed value.
    const std::size_t close = s_.find(quote, p_ + 1);
    if (close == std::string_view::npos) throw SourceError("a string has no closing " + std::string(1, quote));
    Value v;
    v.isString = true;
    v.text = s_.substr(p_ + 1, close - p_ - 1);
    std::uint64_t packed = 0;
    for (char ch : v.text) packed = (packed << 8U) | static_cast<unsigned char>(ch);
    v.number = Wrap(packed);
    p_ = close + 1;
    return v;
  }

  Value NumberToken() {
    const NumberScan scan = ScanNumber(s_, p_);
    const std::string token(s_.substr(p_, scan.end - p_));
    switch (scan.problem) {
      case NumberScan::kNotAName: throw SourceError("invalid symbol name `" + token + "`");
      case NumberScan::kBadDigits: throw SourceError("invalid number `" + token + "`");
      case NumberScan::kTooBig: throw SourceError("`" + token + "` is too big");
      case NumberScan::kNone: break;
    }
    p_ = scan.end;
    return Number(scan.value);
  }

  // A name followed by `(` is a call only if the context knows it as a function. Otherwise it is a
  // symbol, and the `(` then throws in PeekOperator.
  Value Name() {
    const std::size_t end = NameEnd(s_, p_);
    const std::string_view name = s_.substr(p_, end - p_);
    const std::size_t after = SkipBlanks(s_, end);
    if (after < s_.size() && s_[after] == '(' && context_.IsFunction(name)) {
      p_ = after + 1;
      Enter();
      const std::int64_t value = Call(name);
      --depth_;
      return Number(value);
    }
    p_ = end;
    return Number(context_.SymbolValue(name));
  }

  // Empty parentheses call with no arguments. Each argument is a full expression, which stops at
  // `,` or `)`.
  std::int64_t Call(std::string_view name) {
    std::array<std::int64_t, kMaxArguments> args{};
    std::size_t count = 0;
    p_ = SkipBlanks(s_, p_);
    if (p_ < s_.size() && s_[p_] == ')') {
      ++p_;
    } else {
      for (;;) {
        if (count == kMaxArguments) throw SourceError("too many arguments for `" + std::string(name) + "`");
        args[count++] = Expression().number;
        p_ = SkipBlanks(s_, p_);
        if (p_ < s_.size() && s_[p_] == ',') {
          ++p_;
          continue;
        }
        if (p_ >= s_.size() || s_[p_] != ')') throw SourceError("`)` is missing");
        ++p_;
        break;
      }
    }
    return context_.CallFunction(name, std::span<const std::int64_t>(args.data(), count));
  }

  // The binary operator at the position, if any; the end, `,`, `)` and `]` end the expression.
  bool PeekOperator(Operator& out) const {
    if (p_ >= s_.size()) return false;
    const char c = s_[p_];
    const char next = p_ + 1 < s_.size() ? s_[p_ + 1] : '\0';
    auto set = [&out](Op op, int rank, std::size_t length) {
      out = Operator{op, rank, length};
      return true;
    };
    switch (c) {
      case ',': case ')': case ']': return false;
      case '<':
        if (next == '<') return set(Op::kShl, 3, 2);
        if (next == '>') return set(Op::kNe, 14, 2);
        if (next == '=') return set(Op::kLe, 14, 2);
        return set(Op::kLt, 14, 1);
      case '>':
        if (next == '>') return set(Op::kShr, 3, 2);
        if (next == '<') return set(Op::kMirror, 4, 2);
        if (next == '=') return set(Op::kGe, 14, 2);
        return set(Op::kGt, 14, 1);
      case '&': return next == '&' ? set(Op::kLogicalAnd, 11, 2) : set(Op::kAnd, 5, 1);
      case '|': return next == '|' ? set(Op::kLogicalOr, 12, 2) : set(Op::kOr, 6, 1);
      case '!':
        if (next == '=') throw SourceError("`!=` is not an operator: write `<>`");
        return next == '!' ? set(Op::kLogicalXor, 13, 2) : set(Op::kXor, 7, 1);
      case '^': return set(Op::kPow, 8, 1);
      case '*': return set(Op::kMul, 9, 1);
      case '/': return set(Op::kDiv, 9, 1);
      case '#': return set(Op::kMod, 9, 1);
      case '+': return set(Op::kAdd, 10, 1);
      case '-': return set(Op::kSub, 10, 1);
      case '=': return set(Op::kEq, 14, next == '=' ? 2 : 1);
      // Anything else after an operand is an error, a name right after a number for one.
      default: throw SourceError("unexpected `" + std::string(1, c) + "`");
    }
  }

  std::string_view s_;
  std::size_t p_;
  ExpressionContext& context_;
  int depth_ = 0;
};

// Whether an operand ends at `at`: what follows it ends the whole expression.
bool EndsOperand(std::string_view text, std::size_t at) {
  const std::size_t p = SkipBlanks(text, at);
  return p >= text.size() || text[p] == ',' || text[p] == ']' || text[p] == ')';
}

}  // namespace

// A name or a $-or-decimal number standing alone skips the parser. A number with a scan problem,
// or one in `%` or `@`, takes the full path, and the parser then reports the problem.
Value EvaluateAt(std::string_view text, std::size_t& pos, ExpressionContext& context) {
  // Nearly every operand of a song is one name or one number: no operators to rank.
  const std::size_t start = SkipBlanks(text, pos);
  if (start < text.size()) {
    const char c = text[start];
    if (IsNameStart(c)) {
      const std::size_t end = NameEnd(text, start);
      if (EndsOperand(text, end)) {
        pos = end;
        return Number(context.SymbolValue(text.substr(start, end - start)));
      }
    } else if (c == '$' || IsDigit(c)) {
      const NumberScan scan = ScanNumber(text, start);
      if (scan.problem == NumberScan::kNone && EndsOperand(text, scan.end)) {
        pos = scan.end;
        return Number(scan.value);
      }
    }
  }
  Parser parser(text, pos, context);
  const Value v = parser.Expression();
  pos = parser.Pos();
  return v;
}

// EvaluateAt stops before `,`, `)` or `]`, so text such as `1)` throws here.
Value Evaluate(std::string_view text, ExpressionContext& context) {
  std::size_t pos = 0;
  const Value v = EvaluateAt(text, pos, context);
  pos = SkipBlanks(text, pos);
  if (pos < text.size()) throw SourceError("unexpected `" + std::string(1, text[pos]) + "`");
  return v;
}

// Negating through unsigned keeps kMinInt whole. -128 gives -$80, and 0 gives $0.
std::string HexText(std::int64_t value) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  std::string sign;
  if (value < 0) {
    sign = "-";
    magnitude = 0 - magnitude;
  }
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude & 0xFU]);
    magnitude >>= 4U;
  } while (magnitude != 0);
  return sign + "$" + digits;
}

}  // namespace notefall::smps2asm
