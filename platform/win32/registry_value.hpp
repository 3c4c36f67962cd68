#pragma once
#include "platform/win32/windows_api.hpp"

#include <string>

#include "platform/win32/unique_handle.hpp"

namespace quellix::win32 {

using RegistryKey = UniqueHandle<ClosedBy<HKEY, RegCloseKey>>;

// One value read from an open key: the status of the last call, the value's type, and its
// text when it is a string (REG_SZ or REG_EXPAND_SZ, unexpanded), without the stored
// terminator.
struct RegistryText {
  LONG status = ERROR_SUCCESS;
  DWORD type = REG_NONE;
  std::wstring text;
  bool IsText() const { return status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ); }
};
RegistryText QueryTextValue(HKEY key, const wchar_t* name);
// Writes a REG_SZ value, its terminator stored with it; the status of the call.
LONG SetTextValue(HKEY key, const wchar_t* name, const std::wstring& text);

}  // namespace quellix::win32
