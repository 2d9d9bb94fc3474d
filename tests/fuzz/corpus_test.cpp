// Every seed and every crasher the fuzzers kept, run through the fuzz checks in the normal build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"

namespace notefall::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = NOTEFALL_FUZZ_DIR;
const fs::path kBrokenDir = NOTEFALL_BROKEN_DIR;
const fs::path kExamplesDir = NOTEFALL_EXAMPLES_DIR;
const fs::path kAsmSongsDir = NOTEFALL_ASM_SONGS_DIR;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Regular files of a folder, in name order; a missing folder has none (crashes/ starts empty).
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Runs the target's check over its seeds, its kept crashers and any extra folders.
void CheckAll(const Target& target, const std::vector<fs::path>& extraDirs = {}) {
  const std::vector<fs::path> seeds = FilesIn(kFuzzDir / "corpus" / target.name);
  ASSERT_FALSE(seeds.empty()) << "no seeds for " << target.name;
  std::vector<fs::path> files = seeds;
  for (const fs::path& dir : extraDirs) {
    const std::vector<fs::path> more = FilesIn(dir);
    files.insert(files.end(), more.begin(), more.end());
  }
  const std::vector<fs::path> crashers = FilesIn(kFuzzDir / "crashes" / target.name);
  files.insert(files.end(), crashers.begin(), crashers.end());
  for (const fs::path& file : files) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    EXPECT_EQ(target.check(bytes), "") << file;
  }
}

const Target& Named(std::string_view name) {
  return *std::find_if(std::begin(kTargets), std::end(kTargets), [&](const Target& t) { return t.name == name; });
}

TEST(FuzzCorpus, Song) { CheckAll(Named("song"), {kBrokenDir}); }
TEST(FuzzCorpus, Drums) { CheckAll(Named("drums")); }
TEST(FuzzCorpus, SongText) { CheckAll(Named("song_text")); }
TEST(FuzzCorpus, Source) { CheckAll(Named("source"), {kExamplesDir, kAsmSongsDir}); }
TEST(FuzzCorpus, RoundTrip) { CheckAll(Named("round_trip"), {kFuzzDir / "corpus" / "song", kBrokenDir}); }

}  // namespace
}  // namespace notefall::fuzz
