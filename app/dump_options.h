// notefall-dump's command line: the options, or the reason they are wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "asm/assembler.h"

namespace notefall {

inline constexpr const char* kDumpUsage =
    "usage: notefall-dump [--rows N] [--drums FILE] [--define NAME=VALUE]... [--] SONG\n"
    "       notefall-dump --info [--define NAME=VALUE]... [--] SONG\n"
    "       notefall-dump --bin [--define NAME=VALUE]... [--] SONG\n"
    "       notefall-dump --asm [--label PREFIX] [--define NAME=VALUE]... [--] SONG\n";

// What the dump writes.
enum class DumpMode {
  Rows,  // the column header and the rows
  Info,  // the song's length, or its intro and loop
  Bin,   // the song's bytes
  Asm,   // the song as SMPS2ASM source
};

struct DumpOptions {
  static constexpr long kDefaultRows = 10000;
  DumpMode mode = DumpMode::Rows;
  std::optional<long> rows;  // kDefaultRows when not given
  std::optional<std::string> drums;
  std::optional<std::string> label;            // --asm's label prefix, instead of the file name's
  std::vector<smps2asm::Define> defines;       // settings for a source song
  std::string song;
  bool help = false;  // --help or -h: the usage lines on standard output, nothing else
};

struct ParsedDumpOptions {
  std::optional<DumpOptions> options;
  std::string problem;  // why there are none, in a few words for the user
};

// "--" ends the options: every argument after it is a song name, even one starting with "-".
ParsedDumpOptions ParseDumpOptions(int argc, const char* const* argv);

}  // namespace notefall
