// Each entry's hits from a log file fixture, its rolled-over part and this run's records,
// which the file holds too while logging is on.
#include "app/entry_hits.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/close_log.hpp"
#include "engine/close_log_reader.hpp"
#include "engine/pass.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/std_file_store.hpp"
#include "test_folder.hpp"

namespace quellix {
namespace {

namespace fs = std::filesystem;
constexpr auto E = ListKind::EqualList, W = ListKind::WordList, P = ListKind::PatternList;

// As the options window holds the lists: the first three in lower case. Two equal
// entries: the first decides in a pass, so it has the hits.
const FilterLists kLists({ListEntries{"offerta speciale", "offerta speciale", "mai vista"},
                          {"vinto", "pubblicit\xe0"},
                          {"banner #*"},
                          {"posta in arrivo"}});

class EntryHitsTest : public ::testing::Test {
 protected:
  EntryHitsTest()
      : folder(TestFolder("quellix-hits-")),
        log(files, (folder / kCloseLogFileName).string(), ansi),
        recorder(clock, &log),
        rules(desktop, ansi, kLists) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~EntryHitsTest() override { fs::remove_all(folder); }

  void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  void Pass() {
    PassContext context{desktop, rules, titles, killCount, &recorder};
    RunPass(context);
  }
  HitCounter Read() { return HitCounter::FromLogFiles(files, log.Path(), ansi, recorder.Records()); }
  EntryHits Hits(const HitCounter& counter, ListKind list, int index) {
    return counter.Hits(kLists, list, index, recorder.Records());
  }

