/*
 * Looks for the command line's flag first and reads the settings only when the flag is absent.
 */
#include "app/trace_switch.hpp"

#include "app/command_line.hpp"
#include "app/settings_keys.hpp"

namespace quellix {

bool TraceAsked(std::string_view commandLine, SettingsStore& settings) {
  if (HasCommandLineFlag(commandLine, kTraceFlag)) return true;
  return settings.Get(kSettingsSection, kTraceKey, "") == kTraceOn;
}

}  // namespace quellix
