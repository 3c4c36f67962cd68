#pragma once
#include "platform/win32/windows_api.hpp"

#include <optional>
#include <string>

#include "platform/failure_trace.hpp"

namespace quellix::win32 {

// A modal dialog with a prompt, a one-line field holding defaultText, and OK and Cancel
// buttons; the owner takes no input while it is open. The field's text on OK, nothing on
// Cancel or close. An exception that its dialog procedure stops goes to the trace.
std::optional<std::wstring> RunInputBox(HINSTANCE instance, HWND owner, const std::wstring& prompt,
                                        const std::wstring& title, const std::wstring& defaultText,
                                        FailureTrace& trace);

}  // namespace quellix::win32
