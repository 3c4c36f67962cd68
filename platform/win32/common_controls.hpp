#pragma once

namespace quellix::win32 {

// Loads the common controls and registers their classes, once, the first time a tooltip is
// needed: a program that waits in the notification area never shows one, and under Wine
// the library with its icons and theme costs about 2 MB of memory. The library stays
// loaded until the program ends. False when it could not be loaded.
bool LoadCommonControls();

}  // namespace quellix::win32
