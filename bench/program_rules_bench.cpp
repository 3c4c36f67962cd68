// The rules by program: a whole pass at 1,000 windows beside 1,000 entries a list, without
// rules by program, with none in use and with 1,000 of them, the programs known; a pass at
// 200 windows by 100 rules that press and minimise, 20 of them on the windows' text; a
// program's rules worked out at its first sight; the program file of 10,000 rules read,
// written and indexed beside the list file of 10,000 entries a list.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/program_rules.hpp"
#include "bench/vocabulary.hpp"
#include "engine/list_file.hpp"
#include "engine/pass.hpp"
#include "engine/program_cache.hpp"
#include "engine/program_file.hpp"
#include "engine/program_rule_index.hpp"
#include "engine/window_decision.hpp"
#include "engine/window_text_reader.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

// range(0) windows of the quiet titles beside range(1) entries a list; range(2) rules by
// program, 0 for none in use, -1 for the lists alone (ListsOnly: a lookup that keeps nothing).
void BM_PassProgramRules(benchmark::State& state) {
  Vocabulary vocabulary(9);
  const FilterLists lists = vocabulary.Lists(static_cast<std::size_t>(state.range(1)));
  const RuleIndex rules(lists);
  const std::vector<std::string> quiet = QuietTitles(vocabulary, lists, static_cast<std::size_t>(state.range(0)));

  SimDesktop desktop;
  KnownPrograms programs;
  for (std::size_t i = 0; i < quiet.size(); ++i) {
    const bool hidden = i % 10 == 0;
    auto window = SimWindow(quiet[i]);
    if (hidden) window.Hidden();
    const std::string program = hidden ? "helper" + std::to_string(i % kHiddenPrograms) + ".exe"
                                       : "prog" + std::to_string(i % kShownPrograms) + ".exe";
    programs.Add(desktop.AddWindow(window), program);
  }
  const Cp1252Text ansi;
  const ProgramRuleIndex programRules(ProgramRulesOf(static_cast<std::size_t>(std::max<std::int64_t>(state.range(2), 0))),
                                      ansi);
  // The programs, and what their rules say of the windows' titles, become known before the
  // passes that are measured, as they are after a desktop's first pass.
  desktop.EnumerateTopLevelWindows([&](WindowHandle w) {
    programRules.Decide(rules, programs.ProgramOf(w), NormalisedTitle(ansi, desktop.WindowText(w)), WindowShown(desktop, w));
  });

  const ProgramRuleIndex noProgramRules;
  UncachedPrograms uncached(desktop);
  const RuleSet inForce = state.range(2) < 0 ? RuleSet(ansi, rules, noProgramRules, uncached)
                                             : RuleSet(ansi, rules, programRules, programs);
  TitleCollection titles;
  KillCount killCount = 0;
  for (auto _ : state) {
    PassContext context{desktop, inForce, titles, killCount};
    benchmark::DoNotOptimize(RunPass(context));
  }
  if (killCount != 0) state.SkipWithError("a window was asked to close");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quiet.size()));
}
BENCHMARK(BM_PassProgramRules)
    ->Args({1000, 1000, -1})
    ->Args({1000, 1000, 0})
    ->Args({1000, 1000, 1000})
    ->Args({1000, 1000, 10000})
    ->Unit(benchmark::kMicrosecond);

// 100 rules that answer: 20 "premi" and "chiudi" with "Con il testo" over "*", which
// concern every window, and 80 "premi" and "riduci" by title for the windows' programs
// (no title meets them) and without a condition for the hidden windows' programs. No rule
// acts on a window.
ProgramLines AnsweringRules() {
  ProgramLines lines;
  for (std::size_t i = 0; i < 100; ++i) {
    const std::string n = std::to_string(i);
    const std::string shown = "prog" + std::to_string(i % kShownPrograms) + ".exe";
    ProgramRule rule;
    if (i % 5 == 0)
      rule = {i % 10 == 0 ? ProgramAction::Press : ProgramAction::Close, "*",
              WindowTextCondition("il periodo di prova " + n + " è scaduto"), i % 10 == 0 ? "Continua" : ""};
    else if (i % 5 == 1)
      rule = {ProgramAction::Minimize, "helper" + std::to_string(i % kHiddenPrograms), {}, {}};
    else if (i % 5 == 2)
      rule = {ProgramAction::Minimize, shown, TitleCondition{ListKind::WordList, "in riproduzione " + n}, {}};
    else
      rule = {ProgramAction::Press, shown, TitleCondition{ListKind::EqualList, "aggiornamento " + n}, "Più tardi"};
    lines.push_back(ProgramLineOf(rule));
  }
  return lines;
}

