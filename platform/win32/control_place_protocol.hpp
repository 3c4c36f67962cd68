#pragma once
// How another program asks a form where one of its controls lies, and how the form answers;
// window_probe.exe asks so for the end-to-end tests. Both are WM_COPYDATA messages:
// - the question, to a form's window: wParam the asker's window, dwData kControlPlaceQuestion,
//   the data "form/control" or "form/control/index" in UTF-8, as the layout tables name them;
// - the answer, sent back to the asker's window while the question is still being handled:
//   wParam the form's window, dwData kControlPlaceAnswer, the data one ControlPlaceAnswer.
// The form whose name is not the question's, or that has no such control, answers nothing
// and returns FALSE; the form that answered returns TRUE.
#include <cstdint>

namespace quellix::win32 {

inline constexpr std::uintptr_t kControlPlaceQuestion = 0x51435051;  // "QPCQ"
inline constexpr std::uintptr_t kControlPlaceAnswer = 0x51435041;    // "APCQ"
inline constexpr std::uint32_t kControlPlaceQuestionMax = 256;       // bytes; a longer question is no question

// The control's area on the screen in pixels, as the form draws it.
struct ControlPlaceAnswer {
  std::int32_t left, top, width, height;
  std::int32_t shown;  // 1: visible and inside visible containers
};

}  // namespace quellix::win32
