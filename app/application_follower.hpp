#pragma once
#include <string>

#include "app/scan_mode.hpp"
#include "engine/close_record.hpp"
#include "engine/pass.hpp"

namespace quellix {

// A view of the application: told of every change of the state that it may show. Each
// hook does nothing unless the view wants it. A view follows while a Following of it
// lives (app/following.hpp).
class ApplicationFollower {
 public:
  // A pass, an event or the watch asked windows to close (or found none): the count, and
  // the report line that says it.
  virtual void CountChanged(KillCount /*count*/, const std::string& /*status*/) {}
  virtual void ModeChanged(ScanMode /*mode*/) {}
  virtual void OnTopChanged(bool /*onTop*/) {}
  virtual void PanelShownChanged(bool /*shown*/) {}
  // The lists in memory were read again from the list file.
  virtual void ListsReplaced() {}
  // A window was asked to close: its record is new, or it was asked again (isNew false).
  virtual void CloseRecorded(const CloseRecord& /*record*/, bool /*isNew*/) {}
  // The log file cannot be written (Italian, UTF-8); told once, and again only after it
  // had worked in between.
  virtual void LogFailed(const std::string& /*message*/) {}
  // The program ends: the view's window closes. The views that joined last hear it first,
  // so that the panel closes after the windows opened over it.
  virtual void ProgramEnding() {}

 protected:
  ~ApplicationFollower() = default;
};

}  // namespace quellix
