// notefall-dump: the grid of a song as text, one line per row, for reading, diffing and tests.
#pragma once

#include <cstdio>

namespace notefall {

// Runs the dump with the program's arguments; returns the exit status (0, 1 song error, 2 usage).
int RunDump(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace notefall
