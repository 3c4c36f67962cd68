#pragma once

namespace quellix {

// Where the program keeps its four settings, and the values it writes.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kIntervalKey = "Interval";
inline constexpr const char* kModeKey = "Mode";
inline constexpr const char* kOnTopKey = "On Top";
inline constexpr const char* kMinKey = "Min";
inline constexpr const char* kModeAuto = "Auto";
inline constexpr const char* kModeManual = "Manual";
inline constexpr const char* kYes = "SI";
inline constexpr const char* kNo = "NO";

}  // namespace quellix
