#pragma once
#include <string_view>

namespace quellix {

// Whether the command line holds flag as one of its words (separated by blanks), in any case.
bool HasCommandLineFlag(std::string_view commandLine, std::string_view flag);

// Whether the program was started for the end-to-end probes (the flag "/probes"): its forms
// then answer another program that asks where a control lies on the screen. Only the command
// line turns it on, so that no setting left behind keeps a test hook open in the user's copy.
bool ProbesAsked(std::string_view commandLine);

}  // namespace quellix
