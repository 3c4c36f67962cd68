#pragma once
#include <string_view>

#include "platform/settings_store.hpp"

namespace quellix {

// Whether the user asked for the trace: the flag on the command line, or the setting.
bool TraceAsked(std::string_view commandLine, SettingsStore& settings);

}  // namespace quellix
