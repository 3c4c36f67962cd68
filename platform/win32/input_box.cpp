#include "platform/win32/input_box.hpp"

#include <cstring>
#include <vector>

#include "platform/win32/backend_trace.hpp"

namespace quellix::win32 {
namespace {

constexpr WORD kEditId = 100;
// A dialog item's id when nothing asks for the item, as for a static text.
constexpr WORD kNoItemId = 0xFFFF;
// In a dialog template, this word says that the next one is a predefined class's atom.
constexpr WORD kClassAtomFollows = 0xFFFF;
constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082;

// Builds a dialog template in memory, so that the dialog needs no resource script.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short cx, short cy, const std::wstring& title, WORD pointSize, const wchar_t* face) {
    AddDword(style);
    AddDword(0);  // extended style
    countAt_ = words_.size();
    Add(0);  // item count, filled in as items are added
    AddShorts(0, 0, cx, cy);
    Add(0);  // no menu
    Add(0);  // the standard dialog class
    AddText(title.c_str());
    Add(pointSize);
    AddText(face);
  }

  void AddItem(WORD windowClass, WORD id, DWORD style, short x, short y, short cx, short cy, const std::wstring& text) {
    if (words_.size() % 2) Add(0);  // each item starts on a DWORD boundary
    AddDword(style | WS_CHILD | WS_VISIBLE);
    AddDword(0);
    AddShorts(x, y, cx, cy);
    Add(id);
    Add(kClassAtomFollows);
    Add(windowClass);
    AddText(text.c_str());
    Add(0);  // no creation data
    ++words_[countAt_];
  }

  // The template in DWORD-aligned storage, as the dialog functions require.
  std::vector<DWORD> Aligned() const {
    std::vector<DWORD> out((words_.size() + 1) / 2, 0);
    std::memcpy(out.data(), words_.data(), words_.size() * sizeof(WORD));
    return out;
  }

 private:
  void Add(WORD w) { words_.push_back(w); }
  void AddDword(DWORD d) {
    Add(LOWORD(d));
    Add(HIWORD(d));
  }
  void AddShorts(short a, short b, short c, short d) {
    for (short s : {a, b, c, d}) Add(static_cast<WORD>(s));
  }
  void AddText(const wchar_t* text) {
    for (; *text; ++text) Add(static_cast<WORD>(*text));
    Add(0);
  }
  std::vector<WORD> words_;
  std::size_t countAt_ = 0;
};

struct InputState {
  const std::wstring* defaultText;
  std::wstring answer;
  FailureTrace* trace;
};

INT_PTR CALLBACK InputProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lp);
        const auto* state = reinterpret_cast<const InputState*>(lp);
        const HWND edit = GetDlgItem(dialog, kEditId);
        SetWindowTextW(edit, state->defaultText->c_str());
        SendMessageW(edit, EM_SETSEL, 0, -1);
        // The owner may be hidden (the program lives in the notification area): the
        // dialog comes to the front of its own.
        SetForegroundWindow(dialog);
        SetFocus(edit);
        return FALSE;  // the focus is set already
      }
      case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
          auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER));
          const HWND edit = GetDlgItem(dialog, kEditId);
          std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
          const int n = GetWindowTextW(edit, buffer.data(), static_cast<int>(buffer.size()));
          state->answer.assign(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        }
        break;
    }
  } catch (...) {
    // No exception may unwind through the dialog manager.
    if (const auto* state = reinterpret_cast<const InputState*>(GetWindowLongPtrW(dialog, DWLP_USER)))
      TraceStoppedException(*state->trace, "finestra di inserimento, messaggio", static_cast<long>(msg));
    EndDialog(dialog, IDCANCEL);
  }
  return FALSE;
}

}  // namespace

std::optional<std::wstring> RunInputBox(HINSTANCE instance, HWND owner, const std::wstring& prompt,
                                        const std::wstring& title, const std::wstring& defaultText,
                                        FailureTrace& trace) {
  // Dialog units: the prompt at the top left, the buttons at the right, the field below.
  DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, 82, title, 8,
                        L"MS Shell Dlg");
  dialog.AddItem(kStaticClass, kNoItemId, SS_LEFT | SS_NOPREFIX, 7, 7, 176, 46, prompt);
  dialog.AddItem(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 190, 7, 53, 14, L"OK");
  dialog.AddItem(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 190, 25, 53, 14, L"Annulla");
  dialog.AddItem(kEditClass, kEditId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 60, 236, 13, L"");
  const std::vector<DWORD> bytes = dialog.Aligned();

  InputState state{&defaultText, {}, &trace};
  const INT_PTR result =
      DialogBoxIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), owner, &InputProc,
                              reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return std::move(state.answer);
}

}  // namespace quellix::win32
