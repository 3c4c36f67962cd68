#pragma once
#include "platform/win32/windows_api.hpp"

#include "platform/win32/pixel_geometry.hpp"

namespace quellix {
class Form;
}

namespace quellix::win32 {

// A form's window answers the questions of control_place_protocol.hpp: where one of its
// controls lies on the screen, or what it holds, by the control's name. It reads the form
// and changes nothing.
LRESULT AnswerControlPlace(HWND window, const Form& form, const TwipScale& scale, WPARAM wp, LPARAM lp);

}  // namespace quellix::win32
