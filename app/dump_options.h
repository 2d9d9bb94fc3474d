// notefall-dump's command line: the options, or the reason they are wrong.
#pragma once

#include <optional>
#include <string>

namespace notefall {

inline constexpr const char* kDumpUsage =
    "usage: notefall-dump [--rows N] [--drums FILE] [--] SONG\n"
    "       notefall-dump --info [--] SONG\n";

struct DumpOptions {
  static constexpr long kDefaultRows = 10000;
  std::optional<long> rows;  // kDefaultRows when not given
  std::optional<std::string> drums;
  std::string song;
  bool info = false;  // the song's length, or its intro and loop, instead of its rows
  bool help = false;  // --help or -h: the usage line on standard output, nothing else
};

struct ParsedDumpOptions {
  std::optional<DumpOptions> options;
  std::string problem;  // why there are none, in a few words for the user
};

// "--" ends the options: every argument after it is a song name, even one starting with "-".
ParsedDumpOptions ParseDumpOptions(int argc, const char* const* argv);

}  // namespace notefall
