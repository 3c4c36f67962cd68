#pragma once
#include "platform/win32/windows_api.hpp"

#include <optional>
#include <string>

namespace quellix::win32 {

// A modal dialog with a prompt, a one-line field holding defaultText, and OK and Cancel
// buttons; the owner takes no input while it is open. The field's text on OK, nothing on
// Cancel or close.
std::optional<std::wstring> RunInputBox(HINSTANCE instance, HWND owner, const std::wstring& prompt,
                                        const std::wstring& title, const std::wstring& defaultText);

}  // namespace quellix::win32
