#pragma once
#include <string>

namespace quellix::win32 {

// The full path of the running executable, in UTF-8.
std::string ProgramPath();

// The folder of the running executable, in UTF-8, without a trailing backslash.
std::string ProgramFolder();

// The full path of a file in the program folder.
std::string ProgramFilePath(const char* name);

}  // namespace quellix::win32
