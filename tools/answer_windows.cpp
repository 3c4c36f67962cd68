// Windows of another process that go only when they are answered the right way, for the
// end-to-end tests of the rules that press a button, minimise a window, or go on past an
// ignored close request.
//   answer_windows.exe REPORT WINDOW[:TITLE]...   opens each window, titled TITLE if given
//   answer_windows.exe restore TITLE              restores the minimised window titled TITLE,
//                                                 as the user does from the taskbar
// Windows, each on a thread of its own (under Wine a thread destroys its windows slowly, one
// after the other, and answers nothing meanwhile):
//   stubborn   "Promemoria": ignores the close request, goes on the system menu's Close
//   dialog     "Conferma", of the system's dialog class from a template in memory: ignores
//              the close request and the system menu's Close, goes on Cancel (IDCANCEL) only;
//              its "Annulla" button has IDCANCEL
//   update     "Aggiornamento disponibile": a text and, inside a panel of their own, the
//              buttons "Più &tardi" (goes) and "Aggiorna &ora" (stays); ignores the close request
//   countdown  "Periodo di prova": "Continua" is disabled for three seconds, then its press
//              closes the window; ignores the close request
//   expired    "Avviso": the static text "Il periodo di prova è scaduto", a read-only edit
//              box, a read-only licence of 3,000 characters ("Licenza d'uso. " repeated
//              200 times) and "OK" (goes); closes on the close request
//   minimize   "Lettore": reports its minimise and restore; closes on the close request
//   hung       "Bloccata": a text and a button, and its thread handles no message once the
//              window is shown (the program then runs until it is ended)
//   silent     "Pannello bloccato": a text and a button, and between them a panel made by a
//              thread of its own that handles no message once it is made (the window cannot
//              be destroyed then: the program runs until it is ended)
// Report lines (UTF-8, CR LF, flushed as they happen; NAME is the window's word):
//   ready                   every window exists
//   close-request NAME      WM_CLOSE arrived
//   system-close NAME       the system menu's Close arrived (WM_SYSCOMMAND SC_CLOSE)
//   cancel NAME             the Cancel command arrived (WM_COMMAND IDCANCEL)
//   pressed TEXT            a button was clicked, TEXT without its mnemonic's "&"
//   enabled TEXT            a button was enabled
//   minimized NAME          the window was minimised
//   restored NAME           the window was restored from minimised
//   destroyed NAME          the window was destroyed
// The program ends when its last window has gone.
// "restore" posts the system menu's Restore, as the taskbar does.
#include <windows.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "helper_windows.hpp"

