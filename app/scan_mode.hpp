#pragma once

namespace quellix {

// Manual (a pass on demand) or automatic (passes on the timer, and new windows judged as
// they appear).
enum class ScanMode { Manual, Automatic };

}  // namespace quellix
