#pragma once

namespace quellix {

// Where the program keeps its settings, and the values it writes.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kIntervalKey = "Interval";
inline constexpr const char* kModeKey = "Mode";
inline constexpr const char* kOnTopKey = "On Top";
inline constexpr const char* kMinKey = "Min";
// Whether the close record is written to the log file: exactly "NO" turns it off.
inline constexpr const char* kLogKey = "Log";
// Whether failures are written to the trace file: exactly "1" turns it on, as the command
// line's flag does.
inline constexpr const char* kTraceKey = "Trace";
inline constexpr const char* kTraceOn = "1";
inline constexpr const char* kTraceFlag = "/trace";
// The command line's flag that opens the end-to-end probes' answer (command_line.hpp).
inline constexpr const char* kProbesFlag = "/probes";
inline constexpr const char* kModeAuto = "Auto";
inline constexpr const char* kModeManual = "Manual";
inline constexpr const char* kYes = "SI";
inline constexpr const char* kNo = "NO";

}  // namespace quellix