namespace {

constexpr wchar_t kWindowClass[] = L"QuellixAnswerWindow";
constexpr wchar_t kPanelClass[] = L"QuellixAnswerPanel";
constexpr int kLater = 101;
constexpr int kUpdateNow = 102;
constexpr int kContinue = 103;
constexpr UINT_PTR kCountdownTimer = 1;
constexpr UINT kCountdownMs = 3000;

HANDLE g_report = INVALID_HANDLE_VALUE;
CRITICAL_SECTION g_reportLock;

void Report(const std::string& line) {
  EnterCriticalSection(&g_reportLock);
  quellix::tools::WriteReportLine(g_report, line);
  LeaveCriticalSection(&g_reportLock);
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::wstring Wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
  return wide;
}

// A button's text as the user reads it: without the "&" that marks its mnemonic.
std::string ButtonText(HWND button) {
  wchar_t text[256] = L"";
  GetWindowTextW(button, text, 256);
  std::wstring shown;
  for (const wchar_t* c = text; *c; ++c) {
    if (*c == L'&') {
      if (c[1] != L'&') continue;
      ++c;  // "&&" shows one "&"
    }
    shown += *c;
  }
  return Utf8(shown);
}

struct AnswerWindow {
  std::string name;  // the command line's word
  std::wstring title;
  int index = 0;
  HWND hwnd = nullptr;
  bool minimized = false;
  HANDLE created = nullptr;  // set once the window exists, or could not be made
};

// Its thread has nothing more to do.
void Destroyed(const AnswerWindow& w) {
  Report("destroyed " + w.name);
  PostQuitMessage(0);
}

HWND Control(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int width,
             int height) {
  const HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                       nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

struct SilentPanel {
  HWND parent;
  HANDLE made;
};

DWORD WINAPI SilentPanelThread(LPVOID param) {
  const auto* start = static_cast<SilentPanel*>(param);
  Control(start->parent, kPanelClass, L"Pannello", 0, 201, 10, 35, 330, 20);
  SetEvent(start->made);
  Sleep(INFINITE);  // never handles a message again
  return 0;
}

// The controls of each plain window, made at its WM_CREATE.
void MakeControls(const AnswerWindow& w) {
  const HWND hwnd = w.hwnd;
  if (w.name == "update") {
    Control(hwnd, L"STATIC", L"È disponibile una nuova versione del programma.", 0, -1, 10, 10, 330, 20);
    const HWND panel = Control(hwnd, kPanelClass, L"", 0, 200, 10, 40, 330, 40);
    Control(panel, L"BUTTON", L"Più &tardi", BS_PUSHBUTTON, kLater, 0, 5, 120, 28);
    Control(panel, L"BUTTON", L"Aggiorna &ora", BS_DEFPUSHBUTTON, kUpdateNow, 130, 5, 120, 28);
  } else if (w.name == "countdown") {
    Control(hwnd, L"STATIC", L"Attendere prima di continuare.", 0, -1, 10, 10, 330, 20);
    Control(hwnd, L"BUTTON", L"Continua", BS_PUSHBUTTON | WS_DISABLED, kContinue, 10, 45, 120, 28);
    SetTimer(hwnd, kCountdownTimer, kCountdownMs, nullptr);
  } else if (w.name == "hung") {
    Control(hwnd, L"STATIC", L"Il programma non risponde.", 0, -1, 10, 10, 330, 20);
    Control(hwnd, L"BUTTON", L"OK", BS_DEFPUSHBUTTON, IDOK, 10, 45, 120, 28);
  } else if (w.name == "silent") {
    Control(hwnd, L"STATIC", L"Un pannello non risponde.", 0, -1, 10, 10, 330, 20);
    const HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SilentPanel start{hwnd, made};
    // The panel's thread sends its parent WM_PARENTNOTIFY, which this thread answers while it waits.
    const HANDLE thread = CreateThread(nullptr, 0, SilentPanelThread, &start, 0, nullptr);
    while (thread && MsgWaitForMultipleObjects(1, &made, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    if (thread) CloseHandle(thread);
    CloseHandle(made);
    Control(hwnd, L"BUTTON", L"OK", BS_DEFPUSHBUTTON, IDOK, 10, 65, 120, 28);
  } else if (w.name == "expired") {
    Control(hwnd, L"STATIC", L"Il periodo di prova è scaduto", 0, -1, 10, 10, 330, 20);
    Control(hwnd, L"EDIT", L"Acquistare una licenza per continuare.", ES_READONLY | WS_BORDER, 300, 10, 35, 330, 22);
    std::wstring licence;
    for (int i = 0; i < 200; ++i) licence += L"Licenza d'uso. ";
    Control(hwnd, L"EDIT", licence.c_str(), ES_READONLY | ES_MULTILINE | WS_BORDER, 301, 140, 65, 200, 28);
    Control(hwnd, L"BUTTON", L"OK", BS_DEFPUSHBUTTON, IDOK, 10, 65, 120, 28);
  }
}

// A click on one of its buttons, told to the button's parent (the window or its panel).
void Clicked(AnswerWindow& w, HWND button, int id) {
  Report("pressed " + ButtonText(button));
  if (id == kLater || id == kContinue || id == IDOK) DestroyWindow(w.hwnd);
}

AnswerWindow* Of(HWND hwnd) { return reinterpret_cast<AnswerWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT CALLBACK PanelProc(HWND panel, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    if (AnswerWindow* w = Of(GetAncestor(panel, GA_ROOT))) Clicked(*w, reinterpret_cast<HWND>(lp), LOWORD(wp));
    return 0;
  }
  return DefWindowProcW(panel, msg, wp, lp);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  AnswerWindow* self = Of(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      self = static_cast<AnswerWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->hwnd = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      break;
    case WM_CREATE:
      MakeControls(*self);
      return 0;
    case WM_CLOSE:
      Report("close-request " + self->name);
      if (self->name == "expired" || self->name == "minimize") DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_CLOSE && self->name == "stubborn") {
        Report("system-close " + self->name);
        DestroyWindow(hwnd);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED && lp) Clicked(*self, reinterpret_cast<HWND>(lp), LOWORD(wp));
      return 0;
    case WM_TIMER:
      if (wp == kCountdownTimer) {
        KillTimer(hwnd, kCountdownTimer);
        const HWND button = GetDlgItem(hwnd, kContinue);
        EnableWindow(button, TRUE);
        Report("enabled " + ButtonText(button));
      }
      return 0;
    case WM_SIZE:
      if (self && wp == SIZE_MINIMIZED && !self->minimized) {
        self->minimized = true;
        Report("minimized " + self->name);
      } else if (self && wp == SIZE_RESTORED && self->minimized) {
        self->minimized = false;
        Report("restored " + self->name);
      }
      break;
    case WM_DESTROY:
      if (self) Destroyed(*self);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// A dialog template in memory: DLGTEMPLATE, its font, then each item on a DWORD boundary.
class DialogTemplate {
 public:
  DialogTemplate(const std::wstring& title, DWORD style, short width, short height, WORD items) {
    Dword(style);
    Dword(0);
    words_.push_back(items);
    for (short v : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(v));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    Text(title.c_str());
    words_.push_back(8);  // DS_SETFONT: its size in points and its face
    Text(L"MS Shell Dlg");
  }
  // classAtom: 0x0080 a button, 0x0082 a static text.
  void Item(WORD classAtom, const wchar_t* text, DWORD style, short x, short y, short width, short height, WORD id) {
    if (words_.size() % 2) words_.push_back(0);
    Dword(WS_CHILD | WS_VISIBLE | style);
    Dword(0);
    for (short v : {x, y, width, height}) words_.push_back(static_cast<WORD>(v));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(classAtom);
    Text(text);
    words_.push_back(0);  // no creation data
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Dword(DWORD v) {
    words_.push_back(LOWORD(v));
    words_.push_back(HIWORD(v));
  }
  void Text(const wchar_t* text) {
    for (; *text; ++text) words_.push_back(static_cast<WORD>(*text));
    words_.push_back(0);
  }
  std::vector<WORD> words_;  // the allocator aligns the start to a DWORD boundary at least
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  AnswerWindow* self = Of(dialog);
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<AnswerWindow*>(lp);
      self->hwnd = dialog;
      SetWindowLongPtrW(dialog, GWLP_USERDATA, lp);
      return TRUE;
    case WM_CLOSE:  // handled, so the dialog manager does not turn it into Cancel
      Report("close-request " + self->name);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) != SC_CLOSE) return FALSE;
      Report("system-close " + self->name);
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDCANCEL) {
        Report("cancel " + self->name);
        DestroyWindow(dialog);
      }
      return TRUE;
    case WM_DESTROY:
      if (self) Destroyed(*self);
      return TRUE;
  }
  return FALSE;
}

HWND OpenDialog(AnswerWindow& w) {
  DialogTemplate dialog(w.title, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 200, 70, 2);
  dialog.Item(0x0082, L"Operazione in corso: chiudere la finestra?", 0, 10, 10, 180, 20, 0xFFFF);
  dialog.Item(0x0080, L"Annulla", BS_PUSHBUTTON | WS_TABSTOP, 70, 40, 60, 16, IDCANCEL);
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), nullptr, DialogProc,
                                    reinterpret_cast<LPARAM>(&w));
}

