// Times what the options window does, from outside, as bench/options_under_wine.sh needs it.
// Each command acts as the user would (a click posted to the control's place, the OK of
// the input box), then waits until the program shows the result and answers again, and
// prints the milliseconds in between on one line: "<what> <ms> <detail>".
//   options_probe.exe start EXE CLASS TITLE [ARG...]
//                                            starts EXE with the ARGs, until its window
//                                            CLASS|TITLE is shown (Quellix.exe answers the
//                                            clicks' question only when given "/probes")
//   options_probe.exe open N [N1 N2 N3]      the panel's "Opzioni", until the options window
//                                            is shown with N entries in each list box (or
//                                            N, N1, N2, N3 in the four)
//   options_probe.exe add TEXT               "Aggiungi" on page 0, TEXT typed; times from
//                                            the input box's OK to the entry shown
//   options_probe.exe select K               a click on entry 0 of page 0, then a shift-click
//                                            on entry K-1: K entries selected
//   options_probe.exe delete                 "Cancella" on page 0, until the entries are gone
//   options_probe.exe ok                     "OK", until the window is gone and the panel
//                                            answers
//   options_probe.exe cancel                 "Annulla", the same
//   options_probe.exe counts                 the four list boxes' counts
//   options_probe.exe prova N                "Prova", until its list of the open windows
//                                            holds N lines (0: any number)
//   options_probe.exe refresh N              "Aggiorna" on that page, the same
//   options_probe.exe windows                the lines of the open windows' list, UTF-8
//   options_probe.exe choose K               a click on line K of that list
//   options_probe.exe tested                 the tester's field, UTF-8
//   options_probe.exe answer yes|no          the button of the question "Quellix"
//   options_probe.exe regola                 "Aggiungi" on the page "Programmi", until the
//                                            form "Regola" is shown, having read the open
//                                            windows, and answers
//   options_probe.exe regola-refresh         its "Aggiorna", until it answers again
//   options_probe.exe regola-cancel          its "Annulla", until it is gone and the options
//                                            window answers
//   options_probe.exe calls                  what reading every top-level window costs any
//                                            program: EnumWindows, then for each window
//                                            GetWindowTextA, GetWindowThreadProcessId and
//                                            GetClassNameA, each walk timed on its own
// A step that takes longer than OPTIONS_PROBE_LIMIT seconds (default 600) prints
// "<what> >LIMIT_MS" and ends with 3, leaving the program at work. A control is clicked at
// its centre, where its form answers that it lies (tools/control_place_question.hpp).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/control_place_question.hpp"

namespace {

// When the step under way gives up; a slow build takes minutes.
DWORD g_limitMs = 600000;
DWORD g_startTick = 0;

DWORD Remaining() {
  const DWORD spent = GetTickCount() - g_startTick;
  return spent >= g_limitMs ? 0 : g_limitMs - spent;
}

LARGE_INTEGER Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t;
}

double MillisecondsSince(LARGE_INTEGER start) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(Now().QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Search {
  const char* cls;
  const char* title;
  DWORD pid;  // 0: any
  HWND found;
};

BOOL CALLBACK FindShown(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  char cls[64] = "", title[256] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, title, sizeof title);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (IsWindowVisible(hwnd) && std::strcmp(cls, s->cls) == 0 && std::strcmp(title, s->title) == 0 &&
      (s->pid == 0 || s->pid == pid)) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND Shown(const char* cls, const char* title, DWORD pid = 0) {
  Search s{cls, title, pid, nullptr};
  EnumWindows(FindShown, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND Panel() { return Shown("QuellixForm", "Quellix!"); }
HWND Options() { return Shown("QuellixForm", ""); }  // the options window has no title

// Whether the window's thread takes a message again: it has returned to its loop.
bool Answers(HWND hwnd) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, Remaining() + 1, &result) != 0;
}

LRESULT Ask(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_NORMAL, Remaining() + 1, &result)) return -1;
  return static_cast<LRESULT>(result);
}

