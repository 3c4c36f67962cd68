#include "platform/win32/control_place_answer.hpp"

#include <algorithm>
#include <string>

#include "platform/forms/combo_box.hpp"
#include "platform/forms/control_query.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/win32/control_place_protocol.hpp"
#include "platform/win32/text_encoding.hpp"

namespace quellix::win32 {
namespace {

// The answer goes back to the asker, which waits in its own send and so takes it at once;
// one that hangs is left.
LRESULT SendAnswer(HWND window, HWND asker, std::uintptr_t kind, const void* data, std::size_t size) {
  COPYDATASTRUCT reply{kind, static_cast<DWORD>(size), const_cast<void*>(data)};
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&reply),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, 2000, &ignored)
             ? TRUE
             : FALSE;
}

LRESULT AnswerPlace(HWND window, HWND asker, const Form& form, const ControlQuery& query, const TwipScale& scale) {
  const auto place = PlaceOf(form, query);
  if (!place) return FALSE;
  // As the painter places it: each edge on the pixel that holds it, then on the screen.
  RECT area = scale.Pixels(place->area);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  const ControlPlaceAnswer answer{area.left, area.top, area.right - area.left, area.bottom - area.top,
                                  place->shown ? 1 : 0};
  return SendAnswer(window, asker, kControlPlaceAnswer, &answer, sizeof answer);
}

// The lines of control_place_protocol.hpp; nothing for a control that holds no items or text.
std::string ContentOf(const Control& control) {
  std::string out;
  switch (control.Kind()) {
    case ControlKind::ListBox: {
      const auto& list = static_cast<const ListBox&>(control);
      out = "selected";
      for (int i : list.SelectedItems()) out += " " + std::to_string(i);
      out += "\n";
      // A list box's items are ANSI, as the list entries are.
      for (const auto& item : list.Items()) out += "item " + WideToUtf8(AnsiToWide(item)) + "\n";
      break;
    }
    case ControlKind::ComboBox: {
      const auto& combo = static_cast<const ComboBox&>(control);
      out = "selected" + (combo.ListIndex() >= 0 ? " " + std::to_string(combo.ListIndex()) : std::string()) + "\n";
      out += "text " + combo.Text() + "\n";
      for (const auto& item : combo.Items()) out += "item " + item + "\n";
      break;
    }
    case ControlKind::TextBox:
      out = "selected\ntext " + static_cast<const TextBox&>(control).Text() + "\n";
      break;
    case ControlKind::Label: {
      // A caption on one line: the answer's lines are its fields.
      std::string caption = static_cast<const Label&>(control).Caption();
      std::replace(caption.begin(), caption.end(), '\n', ' ');
      out = "selected\ntext " + caption + "\n";
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace

LRESULT AnswerControlPlace(HWND window, const Form& form, const TwipScale& scale, WPARAM wp, LPARAM lp) {
  const auto* question = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  if (!question || (question->dwData != kControlPlaceQuestion && question->dwData != kControlContentQuestion) ||
      !question->lpData || question->cbData > kControlPlaceQuestionMax)
    return FALSE;
  const auto query = ParseControlQuery({static_cast<const char*>(question->lpData), question->cbData});
  const HWND asker = reinterpret_cast<HWND>(wp);
  if (!query || !IsWindow(asker)) return FALSE;
  if (question->dwData == kControlPlaceQuestion) return AnswerPlace(window, asker, form, *query, scale);
  if (form.Name() != query->form) return FALSE;
  const Control* control = form.FindControl(query->control, query->index);
  const std::string content = control ? ContentOf(*control) : std::string();
  if (content.empty()) return FALSE;
  return SendAnswer(window, asker, kControlContentAnswer, content.data(), content.size());
}

}  // namespace quellix::win32
