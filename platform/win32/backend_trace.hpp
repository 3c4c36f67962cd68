#pragma once
#include <string_view>

#include "platform/failure_trace.hpp"

namespace quellix::win32 {

// Called within a catch block: the exception being handled, written to the trace with the
// place that stopped it and, when not negative, the number of the message or event that
// was being handled. Never throws.
void TraceStoppedException(FailureTrace& trace, std::string_view where, long number = -1) noexcept;

}  // namespace quellix::win32
