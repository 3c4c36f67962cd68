#pragma once
#include <string>

#include "platform/window_handle.hpp"

namespace quellix {

// Which program a window belongs to, as the rules by program compare it. A pass asks it
// only while some rule by program is in use.
class ProgramLookup {
 public:
  virtual ~ProgramLookup() = default;
  // The file name of the window's program without its folder ("Annunci2.EXE"), in UTF-8;
  // null when it cannot be read. The text stays valid until the lookup is next asked to
  // forget windows that are gone.
  virtual const std::string* ProgramOf(WindowHandle window) = 0;
  // The same, for a window that a walk goes over again: where the lookup already knows it
  // from the walk before, it may answer from what it knows without asking the system (a
  // call to the window server each under Wine). Before anything is done to the window,
  // ProgramOf confirms it.
  virtual const std::string* KnownProgramOf(WindowHandle window) { return ProgramOf(window); }
  // Told after each pass's walk, whether the pass asked anything or not: a window not asked
  // since the last time is gone, or no longer judged, and may be forgotten.
  virtual void ForgetWindowsNotAsked() {}
};

}  // namespace quellix
