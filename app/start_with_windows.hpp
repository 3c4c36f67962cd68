#pragma once
#include <string>
#include <string_view>

#include "platform/startup_value.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// What the start-up value's command line names.
enum class StartupCommand {
  ThisExe,          // this exe, quoted: as the program and its installer write it
  ThisExeUnquoted,  // this exe, written by hand without quotes
  AnotherProgram,   // another copy (an older folder), any other program, or nothing
};

// The program that a command line names against this exe's path: Windows' paths, letters of
// either case and either slash alike; arguments after the program do not count.
StartupCommand ClassifyStartupCommand(std::string_view command, std::string_view exePath);
// The command line that starts this exe: its full path, quoted.
inline std::string StartupCommandFor(std::string_view exePath) {
  std::string command(exePath.size() + 2, '"');
  exePath.copy(command.data() + 1, exePath.size());
  return command;
}

// The tray menu's "Avvia con Windows": checked when the value names this exe.
bool StartsWithWindows(StartupValue& value);
// A click on it: removes a value that names this exe, or makes the value name it. Empty
// when done; otherwise the message for the "Quellix" box, with the system's words, and the
// value is as it was.
std::string ToggleStartWithWindows(StartupValue& value, const SystemText& system);

}  // namespace quellix
