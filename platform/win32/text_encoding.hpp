#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace quellix::win32 {

// The program keeps paths and its own texts in UTF-8, and window titles and list
// entries in the system's ANSI code page; the wide functions take UTF-16.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);
// Characters that the code page lacks become its default character.
std::string WideToAnsi(std::wstring_view text);
// A window's text, whole, in UTF-16.
std::wstring WindowTextOf(HWND hwnd);

}  // namespace quellix::win32
