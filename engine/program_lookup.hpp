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
  // Told after each pass's walk, whether the pass asked anything or not: a window not asked
  // since the last time is gone, or no longer judged, and may be forgotten.
  virtual void ForgetWindowsNotAsked() {}
};

}  // namespace quellix
