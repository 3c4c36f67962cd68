// The decisions of one pass, and the wildcard matcher on its worst shapes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/match_pattern.hpp"
#include "engine/pass.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

// Titles that no rule condemns, so that every title is tried against every entry.
FilterLists ListsOf(int entries) {
  ListContents c;
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(i);
    c[0].push_back("equal entry " + n);
    c[1].push_back("word" + n + "x");
    c[2].push_back("pattern " + n + " #*[a-c]?");
    c[3].push_back("never " + n);
  }
  return FilterLists(std::move(c));
}

void BM_PassDecisions(benchmark::State& state) {
  const int titles = static_cast<int>(state.range(0));
  const FilterLists lists = ListsOf(static_cast<int>(state.range(1)));
  SimDesktop desktop;
  for (int i = 0; i < titles; ++i)
    desktop.AddWindow({"Some Window Title Number " + std::to_string(i) + " - Application", 2, true, {}, true, false});
  const Cp1252Text ansi;
  TitleCollection collection;
  KillCount count = 0;
  for (auto _ : state) {
    PassContext context{desktop, ansi, lists, collection, count};
    benchmark::DoNotOptimize(RunPass(context));
  }
  state.SetItemsProcessed(state.iterations() * titles);
}
BENCHMARK(BM_PassDecisions)->Args({200, 100})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

void BM_MatchPatternWorstCase(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  const std::string pattern = "*a*a*a*a*a*a*a*a*a*a*b";
  for (auto _ : state) benchmark::DoNotOptimize(MatchPattern(text, pattern));
}
BENCHMARK(BM_MatchPatternWorstCase)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_MatchPatternManyStars(benchmark::State& state) {
  const std::string text(256, 'a');
  const std::string pattern = std::string(static_cast<std::size_t>(state.range(0)), '*') + "b";
  for (auto _ : state) benchmark::DoNotOptimize(MatchPattern(text, pattern));
}
BENCHMARK(BM_MatchPatternManyStars)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quellix
