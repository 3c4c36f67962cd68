// The form "Regola"'s live line at 2,000 open windows, 1,000 rules by program beside 1,000
// entries a list: one keystroke's preview (no window is read), and the read of the open
// windows at the form's opening and at each refresh (titles, programs through the warm
// program cache, the texts inside every window of a known program).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/rule_preview.hpp"
#include "bench/program_rules.hpp"
#include "bench/vocabulary.hpp"
#include "engine/program_cache.hpp"
#include "engine/window_text_reader.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

// Windows of the quiet titles, one in ten hidden, each holding a static text and two
// buttons; the program cache warm, as after the passes before the form opened.
struct PreviewInput {
  explicit PreviewInput(std::size_t windows)
      : vocabulary(9),
        lists(vocabulary.Lists(1000)),
        index(lists),
        lines(ProgramRulesOf(1000)),
        programs(desktop),
        texts(desktop, ansi),
        rules(ansi, index, noProgramRules, programs, &texts) {
    const std::vector<std::string> quiet = QuietTitles(vocabulary, lists, windows);
    for (std::size_t i = 0; i < quiet.size(); ++i) {
      const bool hidden = i % 10 == 0;
      auto wanted = SimWindow(quiet[i]).Program(hidden ? "helper" + std::to_string(i % kHiddenPrograms) + ".exe"
                                                       : "prog" + std::to_string(i % kShownPrograms) + ".exe");
      if (hidden) wanted.Hidden();
      const WindowHandle window = desktop.AddWindow(wanted);
      desktop.AddChild(window, SimWindow("&Annulla").Class("Button"));
      desktop.AddChild(window, SimWindow("&OK").Class("Button"));
      desktop.AddChild(window, SimWindow("Messaggio " + std::to_string(i)).Class("Static"));
    }
    desktop.EnumerateTopLevelWindows([&](WindowHandle w) { programs.ProgramOf(w); });
  }
  Vocabulary vocabulary;
  FilterLists lists;
  SimDesktop desktop;
  Cp1252Text ansi;
  RuleIndex index;
  ProgramRuleIndex noProgramRules;
  ProgramLines lines;
  ProgramCache programs;
  WindowTextCache texts;
  RuleSet rules;
};

// A keystroke: the rule typed so far, judged beside the other lines, here in place of
// line 500. range(1): 0 a condition on the title (the windows of one program concerned,
// none matching), 1 the whole program (40 windows acted on), 2 "Con il testo" over "*.exe"
// (every window concerned, its text looked at).
void BM_PreviewKeystroke(benchmark::State& state) {
  PreviewInput input(static_cast<std::size_t>(state.range(0)));
  const RulePreview preview(input.desktop, input.rules, input.lines, 500);
  const std::vector<ProgramRule> typed = {
      {ProgramAction::Close, "prog7.exe", TitleCondition{ListKind::WordList, "aggiornamento"}, {}},
      {ProgramAction::Minimize, "prog7.exe", {}, {}},
      {ProgramAction::Press, "*.exe", WindowTextCondition("messaggio 1"), "OK"},
  };
  const ProgramRule& rule = typed[static_cast<std::size_t>(state.range(1))];
  const std::size_t childReads = input.desktop.ChildReads();
  for (auto _ : state) benchmark::DoNotOptimize(preview.Preview(rule));
  if (input.desktop.ChildReads() != childReads) state.SkipWithError("a keystroke read a window");
  state.counters["concerned"] = preview.Preview(rule).concerned;
}
BENCHMARK(BM_PreviewKeystroke)->Args({2000, 0})->Args({2000, 1})->Args({2000, 2})->Unit(benchmark::kMillisecond);

// The open windows read: at the form's opening, and at each refresh.
void BM_PreviewReadOpenWindows(benchmark::State& state) {
  PreviewInput input(static_cast<std::size_t>(state.range(0)));
  RulePreview preview(input.desktop, input.rules, input.lines, 500);
  for (auto _ : state) preview.Refresh();
  state.counters["windows"] = static_cast<double>(preview.OpenWindowCount());
}
BENCHMARK(BM_PreviewReadOpenWindows)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellix
