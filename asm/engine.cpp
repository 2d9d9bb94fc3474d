// Passes over the source until every forward reference has settled, and the first error.
#include "asm/engine.h"

#include "asm/limits.h"
#include "asm/macro_table.h"

namespace notefall::smps2asm {

namespace {

std::string_view BodyOf(const BuiltinMacro& m) {
  std::string_view body = m.body;
  if (!body.empty() && body[0] == '\n') body.remove_prefix(1);
  return body;
}

}  // namespace

Engine::Engine(const AssemblyOptions& options, bool songOnly)
    : songOnly_(songOnly), maxExpandedLines_(options.maxExpandedLines) {
  auto constant = [this](std::string_view name, std::int64_t value) {
    Symbol* s = symbols_.Find(name);
    if (s == nullptr) s = &symbols_.Add(name);
    s->value = value;
    s->definedPass = Symbol::kAlways;
  };
  for (const NamedValue& c : MacroSetConstants()) constant(c.name, c.value);
  for (const NamedValue& c : BuildSettings(options.defines)) constant(c.name, c.value);
  constant("MOMPASS", 1);

  std::vector<std::string_view> parameters;
  for (const BuiltinMacro& m : BuiltinMacros()) {
    SplitOperands(m.parameters, parameters);
    const std::string body(BodyOf(m));
    builtins_.emplace(std::string(m.name), Builtin{&m, Macro(std::string(m.name), parameters, body)});
    if (!m.alias.empty()) {
      builtins_.emplace(std::string(m.alias), Builtin{&m, Macro(std::string(m.alias), parameters, body)});
    }
  }
  for (const BuiltinFunction& f : BuiltinFunctions()) {
    SplitOperands(f.parameters, parameters);
    Function function;
    for (std::string_view p : parameters) function.parameters.emplace_back(p);
    function.expression = f.expression;
    builtinFunctions_.emplace(std::string(f.name), std::move(function));
  }
  args_.resize(kMaxMacroDepth + 2);
  lineBuffers_.resize(kMaxMacroDepth + 2);
}

std::vector<std::uint8_t> Engine::Assemble(std::string_view source) {
  if (source.size() > kMaxSourceBytes) throw AssemblyError(1, "the source is over 16 MiB");
  for (pass_ = 1;; ++pass_) {
    const bool again = RunPass(source);
    if (!again || pass_ == kMaxPasses) {
      if (deferred_) throw *deferred_;
      if (!again) return SongBytes();
      throw AssemblyError(changedLine_, "`" + changedName_ + "` still changes after " +
                                            std::to_string(kMaxPasses) + " passes");
    }
  }
}

bool Engine::RunPass(std::string_view source) {
  out_.clear();
  conditionals_.Clear();
  macros_.clear();
  functions_.clear();
  calls_.clear();
  recording_ = Recording{};
  parent_.clear();
  enumValue_ = 0;
  enumStep_ = 1;
  exitMacro_ = false;
  inCondition_ = false;
  songStarted_ = false;
  forwardReference_ = false;
  deferred_.reset();
  symbols_.Find("MOMPASS")->value = pass_;

  std::size_t line = 0;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t newline = source.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? source.size() : newline;
    FileLine(source.substr(pos, end - pos), ++line);
    if (newline == std::string_view::npos) break;
    pos = newline + 1;
  }
  EndOfSource();
  const bool changed = symbols_.EndPass(pass_, changedLine_, changedName_);
  // Without a forward reference nothing read a value that this pass had not settled yet.
  return forwardReference_ && (pass_ == 1 || changed);
}

void Engine::FileLine(std::string_view text, std::size_t line) {
  line_ = line;
  const std::size_t depth = conditionals_.Depth();
  try {
    Statement(text, 0);
  } catch (const SourceError& e) {
    Fail(e, line);
    // Go on with the next line as if this one had not been there.
    conditionals_.Truncate(depth);
    calls_.clear();
    exitMacro_ = false;
    inCondition_ = false;
  }
}

// A problem met while a forward reference may still change values can be an effect of a value
// that is not final yet: it is kept, and reported only if this pass turns out to be the last.
void Engine::Fail(const SourceError& error, std::size_t line) {
  if (error.Immediate() || !forwardReference_) throw AssemblyError(line, error.what());
  if (!deferred_) deferred_.emplace(line, error.what());
}

// The same for a problem that leaves the statement's size as it is: the statement goes on.
void Engine::Defer(const SourceError& error) {
  if (!forwardReference_) throw error;
  if (!deferred_) deferred_.emplace(line_, error.what());
}

void Engine::EndOfSource() {
  if (recording_.active) {
    Fail(SourceError("`macro` without `endm`"), recording_.line);
  } else if (conditionals_.Depth() > 0) {
    const bool isIf = conditionals_.OpenKind() == Conditionals::Kind::kIf;
    Fail(SourceError(isIf ? "`if` without `endif`" : "`switch` without `endcase`"), conditionals_.OpenLine());
  }
}

// The song is what follows smpsHeaderStartSong: its header offsets count from there, and the
// driver reads the header at the song's first byte. Bytes before it were refused as they were
// written (no driver could read them as part of this song: the offsets would miss), and a source
// without it is not a song.
std::vector<std::uint8_t> Engine::SongBytes() {
  const Symbol* start = symbols_.Find("songStart");
  if (start == nullptr || !start->DefinedIn(pass_)) {
    throw AssemblyError(1, "the source has no `smpsHeaderStartSong`");
  }
  if (start->value < 0 || static_cast<std::uint64_t>(start->value) > out_.size()) {
    throw AssemblyError(start->line, "`songStart` is outside the song");
  }
  return {out_.begin() + static_cast<std::ptrdiff_t>(start->value), out_.end()};
}

}  // namespace notefall::smps2asm
