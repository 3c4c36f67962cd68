#pragma once
// What the helper programs that open test windows share: the report file that they append
// their lines to, and a plain window class.
#include <windows.h>

#include <string>

namespace quellix::tools {

// Opened for appending and shared, so that a script can read it while lines come.
inline HANDLE OpenReport(const char* path) {
  return CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// One line, CR LF, on the disk before it returns.
inline void WriteReportLine(HANDLE report, std::string line) {
  line += "\r\n";
  DWORD wrote = 0;
  WriteFile(report, line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr);
  FlushFileBuffers(report);
}

// A class with the arrow pointer and the window colour.
inline void RegisterPlainClass(HINSTANCE instance, const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// The same class by its wide name, for windows whose texts are wide.
inline void RegisterPlainClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

}  // namespace quellix::tools
