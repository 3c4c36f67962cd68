// Times the rule form's live preview through the Win32 layer, for bench/preview_under_wine.sh.
//   preview_probe.exe RUNS
// Reads the open windows RUNS times as the form does at its opening and at each refresh
// (RulePreview over Win32Desktop, the programs through the passes' cache, warm after the
// first), then judges a rule as one keystroke does, and prints
//   read <run> <ms> <windows>      for each read
//   keystroke <ms> <concerned>     the mean of 100 keystrokes
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app/rule_preview.hpp"
#include "engine/program_cache.hpp"
#include "engine/rule_set.hpp"
#include "platform/win32/win32_ansi_text.hpp"
#include "platform/win32/win32_desktop.hpp"

namespace {

double Milliseconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: preview_probe RUNS\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  quellix::win32::Win32Desktop desktop;
  quellix::win32::Win32AnsiText ansi;
  const quellix::RuleIndex lists{quellix::FilterLists()};
  const quellix::ProgramRuleIndex noProgramRules;
  quellix::ProgramCache programs(desktop);
  quellix::WindowTextCache texts(desktop, ansi);
  const quellix::RuleSet rules(ansi, lists, noProgramRules, programs, &texts);

  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  quellix::RulePreview preview(desktop, rules, {}, {});
  QueryPerformanceCounter(&end);
  std::printf("read 1 %.1f %zu\n", Milliseconds(start, end), preview.OpenWindowCount());
  for (int run = 2; run <= runs; ++run) {
    QueryPerformanceCounter(&start);
    preview.Refresh();
    QueryPerformanceCounter(&end);
    std::printf("read %d %.1f %zu\n", run, Milliseconds(start, end), preview.OpenWindowCount());
    std::fflush(stdout);
  }
  const quellix::ProgramRule rule{quellix::ProgramAction::Close, "hostile_windows.exe",
                                  quellix::WindowTextCondition("offerta"), {}};
  quellix::RulePreviewText text;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < 100; ++i) text = preview.Preview(rule);
  QueryPerformanceCounter(&end);
  std::printf("keystroke %.3f %d\n", Milliseconds(start, end) / 100.0, text.concerned);
  return 0;
}
