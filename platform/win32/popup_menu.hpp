#pragma once
#include "platform/win32/windows_api.hpp"

namespace quellix {
class Menu;
}

namespace quellix::win32 {

// Shows the menu at the pointer, owned by owner, and waits for the choice: the index of
// the chosen item, or -1 when the menu was dismissed.
int ShowPopUpMenu(HWND owner, const Menu& menu);

}  // namespace quellix::win32
