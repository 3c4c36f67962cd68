// The options window's tester at 10,000 entries a list: one typed title's verdict with its
// text, a pasted title of 64 KiB, the lists made ready again after one added or removed
// entry, and the open windows judged on the simulated desktop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/entry_hits.hpp"
#include "app/rule_tester.hpp"
#include "bench/vocabulary.hpp"
#include "engine/close_log.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/std_file_store.hpp"

namespace quellix {
namespace {

// The sim's windows here have no program that can be read: a lookup that knows none judges
// them by the lists alone, as the tester does for such windows, and asks the desktop nothing.
class NoPrograms final : public ProgramLookup {
 public:
  const std::string* ProgramOf(WindowHandle) override { return nullptr; }
};

struct TesterInput {
  explicit TesterInput(std::size_t entries, std::size_t windows = 0)
      : vocabulary(9),
        lists(vocabulary.Lists(entries)),
        index(lists),
        saved(ansi, index, noProgramRules, programs),
        tester(desktop, saved, lists.Contents()) {
    // Typed as the user types: in UTF-8, with capitals.
    for (const auto& title : vocabulary.Titles(1000, lists)) typed.push_back(ansi.ToUtf8(ansi.Lower(title)));
    for (auto& t : typed) t[0] = static_cast<char>(t[0] >= 'a' && t[0] <= 'z' ? t[0] - 32 : t[0]);
    for (const auto& title : vocabulary.Titles(windows, lists)) desktop.AddWindow(SimWindow(title));
  }
  Vocabulary vocabulary;
  FilterLists lists;
  SimDesktop desktop;
  Cp1252Text ansi;
  RuleIndex index;
  ProgramRuleIndex noProgramRules;
  NoPrograms programs;
  RuleSet saved;
  RuleTester tester;
  std::vector<std::string> typed;
};

// One keystroke's verdict and the text of the label: titles taken in turn.
void BM_TesterVerdict(benchmark::State& state) {
  const TesterInput input(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(input.tester.VerdictOf(input.typed[i++ % input.typed.size()]));
}
BENCHMARK(BM_TesterVerdict)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A pasted title of 64 KiB: words of the vocabulary, as long as that.
void BM_TesterVerdictPasted64KiB(benchmark::State& state) {
  const TesterInput input(static_cast<std::size_t>(state.range(0)));
  std::string paste;
  for (std::size_t i = 0; paste.size() < 64 * 1024; ++i) paste += input.typed[i % input.typed.size()] + " ";
  paste.resize(64 * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(input.tester.VerdictOf(paste));
}
BENCHMARK(BM_TesterVerdictPasted64KiB)->Arg(10000)->Unit(benchmark::kMicrosecond);

// "Aggiungi": the edited lists with one more entry made ready, and the question, with 200
// windows open.
void BM_TesterProposeOneEntry(benchmark::State& state) {
  TesterInput input(static_cast<std::size_t>(state.range(0)), 200);
  for (auto _ : state) benchmark::DoNotOptimize(input.tester.Propose(ListKind::WordList, "una parola nuova"));
}
BENCHMARK(BM_TesterProposeOneEntry)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Cancella": the edited lists without one entry made ready.
void BM_TesterRemoveOneEntry(benchmark::State& state) {
  TesterInput input(static_cast<std::size_t>(state.range(0)));
  ListContents fewer = input.lists.Contents();
  fewer[1].pop_back();
  for (auto _ : state) input.tester.SetEdited(fewer);
}
BENCHMARK(BM_TesterRemoveOneEntry)->Arg(10000)->Unit(benchmark::kMillisecond);

// The open windows judged: every window's text read from the sim and its verdict.
void BM_TesterOpenWindows(benchmark::State& state) {
  const TesterInput input(10000, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(input.tester.OpenWindows());
}
BENCHMARK(BM_TesterOpenWindows)->Arg(2000)->Unit(benchmark::kMillisecond);

// The hits at the options window's opening: a full log file and its rolled-over part (2 MiB
// of lines of the WordList entries) read into counts; then the line of one selected entry
// with 1,000 records of this run beside them.
struct HitsInput {
  HitsInput() : vocabulary(9), lists(vocabulary.Lists(10000)) {
    SimLocalClock clock;
    CloseRecorder recorder(clock);
    const auto& words = lists[ListKind::WordList];
    for (std::size_t i = 0; bytes.size() < 2 * CloseLog::kLargestFile; ++i) {
      const int entry = static_cast<int>(vocabulary.Below(words.size()));
      const CloseReason reason{vocabulary.Title(), {ListKind::WordList, entry}, words[static_cast<std::size_t>(entry)]};
      recorder.Record(WindowHandle{i + 1}, reason, {}, "annunci.exe");
      bytes += CloseLogLine(recorder.Records().back(), ansi);
    }
    records = recorder.Records();
  }
  Vocabulary vocabulary;
  FilterLists lists;
  Cp1252Text ansi;
  std::string bytes;
  std::deque<CloseRecord> records;
};

void BM_HitsReadAtOpening(benchmark::State& state) {
  const HitsInput input;
  for (auto _ : state) benchmark::DoNotOptimize(HitCounter(input.bytes, input.ansi, input.records));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.bytes.size()));
}
BENCHMARK(BM_HitsReadAtOpening)->Unit(benchmark::kMillisecond);

// The same lines read from the disk as the options window reads them: the rolled-over file
// and the current one, a piece at a time; "largest_read" is the most bytes held from a file
// at once, which stays one piece however full the files are.
void BM_HitsReadFromFullFiles(benchmark::State& state) {
  const HitsInput input;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quellix-bench-hits";
  std::filesystem::create_directories(folder);
  const std::string logPath = (folder / kCloseLogFileName).string();
  const std::size_t half = input.bytes.find('\n', input.bytes.size() / 2) + 1;
  std::ofstream(RolledLogPath(logPath), std::ios::binary) << input.bytes.substr(0, half);
  std::ofstream(logPath, std::ios::binary) << input.bytes.substr(half);
  StdFileStore files;
  for (auto _ : state) benchmark::DoNotOptimize(HitCounter::FromLogFiles(files, logPath, input.ansi, input.records));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.bytes.size()));
  state.counters["largest_read"] = static_cast<double>(files.LargestRead());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HitsReadFromFullFiles)->Unit(benchmark::kMillisecond);

void BM_HitsOfOneEntry(benchmark::State& state) {
  const HitsInput input;
  const HitCounter counter(input.bytes, input.ansi, input.records);
  const int last = static_cast<int>(input.lists[ListKind::WordList].size()) - 1;
  for (auto _ : state) benchmark::DoNotOptimize(counter.Hits(input.lists, ListKind::WordList, last, input.records));
}
BENCHMARK(BM_HitsOfOneEntry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellix
