#include "platform/win32/backend_trace.hpp"

#include <exception>
#include <string>

namespace quellix::win32 {

void TraceStoppedException(FailureTrace& trace, std::string_view where, long number) noexcept {
  if (!trace.On()) return;
  try {
    std::string what = "eccezione sconosciuta";
    try {
      throw;
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::string place(where);
    if (number >= 0) (place += ' ') += std::to_string(number);
    trace.ExceptionStopped(place, what);
  } catch (...) {
    // Out of memory while tracing: the boundary goes on as it would without a trace.
  }
}

}  // namespace quellix::win32
