#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace quellix {

// A folder of the running test's own under the temporary folder: named after the test,
// and after this run, so that two runs of the tests at once (the plain build and the
// sanitizers' build, say) never share one.
inline std::filesystem::path TestFolder(const std::string& stem) {
  static const unsigned run = std::random_device{}();
  return std::filesystem::temp_directory_path() /
         (stem + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(run));
}

}  // namespace quellix
