// A libFuzzer program for the target named by NOTEFALL_FUZZ_TARGET; aborts on any failed check.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_checks.h"

namespace {

const notefall::fuzz::Target& ThisTarget() {
  for (const notefall::fuzz::Target& target : notefall::fuzz::kTargets) {
    if (target.name == NOTEFALL_FUZZ_TARGET) return target;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const notefall::fuzz::Target& target = ThisTarget();
  const std::string problem = target.check({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "notefall fuzz check failed: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
