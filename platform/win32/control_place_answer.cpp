#include "platform/win32/control_place_answer.hpp"

#include "platform/forms/control_query.hpp"
#include "platform/forms/form.hpp"
#include "platform/win32/control_place_protocol.hpp"

namespace quellix::win32 {

LRESULT AnswerControlPlace(HWND window, const Form& form, const TwipScale& scale, WPARAM wp, LPARAM lp) {
  const auto* question = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  if (!question || question->dwData != kControlPlaceQuestion || !question->lpData ||
      question->cbData > kControlPlaceQuestionMax)
    return FALSE;
  const auto query = ParseControlQuery({static_cast<const char*>(question->lpData), question->cbData});
  if (!query) return FALSE;
  const auto place = PlaceOf(form, *query);
  const HWND asker = reinterpret_cast<HWND>(wp);
  if (!place || !IsWindow(asker)) return FALSE;
  // As the painter places it: each edge on the pixel that holds it, then on the screen.
  RECT area = scale.Pixels(place->area);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  ControlPlaceAnswer answer{area.left, area.top, area.right - area.left, area.bottom - area.top, place->shown ? 1 : 0};
  COPYDATASTRUCT reply{kControlPlaceAnswer, sizeof answer, &answer};
  // The asker waits in its own send, so it takes the answer at once; one that hangs is left.
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&reply),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, 2000, &ignored)
             ? TRUE
             : FALSE;
}

}  // namespace quellix::win32
