// The decisions of one pass, by the rule index and by the plain scan side by side; a whole
// pass with nothing to close, with the record of close requests and without; the index's
// build; and the wildcard matcher on its worst shapes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>
#include <vector>

#include "engine/close_record.hpp"
#include "engine/pass.hpp"
#include "engine/rule_index.hpp"
#include "engine/wildcard_pattern.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"

namespace quellix {
namespace {

// Words of the titles and of the entries, so that some titles meet some entries: common
// words of titles, and more made of syllables.
std::vector<std::string> Words() {
  std::vector<std::string> words = {
      "home", "pagina", "notizie", "offerta", "speciale", "sconti", "gratis", "vinci", "premio", "casino",
      "online", "news", "meteo", "sport", "calcio", "video", "musica", "download", "free", "win",
      "click", "qui", "ora", "subito", "tuo", "nuovo", "ultimo", "oggi", "domani", "banca",
      "conto", "posta", "mail", "login", "account", "carrello", "prodotti", "viaggi", "hotel", "voli",
      "auto", "moto", "casa", "lavoro", "annunci", "cerca", "risultati", "forum", "blog", "chat",
      "giochi", "poker", "slot", "bonus", "euro", "prezzi", "saldi", "black", "friday", "super",
      "mega", "promo", "limitato", "tempo", "solo", "per", "te", "il", "la", "di",
      "e", "del", "con", "su", "a", "in", "the", "best", "top", "deal",
      "shop", "store", "market", "finance", "travel", "weather", "world", "italia", "roma", "milano",
      "napoli", "torino", "firenze", "report", "documento", "foglio", "progetto", "cartella", "immagini", "mappe",
      "traduttore", "dizionario", "ricette", "cucina", "salute", "benessere", "moda", "donna", "uomo", "bambini",
      "scuola", "universit\xe0", "esami", "libri", "cinema", "film", "serie", "tv", "radio", "podcast"};
  const char* syllables[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru", "sa", "te", "vi", "zo", "ca", "mar"};
  std::mt19937 random(3);
  while (words.size() < 400) {
    std::string word;
    for (auto n = 2 + random() % 3; n > 0; --n) word += syllables[random() % std::size(syllables)];
    words.push_back(word);
  }
  return words;
}
const std::vector<std::string> kWords = Words();

// Titles and entries from one vocabulary, with a fixed seed.
class Vocabulary {
 public:
  explicit Vocabulary(std::uint32_t seed) : random_(seed) {}

  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  const std::string& Word() { return kWords[Below(kWords.size())]; }
  std::string Number() { return std::to_string(1 + Below(9999)); }

  // A few words, now and then a number.
  std::string Phrase(std::size_t minWords, std::size_t maxWords) {
    std::string phrase = Word();
    for (std::size_t n = minWords + Below(maxWords - minWords + 1); n > 1; --n)
      phrase += " " + (Below(6) == 0 ? Number() : Word());
    return phrase;
  }

  // A browser-like title of 20 to 80 characters, most of them with one of the endings.
  std::string Title() {
    for (;;) {
      std::string title = Phrase(2, 9);
      const auto ending = Below(10);
      if (ending < 5) title += BrowserSuffix;
      else if (ending == 5) title += OfflineSuffix;
      if (title.size() >= 20 && title.size() <= 80) return title;
    }
  }

  std::string Pattern() {
    switch (Below(4)) {
      case 0: return Word() + " * " + Word() + "*";
      case 1: return "*" + Word() + " " + Word() + " ##*";
      case 2: return Word() + " " + Word() + " #*";
      default: return "*[a-z]* " + Word() + " " + Word() + "*";
    }
  }

  FilterLists Lists(std::size_t entries) {
    ListContents c;
    for (std::size_t i = 0; i < entries; ++i) {
      c[0].push_back(Phrase(2, 6));
      c[1].push_back(Word() + " " + Word());
      c[2].push_back(Pattern());
      c[3].push_back(Phrase(2, 6));
    }
    return FilterLists(std::move(c));
  }

  // Titles, some of them an equal or never entry with an ending.
  std::vector<std::string> Titles(std::size_t count, const FilterLists& lists) {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < count; ++i) {
      const auto kind = Below(20);
      if (kind == 0) titles.push_back(Pick(lists[ListKind::EqualList]) + std::string(BrowserSuffix));
      else if (kind == 1) titles.push_back(Pick(lists[ListKind::NeverList]));
      else titles.push_back(Title());
    }
    return titles;
  }

 private:
  const std::string& Pick(const ListEntries& list) { return list[Below(list.size())]; }
  std::mt19937 random_;
};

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
  const RuleIndex rules(input.lists);
  SimDesktop desktop;
  for (const auto& title : input.titles) desktop.AddWindow(SimWindow(title));
  const Cp1252Text ansi;
  TitleCollection titles;
  KillCount killCount = 0;
  for (auto _ : state) {
    PassContext context{desktop, ansi, rules, titles, killCount};
    if (recorder) context.recorder = recorder;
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
