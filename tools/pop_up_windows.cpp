// Opens top-level windows of another process at chosen or random moments, renames some of
// them after opening, and records when each one receives its first close request. For the
// measurement of instant close (bench/instant_close_under_wine.sh) and its end-to-end test.
//   pop_up_windows.exe REPORT [--seed N] STEP...
// Steps, run in order:
//   open:TITLE               a window now
//   renamed:MS:FIRST:SECOND  a window titled FIRST now, retitled SECOND MS ms later
//   random:N:SHARE           N windows, one every 100 to 500 ms (at random); a share SHARE
//                            (0 to 1) of them open as "Documento di prova <i>" and are renamed
//                            "Popup di prova <i> rinominata" 50 to 2000 ms later, the others
//                            open as "Popup di prova <i>"
//   burst:N                  N windows "Popup di prova raffica <i>" at once
//   wait:MS                  MS ms of handling messages (renames still due run meanwhile)
//   settle:MS                until every window has had a close request, or MS ms passed
//   ping:TITLE               how long the window with that title takes to answer a message
// The windows never close: Wine takes seconds to destroy a shown window, which would hold
// up this thread and the times it records. A window that was asked takes the title
// "Chiusa <i>" instead, which no list should condemn. Report lines, flushed as they happen (times in
// ms since the program started):
//   close-request <title>    a window's first close request
//   ping <ms> | ping-failed  the answer to ping:
//   window <i> <new|renamed> open <t> rename <t|-> request <t|->   one per window, at the end
//   ready                    every step has run
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "helper_windows.hpp"

namespace {

HANDLE g_report = INVALID_HANDLE_VALUE;
LARGE_INTEGER g_start{}, g_frequency{};

double Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart - g_start.QuadPart) / static_cast<double>(g_frequency.QuadPart);
}

void Report(const std::string& text) { quellix::tools::WriteReportLine(g_report, text); }

std::string Ms(double t) {
  if (t < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", t);
  return text;
}

struct PopUp {
  int index = 0;
  std::string title;      // as it was opened
  std::string renamedTo;  // empty: never renamed
  HWND hwnd = nullptr;
  double opened = -1, renamed = -1, requested = -1;
};
std::deque<PopUp> g_windows;  // a deque keeps the windows' addresses

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<PopUp*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  if (msg == WM_CLOSE) {
    if (self && self->requested < 0) {
      self->requested = Now();
      Report("close-request " + (self->renamed >= 0 ? self->renamedTo : self->title));
      // Closed, as far as the measurement goes: a title that no rule condemns keeps later
      // passes from asking again, as they would not ask a window that is gone.
      SetWindowTextA(hwnd, ("Chiusa " + std::to_string(self->index)).c_str());
    }
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

PopUp& Open(const std::string& title) {
  PopUp& w = g_windows.emplace_back();
  w.index = static_cast<int>(g_windows.size());
  w.title = title;
  const int slot = w.index % 24;
  w.hwnd = CreateWindowExA(0, "QuellixPopUp", title.c_str(), WS_OVERLAPPEDWINDOW, 20 + 30 * slot, 20 + 25 * slot, 260,
                           90, nullptr, nullptr, GetModuleHandleA(nullptr), &w);
  w.opened = Now();  // the window exists from here on
  if (w.hwnd) ShowWindow(w.hwnd, SW_SHOWNOACTIVATE);
  return w;
}

// A rename that falls due while the steps go on.
struct Rename {
  double due;
  PopUp* window;
};
std::vector<Rename> g_renames;

void RunDueRenames() {
  const double now = Now();
  for (auto it = g_renames.begin(); it != g_renames.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    SetWindowTextA(it->window->hwnd, it->window->renamedTo.c_str());
    it->window->renamed = Now();
    it = g_renames.erase(it);
  }
}

// Handles messages and renames until the time `until` (ms since start), or until done() holds.
template <typename Done>
void Pump(double until, Done done) {
  for (;;) {
    RunDueRenames();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    RunDueRenames();
    const double now = Now();
    if (now >= until || done()) return;
    double next = until;
    for (const auto& r : g_renames) next = r.due < next ? r.due : next;
    const double wait = next - now < 1000 ? next - now : 1000;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait > 0 ? wait + 0.5 : 0), QS_ALLINPUT);
  }
}
void Pump(double until) {
  Pump(until, [] { return false; });
}

