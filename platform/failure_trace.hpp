#pragma once
#include <string_view>

#include "platform/platform_error.hpp"

namespace quellix {

// A record of what failed, for reading after the fact: each native call that came back
// failed and each exception that a boundary stopped, with its moment. Off unless the user
// asks for it; while off, nothing is written and nothing is asked of the system.
class FailureTrace {
 public:
  virtual ~FailureTrace() = default;
  virtual bool On() const = 0;
  // A native call that failed; about says what it was for (a form, a file), or nothing.
  virtual void CallFailed(const PlatformError& error, std::string_view about) = 0;
  // An exception that a boundary stopped before the system's own frames: where it was
  // stopped, and what it said of itself.
  virtual void ExceptionStopped(std::string_view where, std::string_view what) = 0;
};

}  // namespace quellix
