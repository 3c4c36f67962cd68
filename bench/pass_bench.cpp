// The decisions of one pass, by the rule index and by the plain scan side by side, the
// index's build, and the wildcard matcher on its worst shapes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "bench/vocabulary.hpp"
#include "engine/pass.hpp"
#include "engine/rule_index.hpp"
#include "engine/wildcard_pattern.hpp"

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
