#pragma once
#include "platform/startup_value.hpp"

namespace quellix::win32 {

// The start-up value in the current user's Run key, through advapi32.
class Win32StartupValue final : public StartupValue {
 public:
  StartupValueRead Read() override;
  PlatformProblem Write(const std::string& command) override;
  PlatformProblem Remove() override;
  std::string ExePath() override;

 private:
  PlatformProblem Change(const std::string* command);
};

}  // namespace quellix::win32
