// Reading notefall-dump's arguments; each mistake is named, so the user knows what to change.
#include "app/dump_options.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "song/text_file.h"

namespace notefall {

namespace {

std::optional<long> ParseRows(std::string_view text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

ParsedDumpOptions Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

ParsedDumpOptions ParseDumpOptions(int argc, const char* const* argv) {
  DumpOptions options;
  bool haveSong = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      options.help = true;
    } else if (!optionsEnded && arg == "--info") {
      options.info = true;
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
  if (!haveSong && !options.help) return Problem("no song given");
  // --info writes no rows and names no drums, so a row count or drum names would do nothing.
  if (options.info && (options.rows || options.drums)) return Problem("--info takes no --rows or --drums");
  return {options, ""};
}

}  // namespace notefall
