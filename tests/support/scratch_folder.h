// Test fixture: a fresh folder of the test's own, for the files a test writes, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "song/song_builder.h"

namespace notefall::testing {

class ScratchFolder : public ::testing::Test {
 public:  // table-driven tests reach these through lambdas
  void SetUp() override {
    // mkdtemp gives every run its own folder, so test runs of other build folders on this machine
    // and tests running side by side never share a file.
    std::string pattern = (std::filesystem::temp_directory_path() / "notefall-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "can't make a scratch folder";
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Writes the bytes to the named file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream file(Path(name), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) ADD_FAILURE() << "can't write " << Path(name);
    return Path(name);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string Write(const std::string& name, const SongBuilder& song) const { return Write(name, song.Build()); }

  std::filesystem::path dir_;
};

}  // namespace notefall::testing
