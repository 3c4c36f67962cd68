#pragma once
#include <string>
#include <string_view>

#include "base/callback.hpp"
#include "platform/notify_icon.hpp"
#include "platform/timer.hpp"

namespace quellix {

class SettingsStore;

struct Version {
  int major = 0, minor = 0, revision = 0;
};

// What the program stands on beside its windows: the settings, the single instance, its
// folder and version, the user's decimal separator, the message loop and the end, the
// timers, the notification icon, and what the shell tells every program (a new taskbar,
// the end of the session).
class ProgramHost {
 public:
  virtual ~ProgramHost() = default;

  virtual SettingsStore& Settings() = 0;
  // Whether another instance of the program runs in this session.
  virtual bool PreviousInstance() = 0;
  // Gives up this copy's claim, so that a copy started from now on runs.
  virtual void ReleaseInstanceClaim() = 0;
  virtual std::string ProgramFolder() = 0;
  // The full path of a file in the program folder.
  virtual std::string ProgramFilePath(std::string_view name) = 0;
  virtual Version ProgramVersion() = 0;
  // The user's decimal separator.
  virtual char DecimalSeparator() = 0;
  // Runs events until the last form is unloaded or the program is ended.
  virtual int RunMessageLoop() = 0;
  // Ends the program at once: no unload handler runs.
  virtual void EndProgram() = 0;

  // Where the program's timers tick, windows or none.
  virtual TimerService& Timers() = 0;
  // The program's icon in the notification area.
  virtual NotifyIcon& Icon() = 0;
  // Called whenever the shell says that a taskbar now exists ("TaskbarCreated").
  virtual void SetTaskbarCreatedHandler(Callback<void()> handler) = 0;
  // Called once when the session ends (logoff, shutdown) while the program runs.
  virtual void SetEndSessionHandler(Callback<void()> handler) = 0;
};

}  // namespace quellix