// range(0) windows, each of a static text and three buttons, of the quiet titles beside
// 100 entries a list, judged by AnsweringRules; range(1) 1: one of them hung, so that its
// text is asked again at each pass. range(2) 0: the texts already read, as at every pass
// after a window's first; 1: read anew at each pass (the cost of a pass that meets the
// windows for the first time).
void BM_PassAnsweringRules(benchmark::State& state) {
  Vocabulary vocabulary(9);
  const FilterLists lists = vocabulary.Lists(100);
  const RuleIndex rules(lists);
  const std::vector<std::string> quiet = QuietTitles(vocabulary, lists, static_cast<std::size_t>(state.range(0)));

  SimDesktop desktop;
  KnownPrograms programs;
  std::vector<WindowHandle> windows;
  for (std::size_t i = 0; i < quiet.size(); ++i) {
    const bool hidden = i % 10 == 0;
    auto window = SimWindow(quiet[i]);
    if (hidden) window.Hidden();
    const WindowHandle w = desktop.AddWindow(window.Dialog());
    desktop.AddChild(w, SimWindow("Messaggio numero " + std::to_string(i) + " del programma").Class("Static"));
    desktop.AddChild(w, SimWindow("OK").Class("Button").Id(1));
    desktop.AddChild(w, SimWindow("Annulla").Class("Button").Id(2));
    desktop.AddChild(w, SimWindow("&Guida...").Class("Button").Id(9));
    programs.Add(w, hidden ? "helper" + std::to_string(i % kHiddenPrograms) + ".exe"
                           : "prog" + std::to_string(i % kShownPrograms) + ".exe");
    windows.push_back(w);
  }
  if (state.range(1) == 1) desktop.SetHung(windows[windows.size() / 2], true);
  const Cp1252Text ansi;
  const ProgramRuleIndex programRules(AnsweringRules(), ansi);
  TitleCollection titles;
  KillCount killCount = 0;
  const auto pass = [&](WindowTextCache& texts) {
    const RuleSet inForce(ansi, rules, programRules, programs, &texts);
    PassContext context{desktop, inForce, titles, killCount};
    return RunPass(context);
  };
  // The programs' rules worked out and the texts read before the passes that are measured
  // (not by RunPass, whose instructions bench/pass_instructions.sh counts), as they are
  // after a desktop's first pass.
  WindowTextCache kept(desktop, ansi);
  const RuleSet first(ansi, rules, programRules, programs, &kept);
  desktop.EnumerateTopLevelWindows([&](WindowHandle w) {
    first.Decide(programs.ProgramOf(w), NormalisedTitle(ansi, desktop.WindowText(w)), WindowShown(desktop, w));
  });
  for (auto _ : state) {
    if (state.range(2) == 1) {
      WindowTextCache fresh(desktop, ansi);
      benchmark::DoNotOptimize(pass(fresh));
    } else {
      benchmark::DoNotOptimize(pass(kept));
    }
  }
  if (killCount != 0) state.SkipWithError("a window was acted on");
  state.counters["reads"] = benchmark::Counter(static_cast<double>(desktop.ChildReads()));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quiet.size()));
}
BENCHMARK(BM_PassAnsweringRules)
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->Args({200, 0, 1})
    ->Unit(benchmark::kMicrosecond);

// range(0) programs met for the first time against range(1) rules: each is compared with
// every wildcard rule once, and looked up in the table of the others.
void BM_ProgramRulesFirstSight(benchmark::State& state) {
  const Cp1252Text ansi;
  const FilterLists lists;
  const RuleIndex rules(lists);
  const ProgramLines lines = ProgramRulesOf(static_cast<std::size_t>(state.range(1)));
  std::vector<std::string> names;
  for (std::int64_t i = 0; i < state.range(0); ++i) names.push_back("Programma " + std::to_string(i) + ".exe");
  for (auto _ : state) {
    state.PauseTiming();
    const ProgramRuleIndex index(lines, ansi);
    state.ResumeTiming();
    for (const auto& name : names) benchmark::DoNotOptimize(index.Decide(rules, &name, "titolo"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProgramRulesFirstSight)->Args({100, 1000})->Args({100, 10000})->Unit(benchmark::kMicrosecond);

// The program file of range(0) rules: read, written, and indexed with the memory that the
// index holds; beside it the list file of range(0) entries a list read and written.
std::string ProgramFileBytes(std::size_t rules) { return FormatProgramFile(ProgramRulesOf(rules)).bytes; }

void BM_ProgramFileRead(benchmark::State& state) {
  const std::string bytes = ProgramFileBytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ParseProgramFile(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
void BM_ProgramFileWrite(benchmark::State& state) {
  const ProgramLines lines = ProgramRulesOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FormatProgramFile(lines));
}
void BM_ProgramRuleIndexBuild(benchmark::State& state) {
  const Cp1252Text ansi;
  const ProgramLines lines = ProgramRulesOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ProgramRuleIndex(lines, ansi));
  const auto before = mallinfo2().uordblks;
  {
    const ProgramRuleIndex index(lines, ansi);
    state.counters["bytes"] = static_cast<double>(mallinfo2().uordblks - before);
  }
}
void BM_ListFileRead(benchmark::State& state) {
  Vocabulary vocabulary(9);
  const std::string bytes = FormatListFile(vocabulary.Lists(static_cast<std::size_t>(state.range(0))).Contents()).bytes;
  for (auto _ : state) benchmark::DoNotOptimize(ParseListFile(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
void BM_ListFileWrite(benchmark::State& state) {
  Vocabulary vocabulary(9);
  const FilterLists lists = vocabulary.Lists(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FormatListFile(lists.Contents()));
}
BENCHMARK(BM_ProgramFileRead)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramFileWrite)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramRuleIndexBuild)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFileRead)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFileWrite)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quellix