BOOL CALLBACK CollectListBox(HWND hwnd, LPARAM param) {
  char cls[32] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (_stricmp(cls, "ListBox") == 0) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

// The list boxes of the options window in the order of their pages, the four lists and
// then the open windows of "Prova": their ids follow the order in which the window made
// them.
std::vector<HWND> AllListBoxes(HWND options) {
  std::vector<HWND> boxes;
  EnumChildWindows(options, CollectListBox, reinterpret_cast<LPARAM>(&boxes));
  std::sort(boxes.begin(), boxes.end(), [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  return boxes;
}
std::vector<HWND> ListBoxes(HWND options) {
  std::vector<HWND> boxes = AllListBoxes(options);
  if (boxes.size() > 4) boxes.resize(4);
  return boxes;
}
HWND WindowsList(HWND options) {
  const std::vector<HWND> boxes = AllListBoxes(options);
  return boxes.size() > 4 ? boxes[4] : nullptr;
}

// A click posted, as the system queues it; the caller waits for what it should do.
void Click(HWND hwnd, int x, int y) {
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The centre of a control of the form whose window is hwnd, by the names of its layout
// table, in that window's client pixels.
struct Place {
  bool found = false;
  int x = 0, y = 0;
};
Place ControlCentre(HWND hwnd, const char* form, const char* control, int index = -1) {
  quellix::win32::ControlPlaceAnswer answer{};
  if (!quellix::tools::AskControlPlace(form, control, index, answer) || !answer.shown) return {};
  POINT centre{answer.left + answer.width / 2, answer.top + answer.height / 2};
  ScreenToClient(hwnd, &centre);
  return {true, static_cast<int>(centre.x), static_cast<int>(centre.y)};
}

// A click sent: it returns once the window, and whatever it notified, has dealt with it.
bool ClickNow(HWND hwnd, int x, int y, WPARAM keys = 0) {
  return Ask(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y)) != -1 &&
         Ask(hwnd, WM_LBUTTONUP, keys, MAKELPARAM(x, y)) != -1;
}

template <typename Done>
bool WaitUntil(Done done) {
  while (!done()) {
    if (Remaining() == 0) return false;
    Sleep(1);
  }
  return true;
}

const char* g_step = "";

int Fail(const char* what) {
  if (Remaining() == 0) {
    std::printf("%s >%lu\n", g_step, static_cast<unsigned long>(g_limitMs));
    return 3;
  }
  std::fprintf(stderr, "options_probe: %s\n", what);
  return 1;
}

void Report(const char* what, double ms, const std::string& detail = {}) {
  std::printf("%s %.1f%s%s\n", what, ms, detail.empty() ? "" : " ", detail.c_str());
  std::fflush(stdout);
}

std::string Counts(HWND options) {
  std::string out;
  for (HWND box : ListBoxes(options)) out += (out.empty() ? "" : " ") + std::to_string(Ask(box, LB_GETCOUNT));
  return out;
}

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

int Start(const char* exe, const char* cls, const char* title, int argc, char** argv) {
  std::string command = std::string("\"") + exe + "\"";
  for (int i = 0; i < argc; ++i) command += std::string(" ") + argv[i];
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const LARGE_INTEGER t0 = Now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return Fail("CreateProcess failed");
  HWND shown = nullptr;
  if (!WaitUntil([&] { return (shown = Shown(cls, title, pi.dwProcessId)) != nullptr; }) || !Answers(shown))
    return Fail("the program showed no window");
  Report("start", MillisecondsSince(t0));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}

int Open(const std::vector<long>& counts) {
  const HWND panel = Panel();
  if (!panel) return Fail("no panel");
  const Place opzioni = ControlCentre(panel, "frmMain", "Cmd", 3);
  if (!opzioni.found) return Fail("no command 'Opzioni'");
  const LARGE_INTEGER t0 = Now();
  Click(panel, opzioni.x, opzioni.y);
  HWND options = nullptr;
  const bool filled = WaitUntil([&] {
    options = Options();
    if (!options) return false;
    const auto boxes = ListBoxes(options);
    if (boxes.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
      if (Ask(boxes[i], LB_GETCOUNT) != counts[i]) return false;
    return Answers(options);
  });
  if (!filled) return Fail("no options window with its lists filled");
  Report("open", MillisecondsSince(t0), Counts(options));
  return 0;
}

BOOL CALLBACK FindEdit(HWND hwnd, LPARAM param) {
  char cls[32] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (_stricmp(cls, "Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = hwnd;
  return FALSE;
}

int Add(const char* text) {
  const HWND options = Options();
  if (!options) return Fail("no options window");
  const HWND list = ListBoxes(options).at(0);
  const LRESULT before = Ask(list, LB_GETCOUNT);
  const Place aggiungi = ControlCentre(options, "frmOptions", "Add", 0);
  if (!aggiungi.found) return Fail("no 'Aggiungi' on page 0");
  Click(options, aggiungi.x, aggiungi.y);
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = Shown("#32770", "Aggiungi")) != nullptr; }) || !Answers(box))
    return Fail("no input box");
  HWND edit = nullptr;
  EnumChildWindows(box, FindEdit, reinterpret_cast<LPARAM>(&edit));
  if (!edit) return Fail("the input box has no field");
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring typed(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, typed.data(), wide);
  Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
  const LARGE_INTEGER t0 = Now();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  if (!WaitUntil([&] { return Ask(list, LB_GETCOUNT) == before + 1 && Answers(options); }))
    return Fail("the entry did not come");
  Report("add", MillisecondsSince(t0), std::to_string(before) + " -> " + std::to_string(before + 1));
  return 0;
}

int Select(long k) {
  const HWND options = Options();
  if (!options) return Fail("no options window");
  const HWND list = ListBoxes(options).at(0);
  const int height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  if (height <= 0) return Fail("no item height");
  Ask(list, LB_SETTOPINDEX, 0);
  if (!ClickNow(list, 10, height / 2)) return Fail("no answer to the first click");
  // Scrolled so that entry k-1 is the top one, then shift-clicked: the list box tells the
  // program, which reads the selection back, before the click returns.
  Ask(list, LB_SETTOPINDEX, static_cast<WPARAM>(k - 1));
  const LARGE_INTEGER t0 = Now();
  if (!ClickNow(list, 10, height / 2, MK_SHIFT)) return Fail("no answer to the shift-click");
  const double ms = MillisecondsSince(t0);
  const LRESULT selected = Ask(list, LB_GETSELCOUNT);
  if (selected != k) return Fail(("selected " + std::to_string(selected)).c_str());
  Report("select", ms, std::to_string(selected) + " selected");
  return 0;
}

int Delete() {
  const HWND options = Options();
  if (!options) return Fail("no options window");
  const HWND list = ListBoxes(options).at(0);
  const LRESULT before = Ask(list, LB_GETCOUNT);
  const LRESULT selected = Ask(list, LB_GETSELCOUNT);
  const Place cancella = ControlCentre(options, "frmOptions", "Canc", 0);
  if (!cancella.found) return Fail("no 'Cancella' on page 0");
  const LARGE_INTEGER t0 = Now();
  Click(options, cancella.x, cancella.y);
  if (!WaitUntil([&] { return Ask(list, LB_GETCOUNT) == before - selected && Answers(options); }))
    return Fail("the entries did not go");
  Report("delete", MillisecondsSince(t0), std::to_string(before) + " -> " + std::to_string(before - selected));
  return 0;
}

// "OK" (command 0) or "Annulla" (command 2), until the window is gone and the panel answers.
int Close(const char* what, int command) {
  const HWND options = Options();
  const HWND panel = Panel();
  if (!options || !panel) return Fail("no options window or no panel");
  const Place button = ControlCentre(options, "frmOptions", "Cmd", command);
  if (!button.found) return Fail("no such command");
  const LARGE_INTEGER t0 = Now();
  Click(options, button.x, button.y);
  if (!WaitUntil([&] { return !IsWindow(options) && Answers(panel); })) return Fail("the window stays");
  Report(what, MillisecondsSince(t0));
  return 0;
}

// A click sent to a control of the options window (the caption of the tab "Prova", or
// "Aggiorna"), until the open windows' list holds n lines (any number for 0) and the window
// answers. The handler fills the list before the sent click returns.
int FillWindows(const char* what, const char* control, int index, long n) {
  const HWND options = Options();
  if (!options) return Fail("no options window");
  const HWND list = WindowsList(options);
  if (!list) return Fail("no list of the open windows");
  const Place at = ControlCentre(options, "frmOptions", control, index);
  if (!at.found) return Fail("no such control shown");
  const LARGE_INTEGER t0 = Now();
  if (!ClickNow(options, at.x, at.y)) return Fail("no answer to the click");
  if (!WaitUntil([&] { return (n == 0 || Ask(list, LB_GETCOUNT) == n) && Answers(options); }))
    return Fail("the list was not filled");
  Report(what, MillisecondsSince(t0), std::to_string(Ask(list, LB_GETCOUNT)) + " lines");
  return 0;
}

HWND RuleForm() { return Shown("QuellixForm", "Regola"); }

int OpenRuleForm() {
  const HWND options = Options();
  if (!options) return Fail("no options window");
  const Place tab = ControlCentre(options, "frmOptions", "LTab", 5);
  if (!tab.found || !ClickNow(options, tab.x, tab.y)) return Fail("no tab 'Programmi'");
  const Place aggiungi = ControlCentre(options, "frmOptions", "Add", 5);
  if (!aggiungi.found) return Fail("no 'Aggiungi' on the page 'Programmi'");
  // Posted: the form is modal, and a sent click would return only once it is gone.
  const LARGE_INTEGER t0 = Now();
  Click(options, aggiungi.x, aggiungi.y);
  HWND form = nullptr;
  if (!WaitUntil([&] { return (form = RuleForm()) != nullptr && Answers(form); })) return Fail("no form 'Regola'");
  Report("regola", MillisecondsSince(t0));
  return 0;
}

int RuleFormCommand(const char* what, int command) {
  const HWND form = RuleForm();
  const HWND options = Options();
  if (!form || !options) return Fail("no form 'Regola'");
  const Place button = ControlCentre(form, "frmRegola", "Cmd", command);
  if (!button.found) return Fail("no such command");
  const LARGE_INTEGER t0 = Now();
  if (command == 2) {
    if (!ClickNow(form, button.x, button.y)) return Fail("no answer to the click");
  } else {
    Click(form, button.x, button.y);
    if (!WaitUntil([&] { return !IsWindow(form) && Answers(options); })) return Fail("the form stays");
  }
  Report(what, MillisecondsSince(t0));
  return 0;
}

int PrintWindows() {
  const HWND options = Options();
  const HWND list = options ? WindowsList(options) : nullptr;
  if (!list) return Fail("no list of the open windows");
  const LRESULT count = Ask(list, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring line(static_cast<std::size_t>(std::max<LRESULT>(Ask(list, LB_GETTEXTLEN, i), 0)) + 1, L'\0');
    const LRESULT got = Ask(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    std::printf("%s\n", Utf8(line).c_str());
  }
  return 0;
}

int Choose(long k) {
  const HWND options = Options();
  const HWND list = options ? WindowsList(options) : nullptr;
  if (!list) return Fail("no list of the open windows");
  const int height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  if (height <= 0 || k < 0 || k >= Ask(list, LB_GETCOUNT)) return Fail("no such line");
  Ask(list, LB_SETTOPINDEX, static_cast<WPARAM>(k));
  if (!ClickNow(list, 10, height / 2)) return Fail("no answer to the click");
  return 0;
}

BOOL CALLBACK CollectEdit(HWND hwnd, LPARAM param) {
  char cls[32] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  if (_stricmp(cls, "Edit") == 0) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

// The tester's field: of the options window's edit boxes the one made first (the
// frequency's is made after the pages).
int PrintTested() {
  const HWND options = Options();
  if (!options) return Fail("no options window");
  std::vector<HWND> edits;
  EnumChildWindows(options, CollectEdit, reinterpret_cast<LPARAM>(&edits));
  if (edits.empty()) return Fail("no field");
  const HWND edit = *std::min_element(edits.begin(), edits.end(),
                                      [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(Ask(edit, WM_GETTEXTLENGTH), 0)) + 1, L'\0');
  const LRESULT got = Ask(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  std::printf("%s\n", Utf8(text).c_str());
  return 0;
}

int Answer(bool yes) {
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = Shown("#32770", "Quellix")) != nullptr; })) return Fail("no question");
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(yes ? IDYES : IDNO, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, yes ? IDYES : IDNO)));
  if (!WaitUntil([&] { return !IsWindow(box); })) return Fail("the question stays");
  return 0;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

