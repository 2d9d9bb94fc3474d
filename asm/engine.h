// The assembler at work: passes over the source, its symbols, macros and output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asm/assembler.h"
#include "asm/conditionals.h"
#include "asm/constants.h"
#include "asm/directives.h"
#include "asm/expression.h"
#include "asm/lexer.h"
#include "asm/macro.h"
#include "asm/source_error.h"
#include "asm/symbols.h"

namespace notefall::smps2asm {

struct BuiltinMacro;

// Assembles one source. `songOnly` refuses a sound effect's header macros at their line.
class Engine final : private ExpressionContext {
 public:
  Engine(const AssemblyOptions& options, bool songOnly);

  // The bytes from smpsHeaderStartSong's place on. Throws AssemblyError.
  std::vector<std::uint8_t> Assemble(std::string_view source);

 private:
  struct Function {
    std::vector<std::string> parameters;
    std::string expression;
  };
  struct Call {
    const Function* function;
    std::span<const std::int64_t> args;
  };
  struct Recording {  // a macro definition being read
    bool active = false;
    std::string name;
    std::vector<std::string> parameters;
    std::string body;
    int nesting = 0;
    std::size_t line = 0;
  };
  struct Builtin {
    const BuiltinMacro* entry;
    Macro macro;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  template <typename T>
  using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  // engine.cpp: passes and errors
  bool RunPass(std::string_view source);  // whether another pass is needed
  void FileLine(std::string_view text, std::size_t line);
  void Fail(const SourceError& error, std::size_t line);
  void Defer(const SourceError& error);
  void EndOfSource();
  std::vector<std::uint8_t> SongBytes();

  // symbols.cpp of the engine: names, values, definitions
  std::string_view FullName(std::string_view name);
  void Define(std::string_view name, std::int64_t value, bool variable);
  void DefineLabel(std::string_view name);
  bool DefinedAbove(std::string_view name);
  std::int64_t SymbolValue(std::string_view name) override;
  std::int64_t Address() override { return statementAddress_; }
  bool IsFunction(std::string_view name) override;
  std::int64_t CallFunction(std::string_view name, std::span<const std::int64_t> args) override;
  const Function* FindFunction(std::string_view name) const;
  void DefineFunction(std::string_view name, std::string_view operands);
  bool Condition(std::string_view text);
  Value ConditionValue(std::string_view text);

  // statements.cpp: one line of the file or of a macro's expansion
  void Statement(std::string_view text, int depth);
  void ConditionalStatement(Directive directive, const smps2asm::Statement& s);
  void DirectiveStatement(Directive directive, const smps2asm::Statement& s, int depth);
  const Macro* FindMacro(std::string_view name, Directive directive, const BuiltinMacro** entry) const;
  void Expand(const Macro& macro, std::string_view operands, int depth);
  void StartMacro(const smps2asm::Statement& s);
  void RecordMacroLine(std::string_view line);
  void Enumerate(std::string_view operands, bool restart);

  // data.cpp: dc.b, dc.w, dc.l
  void Data(std::string_view operands, int size, std::string_view op);
  void RequireSongStart();
  void Reserve(std::size_t bytes);

  const bool songOnly_;
  std::vector<NamedValue> settings_;
  SymbolTable symbols_;
  NameMap<Builtin> builtins_;  // by name and by old name
  NameMap<Function> builtinFunctions_;

  // The pass's state.
  int pass_ = 0;
  std::size_t line_ = 0;  // the line of the file being assembled
  std::vector<std::uint8_t> out_;
  std::int64_t statementAddress_ = 0;  // `*`: where the current statement starts
  Conditionals conditionals_;
  NameMap<Macro> macros_;
  NameMap<Function> functions_;
  std::vector<Call> calls_;
  Recording recording_;
  std::string parent_;   // the last label not starting with a dot: local labels belong to it
  std::string scratch_;  // a local label's full name
  std::int64_t enumValue_ = 0;
  std::int64_t enumStep_ = 1;
  bool exitMacro_ = false;
  bool inCondition_ = false;
  bool songStarted_ = false;
  bool forwardReference_ = false;  // values read in this pass may still change
  bool unknownRead_ = false;       // an expression read a symbol the first pass has not met yet
  std::optional<AssemblyError> deferred_;
  std::size_t changedLine_ = 0;  // the earliest symbol that changed in the pass
  std::string changedName_;
  std::vector<std::string_view> items_;  // the operands of `case`, `enum`, `set`, `function`

  // Over all passes, against the limits.
  std::size_t expandedLines_ = 0;
  std::size_t expandedChars_ = 0;
  std::size_t maxExpandedLines_;

  // One argument list and one line buffer per macro nesting level, reused.
  std::vector<std::vector<std::string_view>> args_;
  std::vector<std::string> lineBuffers_;
};

}  // namespace notefall::smps2asm
