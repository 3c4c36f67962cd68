#pragma once
#include <optional>
#include <string_view>

#include "platform/file_store.hpp"
#include "platform/platform_error.hpp"

namespace quellix {

// A record of what failed, for reading after the fact: each native call that came back
// failed and each exception that a boundary stopped, with its moment. Off unless the user
// asks for it; while off, nothing is written and nothing is asked of the system. The
// backend's services write their own failures to the trace they are given.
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

// The trace of a service that was given none (the trace's own files): never on.
inline FailureTrace& NoTrace() {
  class Off final : public FailureTrace {
   public:
    bool On() const override { return false; }
    void CallFailed(const PlatformError&, std::string_view) override {}
    void ExceptionStopped(std::string_view, std::string_view) override {}
  };
  static Off off;
  return off;
}

// The call's problem, once it is in the trace.
inline const PlatformProblem& Traced(FailureTrace& trace, const PlatformProblem& problem, std::string_view about) {
  if (problem) trace.CallFailed(*problem, about);
  return problem;
}

// A file's error, once it is in the trace with the file's path. A file that is not there
// is an answer the program expects (a first start, a list not yet written), no failure;
// nor is an error that no native call gave.
inline FileError Traced(FailureTrace& trace, FileError error) {
  if (error.systemCode != 0 && error.kind != FileError::Kind::NotFound) trace.CallFailed(FailedCall(error), error.path);
  return error;
}

}  // namespace quellix
