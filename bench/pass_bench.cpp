// The decisions of one pass, by the rule index and by the plain scan side by side; a whole
// pass with nothing to close, with the record of close requests and without; the index's
// build; and the wildcard matcher on its worst shapes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "bench/vocabulary.hpp"
#include "engine/close_record.hpp"
#include "engine/pass.hpp"
#include "engine/program_cache.hpp"
#include "engine/rule_index.hpp"
#include "engine/wildcard_pattern.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"

namespace quellix {
namespace {

struct PassInput {
  FilterLists lists;
  std::vector<std::string> titles;
};

PassInput InputOf(const benchmark::State& state) {
  Vocabulary vocabulary(9);
  FilterLists lists = vocabulary.Lists(static_cast<std::size_t>(state.range(1)));
  auto titles = vocabulary.Titles(static_cast<std::size_t>(state.range(0)), lists);
  return {std::move(lists), std::move(titles)};
}

template <class Rules>
void PassDecisions(benchmark::State& state, const PassInput& input, const Rules& rules) {
  std::size_t condemned = 0;
  for (auto _ : state) {
    condemned = 0;
    for (const auto& title : input.titles) condemned += rules.Condemns(title);
    benchmark::DoNotOptimize(condemned);
  }
  state.counters["condemned"] = static_cast<double>(condemned) / static_cast<double>(input.titles.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(input.titles.size()));
}

void BM_PassDecisionsIndexed(benchmark::State& state) {
  const PassInput input = InputOf(state);
  PassDecisions(state, input, RuleIndex(input.lists));
}

void BM_PassDecisionsPlainScan(benchmark::State& state) {
  const PassInput input = InputOf(state);
  PassDecisions(state, input, PlainScan(input.lists));
}

#define QUELLIX_PASS_SIZES ->Args({200, 100})->Args({1000, 1000})->Args({5000, 10000})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_PassDecisionsIndexed) QUELLIX_PASS_SIZES;
BENCHMARK(BM_PassDecisionsPlainScan) QUELLIX_PASS_SIZES;

// The same titles without those that the lists close: a pass of a quiet desktop.
PassInput QuietInputOf(const benchmark::State& state) {
  PassInput input = InputOf(state);
  const PlainScan plain(input.lists);
  std::erase_if(input.titles, [&](const std::string& title) { return plain.Condemns(title); });
  return input;
}

void BM_PassDecisionsNothingToClose(benchmark::State& state) {
  const PassInput input = QuietInputOf(state);
  PassDecisions(state, input, RuleIndex(input.lists));
}
BENCHMARK(BM_PassDecisionsNothingToClose)->Args({200, 100})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// A whole pass over a simulated desktop of those windows: reading the titles, the decisions
// and the requests (none), with the record of close requests or without one.
void PassNothingToClose(benchmark::State& state, CloseRecorder* recorder) {
  const PassInput input = QuietInputOf(state);
  SimDesktop desktop;
  const Cp1252Text ansi;
  const ListsOnly rules(desktop, ansi, input.lists);
  for (const auto& title : input.titles) desktop.AddWindow(SimWindow(title));
  TitleCollection titles;
  KillCount killCount = 0;
  for (auto _ : state) {
    PassContext context{desktop, rules, titles, killCount, recorder};
    benchmark::DoNotOptimize(RunPass(context));
  }
  if (killCount != 0) state.SkipWithError("a window was asked to close");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(input.titles.size()));
}
void BM_PassNothingToCloseWithoutRecord(benchmark::State& state) { PassNothingToClose(state, nullptr); }
void BM_PassNothingToCloseWithRecord(benchmark::State& state) {
  SimLocalClock clock;
  CloseRecorder recorder(clock);
  PassNothingToClose(state, &recorder);
}
BENCHMARK(BM_PassNothingToCloseWithoutRecord)->Args({200, 100})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassNothingToCloseWithRecord)->Args({200, 100})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// What a pass asks of the program cache once every program is known: each window's program,
// then the windows not asked forgotten. The windows belong to a tenth as many processes.
// Apart, so that bench/pass_instructions.sh can count it.
[[gnu::noinline]] void AskEveryProgram(ProgramCache& cache, const std::vector<WindowHandle>& handles) {
  for (auto w : handles) benchmark::DoNotOptimize(cache.ProgramOf(w));
  cache.ForgetWindowsNotAsked();
}
void BM_ProgramsKnown(benchmark::State& state) {
  const auto windows = static_cast<int>(state.range(0));
  SimDesktop desktop;
  std::vector<WindowHandle> handles;
  for (int i = 0; i < windows; ++i)
    handles.push_back(desktop.AddWindow(SimWindow("w").Program("programma" + std::to_string(i / 10) + ".exe")));
  ProgramCache cache(desktop);
  for (auto w : handles) cache.ProgramOf(w);
  for (auto _ : state) AskEveryProgram(cache, handles);
  if (desktop.NameReads() != static_cast<std::size_t>(windows / 10)) state.SkipWithError("a program was read again");
  state.SetItemsProcessed(state.iterations() * windows);
}
BENCHMARK(BM_ProgramsKnown)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The index of n entries a list: its build time, and the memory that it holds once built.
void BM_RuleIndexBuild(benchmark::State& state) {
  Vocabulary vocabulary(9);
  const FilterLists lists = vocabulary.Lists(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RuleIndex(lists));
  const auto before = mallinfo2().uordblks;
  {
    const RuleIndex index(lists);
    state.counters["bytes"] = static_cast<double>(mallinfo2().uordblks - before);
  }
}
BENCHMARK(BM_RuleIndexBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The matcher's worst shapes against texts of n a's: linear in n.
void MatchAgainstAs(benchmark::State& state, const std::string& pattern) {
  const WildcardPattern compiled(pattern);
  const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) benchmark::DoNotOptimize(compiled.Matches(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The star-heavy shapes, ending in a "b" that the text does not end with, and again with a
// star after the "b", so that the whole text has to be read.
void BM_MatchPatternWorstCase(benchmark::State& state) { MatchAgainstAs(state, "*a*a*a*a*a*a*a*a*a*a*b"); }
void BM_MatchPatternWorstCaseOpenEnd(benchmark::State& state) { MatchAgainstAs(state, "*a*a*a*a*a*a*a*a*a*a*b*"); }
void BM_MatchPatternManyStars(benchmark::State& state) { MatchAgainstAs(state, std::string(64, '*') + "b"); }
void BM_MatchPatternManyStarsOpenEnd(benchmark::State& state) { MatchAgainstAs(state, std::string(64, '*') + "b*"); }
// A run of 1,000 elements after a star, which a backtracking matcher tries at every place.
void BM_MatchPatternLongRunAfterStar(benchmark::State& state) {
  MatchAgainstAs(state, "*" + std::string(1000, 'a') + "b*");
}
#define QUELLIX_TEXT_SIZES ->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_MatchPatternWorstCase) QUELLIX_TEXT_SIZES;
BENCHMARK(BM_MatchPatternWorstCaseOpenEnd) QUELLIX_TEXT_SIZES;
BENCHMARK(BM_MatchPatternManyStars) QUELLIX_TEXT_SIZES;
BENCHMARK(BM_MatchPatternManyStarsOpenEnd) QUELLIX_TEXT_SIZES;
BENCHMARK(BM_MatchPatternLongRunAfterStar) QUELLIX_TEXT_SIZES->Arg(1 << 20);

}  // namespace
}  // namespace quellix
