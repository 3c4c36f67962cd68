#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quellix {

// A native call that failed: the call by its name (a text that lives as long as the
// program), and the error code that the system gave.
struct PlatformError {
  std::string_view call;
  std::uint32_t code = 0;
  friend bool operator==(const PlatformError&, const PlatformError&) = default;
};

// The system's code for a service that the platform does not have (ERROR_CALL_NOT_IMPLEMENTED).
inline constexpr std::uint32_t kCallNotImplemented = 120;

// What a native call that can fail came to: nothing, or what failed.
using PlatformProblem = std::optional<PlatformError>;

}  // namespace quellix
