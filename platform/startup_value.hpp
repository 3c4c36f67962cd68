#pragma once
#include <string>

#include "platform/platform_error.hpp"

namespace quellix {

// What reading the start-up value gave: its command line (empty when there is no such
// value, or none that is text), or the call that failed.
struct StartupValueRead {
  std::string command;
  PlatformProblem problem;
};

// The value through which Windows starts a program when the user logs on: "Quellix" under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run, a command line. Texts
// are UTF-8.
class StartupValue {
 public:
  virtual StartupValueRead Read() = 0;
  virtual PlatformProblem Write(const std::string& command) = 0;
  // Removing a value that is not there is no failure.
  virtual PlatformProblem Remove() = 0;
  // The full path of this program's exe.
  virtual std::string ExePath() = 0;

 protected:
  // Never deleted through this interface: the backend owns its value for the program's life.
  ~StartupValue() = default;
};

}  // namespace quellix
