// Reading notefall-dump's arguments; each mistake is named, so the user knows what to change.
#include "app/dump_options.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "asm/song_source.h"
#include "song/text_file.h"

namespace notefall {

namespace {

// The whole text must be a number. from_chars stops at the first character that is not a digit, so
// "12x" leaves `end` short and is refused. "0", negative values, a leading "+" or blank, and
// values beyond long's range are refused as well.
std::optional<long> ParseRows(std::string_view text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// The first character must be a letter or underscore, and the rest letters, digits or underscores:
// "_a1" passes, while "1a" and the empty name fail.
bool IsSymbolName(std::string_view name) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || !letter(name.front())) return false;
  for (char c : name) {
    if (!letter(c) && !digit(c)) return false;
  }
  return true;
}

// NAME=VALUE, the value a number as source writes one ($1F, %101, @17, 31, -1).
std::optional<smps2asm::Define> ParseDefine(std::string_view text) {
  // The name ends at the first `=`, so it can never contain one; an empty name, as in "=5", fails
  // IsSymbolName.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || !IsSymbolName(text.substr(0, equals))) return std::nullopt;
  const std::optional<std::int64_t> value = smps2asm::ParseNumber(text.substr(equals + 1));
  if (!value) return std::nullopt;
  return smps2asm::Define{std::string(text.substr(0, equals)), *value};
}

ParsedDumpOptions Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

const char* ModeOption(DumpMode mode) {
  switch (mode) {
    case DumpMode::Info: return "--info";
    case DumpMode::Bin: return "--bin";
    case DumpMode::Asm: return "--asm";
    case DumpMode::Rows: break;
  }
  return "";
}

}  // namespace

ParsedDumpOptions ParseDumpOptions(int argc, const char* const* argv) {
  DumpOptions options;
  bool haveSong = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that takes a value consumes the next argument whatever it looks like, so "--label
    // --asm" makes "--asm" the label; only a value missing at the very end is named as a problem.
    const bool hasValue = i + 1 < argc;
    std::optional<DumpMode> mode;
    if (arg == "--info") mode = DumpMode::Info;
    if (arg == "--bin") mode = DumpMode::Bin;
    if (arg == "--asm") mode = DumpMode::Asm;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      options.help = true;
    } else if (!optionsEnded && mode) {
      // Repeating the same mode is allowed, but a second, different one such as "--info --bin" is
      // refused, and the message names both.
      if (options.mode != DumpMode::Rows && options.mode != *mode) {
        return Problem(std::string(ModeOption(options.mode)) + " and " + std::string(arg) + " exclude each other");
      }
      options.mode = *mode;
    } else if (!optionsEnded && arg == "--rows") {
      const std::optional<long> rows = hasValue ? ParseRows(argv[++i]) : std::nullopt;
      if (!rows) {
        return Problem("--rows needs a whole number from 1 to " +
                       std::to_string(std::numeric_limits<long>::max()));
      }
      options.rows = *rows;
    } else if (!optionsEnded && arg == "--drums") {
      if (!hasValue) return Problem("--drums needs a file name");
      options.drums = argv[++i];
    } else if (!optionsEnded && arg == "--label") {
      if (!hasValue) return Problem("--label needs a prefix");
      options.label = argv[++i];
    } else if (!optionsEnded && arg == "--define") {
      const std::optional<smps2asm::Define> define = hasValue ? ParseDefine(argv[++i]) : std::nullopt;
      if (!define) return Problem("--define needs NAME=VALUE, a symbol's name and a number such as 1 or $1F");
      options.defines.push_back(*define);
    } else if (!optionsEnded && arg.starts_with("-") && arg != "-") {
      return Problem("unknown option " + ControlsAsQuestionMarks(arg) +
                     " (a song whose name starts with - goes after --)");
    } else if (haveSong) {
      return Problem("one song at a time: " + ControlsAsQuestionMarks(arg) + " is one too many");
    } else {
      options.song = arg;
      haveSong = true;
    }
  }
  // With --help no song is needed, and the usage is all that follows.
  if (!haveSong && !options.help) return Problem("no song given");
  // Only the rows have a length to cut and drum names to show.
  if (options.mode != DumpMode::Rows && (options.rows || options.drums)) {
    return Problem(std::string(ModeOption(options.mode)) + " takes no --rows or --drums");
  }
  if (options.label && options.mode != DumpMode::Asm) return Problem("--label goes with --asm");
  // A binary song has no settings to change.
  if (!options.defines.empty() && haveSong && !smps2asm::IsSourcePath(options.song)) {
    return Problem("--define goes with a source song (a name ending in .asm)");
  }
  return {options, ""};
}

}  // namespace notefall