void RenameLater(PopUp& w, const std::string& to, double afterMs) {
  w.renamedTo = to;
  g_renames.push_back({w.opened + afterMs, &w});
}

bool AllRequested() {
  for (const auto& w : g_windows)
    if (w.requested < 0) return false;
  return true;
}

void Ping(const char* title) {
  const HWND target = FindWindowA(nullptr, title);
  DWORD_PTR result = 0;
  const double from = Now();
  if (!target || !SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) {
    Report("ping-failed");
    return;
  }
  Report("ping " + Ms(Now() - from));
}

// "a:b:c" split at the first `parts - 1` colons.
std::vector<std::string> Fields(const char* arg, int parts) {
  std::vector<std::string> f;
  const char* p = arg;
  for (int i = 1; i < parts; ++i) {
    const char* colon = std::strchr(p, ':');
    if (!colon) break;
    f.emplace_back(p, colon);
    p = colon + 1;
  }
  f.emplace_back(p);
  return f;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  QueryPerformanceFrequency(&g_frequency);
  QueryPerformanceCounter(&g_start);
  g_report = quellix::tools::OpenReport(__argv[1]);
  if (g_report == INVALID_HANDLE_VALUE) return 3;

  quellix::tools::RegisterPlainClass(instance, "QuellixPopUp", WindowProc);

  std::mt19937 random(1);
  for (int i = 2; i < __argc; ++i) {
    const char* arg = __argv[i];
    if (std::strcmp(arg, "--seed") == 0 && i + 1 < __argc) {
      random.seed(static_cast<unsigned>(std::strtoul(__argv[++i], nullptr, 10)));
      continue;
    }
    const auto step = Fields(arg, 2);
    if (step.size() < 2) return 2;
    const std::string& verb = step[0];
    if (verb == "open") {
      Open(step[1]);
    } else if (verb == "renamed") {
      const auto f = Fields(step[1].c_str(), 3);
      if (f.size() < 3) return 2;
      RenameLater(Open(f[1]), f[2], std::atof(f[0].c_str()));
    } else if (verb == "random") {
      const auto f = Fields(step[1].c_str(), 2);
      const int n = std::atoi(f[0].c_str());
      const double share = f.size() > 1 ? std::atof(f[1].c_str()) : 0;
      std::uniform_real_distribution<double> gap(100, 500), later(50, 2000), coin(0, 1);
      for (int k = 1; k <= n; ++k) {
        Pump(Now() + gap(random));
        const std::string number = std::to_string(g_windows.size() + 1);
        if (coin(random) < share)
          RenameLater(Open("Documento di prova " + number), "Popup di prova " + number + " rinominata", later(random));
        else
          Open("Popup di prova " + number);
      }
    } else if (verb == "burst") {
      const int n = std::atoi(step[1].c_str());
      for (int k = 1; k <= n; ++k) Open("Popup di prova raffica " + std::to_string(k));
    } else if (verb == "wait") {
      Pump(Now() + std::atof(step[1].c_str()));
    } else if (verb == "settle") {
      Pump(Now() + std::atof(step[1].c_str()), [] { return g_renames.empty() && AllRequested(); });
    } else if (verb == "ping") {
      Ping(step[1].c_str());
    } else {
      return 2;
    }
  }
  for (const auto& w : g_windows)
    Report("window " + std::to_string(w.index) + (w.renamedTo.empty() ? " new" : " renamed") + " open " + Ms(w.opened) +
           " rename " + Ms(w.renamed) + " request " + Ms(w.requested));
  Report("ready");
  // Kept open until ended, so that the windows stay for whoever looks at them.
  Pump(1e300);
  return 0;
}
