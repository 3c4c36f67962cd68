#pragma once
// How another program asks a form where one of its controls lies, and how the form answers;
// the end-to-end probes ask so (tools/control_place_question.hpp). Both are WM_COPYDATA
// messages:
// - the question, to a form's window: wParam the asker's window, dwData kControlPlaceQuestion,
//   the data "form/control" or "form/control/index" in UTF-8, as the layout tables name them;
// - the answer, sent back to the asker's window while the question is still being handled:
//   wParam the form's window, dwData kControlPlaceAnswer, the data one ControlPlaceAnswer.
// The form whose name is not the question's, or that has no such control, answers nothing
// and returns FALSE; the form that answered returns TRUE. Forms answer only when the program
// turned the answer on (Quellix.exe: the command line's "/probes"); otherwise the question
// goes to DefWindowProc, which answers nothing.
// The same question with dwData kControlContentQuestion asks what a list box, a combo box or
// a text box holds; the answer, dwData kControlContentAnswer, is UTF-8 text, a line each
// (ending in '\n'):
//   "selected" and the selected items' indexes, ascending, each after a space (none: nothing;
//   a combo box has at most one, its chosen item);
//   "text " and the text (combo boxes, text boxes, and a label's caption on one line);
//   "item " and an item's text, for each item in order (list boxes and combo boxes).
// Another kind of control answers nothing, as an unknown one does.
#include <cstdint>

namespace quellix::win32 {

// The two messages' dwData, which no other WM_COPYDATA of ours carries.
inline constexpr std::uintptr_t kControlPlaceQuestion = 0x51435051;
inline constexpr std::uintptr_t kControlPlaceAnswer = 0x51435041;
inline constexpr std::uintptr_t kControlContentQuestion = 0x51434351;
inline constexpr std::uintptr_t kControlContentAnswer = 0x51434341;
// A longer question, in bytes, is no question.
inline constexpr std::uint32_t kControlPlaceQuestionMax = 256;

// The control's area on the screen in pixels, as the form draws it.
struct ControlPlaceAnswer {
  std::int32_t left, top, width, height;
  std::int32_t shown;  // 1: visible and inside visible containers
};

}  // namespace quellix::win32
