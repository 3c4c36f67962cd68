#pragma once
#include <optional>
#include <string>

#include "platform/startup_value.hpp"

namespace quellix {

// The start-up value kept in memory, with the refusals a test sets up: a key that cannot
// be read, or one that takes no change.
class SimStartupValue final : public StartupValue {
 public:
  StartupValueRead Read() override {
    if (readRefusal_) return {{}, readRefusal_};
    return {value_.value_or(""), std::nullopt};
  }
  PlatformProblem Write(const std::string& command) override {
    if (writeRefusal_) return writeRefusal_;
    value_ = command;
    return std::nullopt;
  }
  PlatformProblem Remove() override {
    if (writeRefusal_) return PlatformError{"RegDeleteValueW", writeRefusal_->code};
    value_.reset();
    return std::nullopt;
  }
  std::string ExePath() override { return exePath_; }

  // What a test sets up and looks at.
  std::optional<std::string> value_;
  std::string exePath_ = "C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe";
  PlatformProblem readRefusal_;
  PlatformProblem writeRefusal_;  // for removing too, by RegDeleteValueW
};

}  // namespace quellix
