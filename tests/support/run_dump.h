// Test helper: runs notefall-dump in-process and returns its status and both outputs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/dump.h"

namespace notefall::testing {

struct DumpResult {
  int status;
  std::string out, err;
};

inline std::string ReadAndClose(std::FILE* f) {
  std::string text;
  std::rewind(f);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

// args are the arguments after the program's name.
inline DumpResult RunDumpWith(std::vector<std::string> args) {
  args.insert(args.begin(), "notefall-dump");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = RunDump(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, ReadAndClose(out), ReadAndClose(err)};
}

}  // namespace notefall::testing
