// Test helper: a scratch folder of the running test's own, empty at the start, removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace notefall::testing {

class ScratchFolder {
 public:
  // Named after the test, so that tests running side by side never share one.
  explicit ScratchFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() /
              (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace notefall::testing