const wchar_t* DefaultTitle(const std::string& name) {
  if (name == "stubborn") return L"Promemoria";
  if (name == "dialog") return L"Conferma";
  if (name == "update") return L"Aggiornamento disponibile";
  if (name == "countdown") return L"Periodo di prova";
  if (name == "expired") return L"Avviso";
  if (name == "minimize") return L"Lettore";
  if (name == "hung") return L"Bloccata";
  if (name == "silent") return L"Pannello bloccato";
  return nullptr;
}

bool Open(AnswerWindow& w) {
  const int index = w.index;
  HWND hwnd = nullptr;
  if (w.name == "dialog") {
    hwnd = OpenDialog(w);
    if (hwnd) SetWindowPos(hwnd, nullptr, 40 + 30 * index, 40 + 30 * index, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    hwnd = CreateWindowExW(0, kWindowClass, w.title.c_str(), WS_OVERLAPPEDWINDOW, 40 + 30 * index, 40 + 30 * index, 360,
                           140, nullptr, nullptr, GetModuleHandleW(nullptr), &w);
  }
  if (!hwnd) return false;
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return true;
}

DWORD WINAPI WindowThread(LPVOID param) {
  auto& w = *static_cast<AnswerWindow*>(param);
  const bool opened = Open(w);
  SetEvent(w.created);
  if (!opened) return 1;
  if (w.name == "hung") Sleep(INFINITE);  // never handles a message again
  const bool dialog = w.name == "dialog";
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The dialog's keys as the dialog manager handles them: Esc is its Cancel.
    if (dialog && IsDialogMessageW(w.hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const int argc = __argc;
  char** argv = __argv;
  if (argc == 3 && std::strcmp(argv[1], "restore") == 0) {
    const HWND hwnd = FindWindowW(kWindowClass, Wide(argv[2]).c_str());
    return hwnd && PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0) ? 0 : 1;
  }
  if (argc < 3) return 2;
  g_report = quellix::tools::OpenReport(argv[1]);
  if (g_report == INVALID_HANDLE_VALUE) return 3;
  InitializeCriticalSection(&g_reportLock);
  quellix::tools::RegisterPlainClass(instance, kWindowClass, WindowProc);
  quellix::tools::RegisterPlainClass(instance, kPanelClass, PanelProc);

  std::deque<AnswerWindow> windows;  // stable addresses: each window and thread points to its own
  for (int i = 2; i < argc; ++i) {
    const char* colon = std::strchr(argv[i], ':');
    AnswerWindow& w = windows.emplace_back();
    w.name = colon ? std::string(argv[i], static_cast<std::size_t>(colon - argv[i])) : std::string(argv[i]);
    const wchar_t* title = DefaultTitle(w.name);
    if (!title) return 2;
    w.title = colon ? Wide(colon + 1) : title;
    w.index = i - 2;
  }
  std::vector<HANDLE> threads;
  for (AnswerWindow& w : windows) {
    w.created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, WindowThread, &w, 0, nullptr);
    if (!thread) return 4;
    threads.push_back(thread);
  }
  for (AnswerWindow& w : windows) {
    WaitForSingleObject(w.created, 30000);
    if (!w.hwnd) return 4;
  }
  Report("ready");
  for (const HANDLE thread : threads) WaitForSingleObject(thread, INFINITE);
  return 0;
}
