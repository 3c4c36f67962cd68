#pragma once

#include "base/callback.hpp"
#include "platform/platform_error.hpp"
#include "platform/window_handle.hpp"

namespace quellix {

// Tells the program, on its user-interface thread, of top-level windows of the desktop as
// they appear (created or shown) and as they are renamed. It runs no code of the program's
// inside other programs.
class WindowEvents {
 public:
  enum class Change { Appeared, Renamed };
  using Handler = Callback<void(WindowHandle window, Change change)>;

  virtual ~WindowEvents() = default;

  // Starts telling handler; where the platform gives no such events, what failed, and then
  // nothing is told. Starting again while listening changes nothing.
  virtual PlatformProblem Start(Handler handler) = 0;
  // No handler call comes after it returns.
  virtual void Stop() = 0;
  virtual bool Listening() const = 0;
  // Whether renames are told: where they are not, a window that gets its title after it
  // appeared has to be looked at again.
  virtual bool ReportsRenames() const = 0;
};

}  // namespace quellix