  fs::path folder;
  SimDesktop desktop;
  Cp1252Text ansi;
  SimLocalClock clock{{2026, 12, 25, 14, 3, 7}};
  StdFileStore files;
  CloseLog log;
  CloseRecorder recorder;
  ListsOnly rules;
  TitleCollection titles;
  KillCount killCount = 0;
};

TEST_F(EntryHitsTest, CountsTheLogsLinesAndThisRunsRecordsOnce) {
  // The rolled-over file, its last line without a line end, then the current one.
  Put(RolledLogPath(log.Path()),
      "2026-12-20 09:05:00\tUguale a\tofferta speciale\tOfferta speciale\ta.exe\tchiesta\r\n"
      "2026-12-21 10:00:00\tUguale a\tOFFERTA SPECIALE\tOfferta speciale\t\tgià chiusa");
  Put(log.Path(),
      "2026-12-22 08:00:00\tCon la parola\tvinto\tHai vinto\t\tchiesta\r\n"
      "2026-12-23 08:00:00\tCon la parola\tvinto\tHai vinto (admin)\tadmin.exe\trifiutata\r\n"
      "scritta a mano\r\n"
      "2026-12-23 09:00:00\tCon la parola\tpubblicità\tPubblicità\t\tchiesta\r\n"
      "2026-12-24 11:30:00\tSimile a\tbanner #*\tBanner 1\t\tchiesta\r\n"
      "2026-12-24 11:30:00\tSimile a\tbanner #*\tBanner 1\t\tchiesta\r\n");  // two windows, one title, one second
  const auto stubborn = desktop.AddWindow(SimWindow("Hai vinto").Ignores());
  desktop.AddWindow(SimWindow("Banner 2").Refuses());
  Pass();  // writes the two lines of this run; the refused one counts nothing
  Pass();  // raises the stubborn window's record: no new line, no new hit

  const HitCounter counter = Read();
  struct Case {
    ListKind list;
    int index;
    EntryHits hits;
  } cases[] = {
      {E, 0, {2, LocalTime{2026, 12, 21, 10, 0, 0}}},
      {E, 1, {}},  // the second of two equal entries never decides
      {E, 2, {}},
      {W, 0, {2, LocalTime{2026, 12, 25, 14, 3, 7}}},
      {W, 1, {1, LocalTime{2026, 12, 23, 9, 0, 0}}},
      {P, 0, {2, LocalTime{2026, 12, 24, 11, 30, 0}}},
      {ListKind::NeverList, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Hits(counter, c.list, c.index), c.hits) << ListCaption(c.list) << c.index;

  // Records made after the file was read, with logging on and then off, count from memory.
  clock.Set({2026, 12, 25, 14, 5, 0});
  desktop.SetTitle(stubborn, "Hai vinto ancora");
  Pass();
  log.SetEnabled(false);
  desktop.AddWindow(SimWindow("Vinto!"));
  Pass();
  EXPECT_EQ(Hits(counter, W, 0), (EntryHits{4, LocalTime{2026, 12, 25, 14, 5, 0}}));
  EXPECT_EQ(Hits(Read(), W, 0), (EntryHits{4, LocalTime{2026, 12, 25, 14, 5, 0}}));
}

// Two full files: every line counts, one split across pieces too, while no read holds more
// than a piece; a line longer than a piece, which the program never writes, is passed over.
TEST_F(EntryHitsTest, FullFilesAreReadAPieceAtATime) {
  const auto fill = [](std::int64_t& lines, std::string_view between) {
    std::string bytes;
    while (bytes.size() < CloseLog::kLargestFile - 200) {
      bytes += "2026-12-22 08:00:" + std::string(lines % 2 ? "01" : "02") + "\tCon la parola\tvinto\tHai vinto " +
               std::string(static_cast<std::size_t>(lines % 97), 'n') + "\ta.exe\tchiesta\r\n";
      if (++lines == 5000) bytes += between;
    }
    return bytes;
  };
  std::int64_t lines = 0;
  const std::string tooLong =
      "2026-12-23 08:00:00\tCon la parola\tvinto\t" + std::string(kLogReadPiece + 10, 'x') + "\t\tchiesta\r\n";
  Put(RolledLogPath(log.Path()), fill(lines, tooLong));
  Put(log.Path(), fill(lines, ""));
  ASSERT_GT(lines, 2 * static_cast<std::int64_t>(CloseLog::kLargestFile / kLogReadPiece));

  EXPECT_EQ(Hits(Read(), W, 0), (EntryHits{lines, LocalTime{2026, 12, 22, 8, 0, 2}}));
  EXPECT_LE(files.LargestRead(), kLogReadPiece);
}

TEST_F(EntryHitsTest, MissingFilesCountOnlyThisRun) {
  desktop.AddWindow(SimWindow("Offerta speciale"));
  log.SetEnabled(false);
  Pass();
  EXPECT_EQ(Hits(Read(), E, 0), (EntryHits{1, LocalTime{2026, 12, 25, 14, 3, 7}}));
  EXPECT_EQ(Hits(Read(), W, 0), EntryHits{});
}

TEST_F(EntryHitsTest, APressOrAMinimiseCountsForItsRuleAndTheFirstOfTheSameProgramAndCondition) {
  const ProgramLines lines = ParseProgramFile(
      "mai\tkeepass.exe\r\nchiudi\tchat.exe\r\nriduci\tchat.exe\r\npremi\tnag.exe\tCon la parola\tprova\tOK\r\n");
  const auto shown = [&](int line) { return ShownProgramRule(*lines[static_cast<std::size_t>(line)].rule); };
  const std::string press = shown(3), chat = shown(1);
  recorder.Record(desktop.AddWindow(SimWindow("Prova")), {"Prova", {E, 3, RuleOrigin::PressProgram}, press}, {},
                  "nag.exe");
  recorder.Record(desktop.AddWindow(SimWindow("Chat")), {"Chat", {E, 2, RuleOrigin::MinimizeProgram}, chat}, {},
                  "chat.exe");
  const HitCounter counter = Read();
  EXPECT_EQ(counter.ProgramRuleHits(lines, 3, recorder.Records()).closed, 1);
  EXPECT_EQ(counter.ProgramRuleHits(lines, 1, recorder.Records()).closed, 1);
  EXPECT_EQ(counter.ProgramRuleHits(lines, 2, recorder.Records()).closed, 0);  // the "chiudi" before it decides
  EXPECT_EQ(counter.ProgramRuleHits(lines, 0, recorder.Records()).closed, 0);
}

TEST_F(EntryHitsTest, APressWhoseButtonWasNeverFoundIsNoHitInMemoryOrInTheFile) {
  const ProgramLines lines = ParseProgramFile("premi\tnag.exe\tCon la parola\tprova\tPi\xc3\xb9 tardi\r\n");
  const std::string press = ShownProgramRule(*lines[0].rule);
  const WindowHandle w = desktop.AddWindow(SimWindow("Prova"));
  recorder.Record(w, {"Prova", {E, 0, RuleOrigin::PressProgram}, press}, Answer::ButtonNotFound, std::nullopt,
                  "nag.exe", "Pi\xc3\xb9 tardi");
  EXPECT_EQ(Read().ProgramRuleHits(lines, 0, recorder.Records()).closed, 0);
  recorder.WritePendingLines();  // the line in the file says that nothing was sent
  EXPECT_EQ(Read().ProgramRuleHits(lines, 0, recorder.Records()).closed, 0);
}

TEST(EntryHitsText, SaysHowManyAndWhenLast) {
  EXPECT_EQ(HitsText({12, LocalTime{2026, 12, 25, 14, 3, 7}}), "Ha chiuso 12 finestre, l'ultima il 25/12/2026 alle 14:03.");
  EXPECT_EQ(HitsText({1, LocalTime{2027, 1, 2, 9, 5, 0}}), "Ha chiuso 1 finestra, il 02/01/2027 alle 09:05.");
  EXPECT_EQ(HitsText({}), "Non ha ancora chiuso nessuna finestra.");
  EXPECT_EQ(HitsText({2, LocalTime{2027, 1, 2, 9, 5, 0}}, ProgramAction::Press),
            "Ha risposto a 2 finestre, l'ultima il 02/01/2027 alle 09:05.");
  EXPECT_EQ(HitsText({}, ProgramAction::Minimize), "Non ha ancora ridotto a icona nessuna finestra.");
  EXPECT_EQ(SparedText(0), "Non risparmia nessuna delle finestre aperte.");
  EXPECT_EQ(SparedText(1), "Risparmia una delle finestre aperte.");
  EXPECT_EQ(SparedText(2), "Risparmia 2 delle finestre aperte.");
}

}  // namespace
}  // namespace quellix
