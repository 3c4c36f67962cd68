#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/pixel_geometry.hpp"

namespace quellix {
class Form;
}

namespace quellix::win32 {

// The size of a form's window, frame included, at that scale.
SIZE FormWindowSize(const Form& form, DWORD style, DWORD exStyle, const TwipScale& scale);

// Where a form's window first stands, frame included: the form's client size, at its
// start-up position, kept on the work area. owner is the owner's window or null;
// cascadeStep counts the forms placed by the system default so far.
RECT InitialFormPlace(const Form& form, HWND owner, DWORD style, DWORD exStyle, const TwipScale& scale,
                      int cascadeStep);

}  // namespace quellix::win32