int Calls() {
  std::vector<HWND> all;
  LARGE_INTEGER t0 = Now();
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
  const double enumMs = MillisecondsSince(t0);
  char buffer[256];
  DWORD process = 0;
  t0 = Now();
  for (HWND hwnd : all) GetWindowTextA(hwnd, buffer, sizeof buffer);
  const double textMs = MillisecondsSince(t0);
  t0 = Now();
  for (HWND hwnd : all) GetWindowThreadProcessId(hwnd, &process);
  const double processMs = MillisecondsSince(t0);
  t0 = Now();
  for (HWND hwnd : all) GetClassNameA(hwnd, buffer, sizeof buffer);
  const double classMs = MillisecondsSince(t0);
  std::printf("calls %zu windows: EnumWindows %.1f ms, GetWindowTextA %.1f ms, GetWindowThreadProcessId %.1f ms, "
              "GetClassNameA %.1f ms\n",
              all.size(), enumMs, textMs, processMs, classMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  if (const char* limit = std::getenv("OPTIONS_PROBE_LIMIT")) g_limitMs = static_cast<DWORD>(std::atol(limit)) * 1000;
  g_step = argc >= 2 ? argv[1] : "";
  g_startTick = GetTickCount();
  if (command == "start" && argc >= 5) return Start(argv[2], argv[3], argv[4], argc - 5, argv + 5);
  if (command == "open" && (argc == 3 || argc == 6)) {
    std::vector<long> counts;
    for (int i = 0; i < 4; ++i) counts.push_back(std::atol(argv[argc == 3 ? 2 : 2 + i]));
    return Open(counts);
  }
  if (command == "add" && argc >= 3) return Add(argv[2]);
  if (command == "select" && argc >= 3) return Select(std::atol(argv[2]));
  if (command == "delete") return Delete();
  if (command == "ok") return Close("ok", 0);
  if (command == "cancel") return Close("cancel", 2);
  if (command == "counts") {
    const HWND options = Options();
    if (!options) return Fail("no options window");
    std::printf("%s\n", Counts(options).c_str());
    return 0;
  }
  if (command == "prova" && argc >= 3) return FillWindows("prova", "LTab", 4, std::atol(argv[2]));
  if (command == "refresh" && argc >= 3) return FillWindows("refresh", "Aggiorna", -1, std::atol(argv[2]));
  if (command == "windows") return PrintWindows();
  if (command == "choose" && argc >= 3) return Choose(std::atol(argv[2]));
  if (command == "tested") return PrintTested();
  if (command == "answer" && argc >= 3) return Answer(std::strcmp(argv[2], "yes") == 0);
  if (command == "calls") return Calls();
  if (command == "regola") return OpenRuleForm();
  if (command == "regola-refresh") return RuleFormCommand("regola-refresh", 2);
  if (command == "regola-cancel") return RuleFormCommand("regola-cancel", 1);
  std::fprintf(stderr, "usage: options_probe start EXE CLASS TITLE | open N [N1 N2 N3] | add TEXT | select K | delete | ok | cancel |"
               " counts | prova N | refresh N | windows | choose K | tested | answer yes|no | calls | regola | regola-refresh |"
               " regola-cancel\n");
  return 2;
}
