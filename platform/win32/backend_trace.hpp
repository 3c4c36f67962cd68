#pragma once
#include <string_view>

#include "platform/failure_trace.hpp"

namespace quellix::win32 {

// The trace that the backend's own boundaries write to. The window procedures, the input
// box's dialog procedure and the event hooks are called by the system with no context of
// the program's, so the trace is the process's one: none until the program hands it.
void SetBackendTrace(FailureTrace* trace);
FailureTrace* BackendTrace();

// Called within a catch block: the exception being handled, written to the trace with the
// place that stopped it and, when not negative, the number of the message or event that
// was being handled. Never throws.
void TraceStoppedException(std::string_view where, long number = -1) noexcept;

}  // namespace quellix::win32
