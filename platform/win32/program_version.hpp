#pragma once
#include "platform/program_host.hpp"

namespace quellix::win32 {

// Major, minor and revision of the executable's file version (its VERSIONINFO resource),
// or 0.0.0 when it has none.
Version ReadProgramVersion();

}  // namespace quellix::win32
