// The record of close requests and its log file, through passes over the simulated desktop
// with the log in a temporary folder.
#include "engine/close_record.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/close_log.hpp"
#include "engine/close_log_reader.hpp"
#include "engine/pass.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/std_file_store.hpp"
#include "test_folder.hpp"

namespace quellix {
namespace {

namespace fs = std::filesystem;

// In order: whole titles, words, patterns, and titles to spare. The tests name entries by list and
// position from 0, so {WordList, 1} is "pop" and {EqualList, 1} is "offerta speciale"; reordering
// a list breaks them. The bytes are code page 1252, where \xe0 is "à".
const FilterLists kLists({ListEntries{"zz", "offerta speciale"}, {"vinto", "pop", "pubblicit\xe0"}, {"banner #*"},
                          {"pop buono"}});

// A desktop, the lists above, and the record with its log file in a folder of its own.
class Scene {
 public:
  // The callbacks capture this, so a scene has to stay where it was built. Emptying the folder
  // first keeps files of an interrupted run out of the log checks.
  explicit Scene(const std::string& name)
      : folder_(TestFolder("quellix-record-" + name + "-")),
        log(files, (folder_ / kCloseLogFileName).string(), ansi),
        recorder(clock, &log),
        rules(desktop, ansi, kLists) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    recorder.onRecord = [this](const CloseRecord& r, bool isNew) { told.push_back({r.number, isNew}); };
    recorder.onLogFailure = [this](const CloseLogError& e) { failures.push_back(e); };
  }
  // On POSIX systems, deleting files needs write permission on the folder that holds them, so the
  // owner's rights are added back before the removal.
  ~Scene() {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  WindowHandle Open(const SimDesktop::NewWindow& w) { return desktop.AddWindow(w); }
  // killCount belongs to the scene and adds up over its passes; it doesn't start again with each
  // one.
  void Pass() {
    PassContext context{desktop, rules, titles, killCount, &recorder};
    RunPass(context);
  }
  std::string LogPath() const { return log.Path(); }
  // A missing file reads as an empty string, so a test that must tell missing from empty also asks
  // fs::exists.
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string LogText() const { return Read(LogPath()); }
  // Replaces the whole content. Binary mode keeps the byte count exact, which the roll-over test
  // depends on.
  void Put(const std::string& path, const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  void SetWritable(const std::string& path, bool writable) const {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    writable ? fs::perm_options::add : fs::perm_options::remove);
  }
  // The newest record stands at the back. There has to be one: back() on an empty container is
  // undefined, so tests check the size or record something first.
  const CloseRecord& Last() const { return recorder.Records().back(); }

  // One call of onRecord: the record's number, and whether that call announced a new record or a
  // repeated request. The defaulted equality lets a test compare the whole vector at once.
  struct Told {
    std::uint64_t number;
    bool isNew;
    friend bool operator==(const Told&, const Told&) = default;
  };

 private:
  // Declared before the public members because members are initialized in declaration order and
  // the log's path is built from this folder.
  fs::path folder_;

 public:
  SimDesktop desktop;
  Cp1252Text ansi;
  SimLocalClock clock;
  StdFileStore files;
  CloseLog log;
  CloseRecorder recorder;
  ListsOnly rules;
  TitleCollection titles;
  KillCount killCount = 0;
  std::vector<Told> told;
  std::vector<CloseLogError> failures;
};

// The simulated clock's time until a test sets another, as the log writes it, with the tab that
// ends the field.
constexpr const char* kTime = "2026-12-25 14:03:07\t";

TEST(CloseRecord, OneRecordAndOneLogLinePerWindowAskedToClose) {
  using Kind = CloseOutcome::Kind;
  // 3 + 65533 = 65536 bytes. Its log line shows the first 512 characters, "Pop" and 509 times "a",
  // and then an ellipsis.
  const std::string longTitle = "Pop" + std::string(65533, 'a');
  struct Case {
    SimDesktop::NewWindow window;
    DecidingRule rule;
    CloseOutcome outcome;
    // Rule, entry, title, program and outcome, parted by tabs; an unknown program leaves its field
    // empty. A tab, CR or LF inside a title becomes one blank each, so "Pop\tup\r\nnuovo\n" gives
    // "Pop up  nuovo " and the line still splits into its fields. Code page bytes come out as
    // UTF-8: \x80 turns into the three bytes of the euro sign.
    std::string line;  // after the time, without the CR LF
  } cases[] = {
      {SimWindow("Offerta speciale - Microsoft Internet Explorer").Program("annunci.exe"),
       {ListKind::EqualList, 1},
       {},
       "Uguale a\tofferta speciale\tOfferta speciale - Microsoft Internet Explorer\tannunci.exe\tchiesta"},
      {SimWindow("  Hai VINTO!  "), {ListKind::WordList, 0}, {}, "Con la parola\tvinto\t  Hai VINTO!  \t\tchiesta"},
      {SimWindow("Banner 7 - Microsoft Internet Explorer - [Non in linea]").Program("b.exe"),
       {ListKind::PatternList, 0},
       {},
       "Simile a\tbanner #*\tBanner 7 - Microsoft Internet Explorer - [Non in linea]\tb.exe\tchiesta"},
      {SimWindow("Pop\tup\r\nnuovo\n"), {ListKind::WordList, 1}, {}, "Con la parola\tpop\tPop up  nuovo \t\tchiesta"},
      {SimWindow("PUBBLICIT\xC0 \xABgratis\xBB \x80"),
       {ListKind::WordList, 2},
       {},
       "Con la parola\tpubblicit\xC3\xA0\tPUBBLICIT\xC3\x80 \xC2\xABgratis\xC2\xBB \xE2\x82\xAC\t\tchiesta"},
      {SimWindow(longTitle),
       {ListKind::WordList, 1},
       {},
       "Con la parola\tpop\tPop" + std::string(509, 'a') + "\xE2\x80\xA6\t\tchiesta"},
      {SimWindow("Pop rifiutato").Program("admin.exe").Refuses(),
       {ListKind::WordList, 1},
       {Kind::Refused, SimDesktop::kAccessDenied},
       "Con la parola\tpop\tPop rifiutato\tadmin.exe\trifiutata: il programma ha pi\xC3\xB9 diritti di Quellix"},
      {SimWindow("Pop sparito").Vanishes(),
       {ListKind::WordList, 1},
       {Kind::Gone, SimDesktop::kInvalidWindowHandle},
       "Con la parola\tpop\tPop sparito\t\tgi\xC3\xA0 chiusa"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 80));
    Scene scene(std::to_string(n++));
    const auto window = scene.Open(c.window);
    scene.Open(SimWindow("Pop buono"));  // spared: no record
    scene.Open(SimWindow("Pop di Quellix").Own());  // never asked, never recorded
    scene.Pass();
    // The count is 1 in the refused and the vanished case too: it counts windows asked, whatever
    // came of it.
    EXPECT_EQ(scene.killCount, 1);
    ASSERT_EQ(scene.recorder.Records().size(), 1u);
    const CloseRecord& r = scene.Last();
    EXPECT_EQ(r.window, window);
    EXPECT_EQ(r.rule, c.rule);
    EXPECT_EQ(r.entry, kLists.Entry(c.rule));
    // The record holds the title's raw bytes, tabs and line ends included, cut to the kept size;
    // the cleaning seen above happens in the log line. The full length is kept beside it.
    EXPECT_EQ(r.title, c.window.title.substr(0, CloseRecorder::kKeptTitleBytes));
    EXPECT_EQ(r.titleLength, c.window.title.size());
    EXPECT_EQ(r.program, c.window.program);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.requests, 1);
    EXPECT_EQ(scene.LogText(), kTime + c.line + "\r\n");
    EXPECT_EQ(scene.told, (std::vector<Scene::Told>{{r.number, true}}));
  }
}

TEST(CloseRecord, AWindowAskedAgainRaisesItsRecordUntilItHasAnotherTitle) {
  Scene scene("");
  const auto stubborn = scene.Open(SimWindow("Pop testardo").Ignores().Program("t.exe"));
  const auto twin = scene.Open(SimWindow("Pop testardo").Ignores());  // another window: its own record
  // Both windows ignore the request and stay open, so three passes make 2 x 3 = 6 requests. All
  // six are counted and told, but they give two records and one log line for each window.
  for (int i = 0; i < 3; ++i) scene.Pass();
  ASSERT_EQ(scene.recorder.Records().size(), 2u);
  // The window opened last is asked first, so the twin has index 0 and this one index 1. The log
  // lines follow the same order.
  const CloseRecord& first = scene.recorder.Records()[1];
  EXPECT_EQ(first.window, stubborn);
  EXPECT_EQ(first.requests, 3);
  EXPECT_EQ(scene.recorder.Records()[0].window, twin);
  EXPECT_EQ(scene.killCount, 6);
  EXPECT_EQ(scene.told.size(), 6u);
  EXPECT_FALSE(scene.told.back().isNew);

  // The later time shows that the new title starts a record of its own, with its own first
  // request, instead of renaming the old one.
  scene.clock.Set({2026, 12, 26, 9, 5, 0});
  scene.desktop.SetTitle(stubborn, "Pop testardo 2");
  scene.Pass();
  ASSERT_EQ(scene.recorder.Records().size(), 3u);
  EXPECT_EQ(scene.Last().title, "Pop testardo 2");
  EXPECT_EQ(scene.Last().requests, 1);
  EXPECT_EQ(scene.Last().firstAsked, (LocalTime{2026, 12, 26, 9, 5, 0}));
  EXPECT_EQ(scene.recorder.Records()[1].requests, 3);  // the old record stays as it was
  const std::string line = "Con la parola\tpop\tPop testardo\t";
  EXPECT_EQ(scene.LogText(), kTime + line + "\tchiesta\r\n" + kTime + line + "t.exe\tchiesta\r\n" +
                                 "2026-12-26 09:05:00\tCon la parola\tpop\tPop testardo 2\tt.exe\tchiesta\r\n");
}

// A later request that finds the window gone tells that it went the way asked before.
TEST(CloseRecord, AWindowGoneAtALaterRequestWentTheWayAskedBefore) {
  Scene scene("");
  const WindowHandle w{0x40};
  const CloseReason reason{"Pop", DecidingRule{ListKind::WordList, 1}, "pop"};
  // Record is called directly, without a pass, to set the order of answers and outcomes by hand.
  scene.recorder.Record(w, reason, Answer::Asked, CloseOutcome{}, "p.exe");
  scene.recorder.Record(w, reason, Answer::AskedBySystemMenu, std::nullopt, {});
  EXPECT_EQ(scene.LogText(), "");
  scene.recorder.Record(w, reason, Answer::AskedBySystemMenu,
                        CloseOutcome{CloseOutcome::Kind::Gone, SimDesktop::kInvalidWindowHandle}, {});
  // The three calls amount to two requests, and the log stayed empty until the third. The record
  // doesn't say Gone, because the window had been asked before. The line names the latest way of
  // asking, the system menu, and still has the program given in the first call, though the later
  // ones passed none.
  EXPECT_EQ(scene.Last().requests, 2);
  EXPECT_EQ(scene.Last().outcome, CloseOutcome{});
  EXPECT_EQ(scene.LogText(), std::string(kTime) + "Con la parola\tpop\tPop\tp.exe\tchiesta dal menu di sistema\r\n");
}

TEST(CloseRecord, AHugeTitleIsKeptInPartAndStillKnownAgain) {
  Scene scene("");
  // 100003 bytes, more than a record keeps. The title set further down has the same length and
  // differs in the last byte, so comparing the kept part and the length alone would take the two
  // for one.
  const std::string title = "Pop" + std::string(100000, 'a');
  const auto w = scene.Open(SimWindow(title).Ignores());
  scene.Pass();
  scene.Pass();
  ASSERT_EQ(scene.recorder.Records().size(), 1u);
  EXPECT_EQ(scene.Last().requests, 2);
  EXPECT_TRUE(scene.Last().TitleCut());
  EXPECT_EQ(scene.Last().title.size(), CloseRecorder::kKeptTitleBytes);
  // Another title that differs only past the kept part is another title.
  scene.desktop.SetTitle(w, title.substr(0, title.size() - 1) + "b");
  scene.Pass();
  EXPECT_EQ(scene.recorder.Records().size(), 2u);
}

TEST(CloseRecord, KeepsTheLatestThousandRecords) {
  Scene scene("");
  // The records alone matter here; with the log on, the pass would also write their lines.
  scene.log.SetEnabled(false);
  for (std::size_t i = 1; i <= CloseRecorder::kKeptRecords; ++i) scene.Open(SimWindow("Pop " + std::to_string(i)));
  // One window more than the limit. This one is opened last, so it gets number 1 and is the record
  // dropped when the last of the others comes in.
  const auto first = scene.Open(SimWindow("Pop 0").Ignores());  // asked first
  scene.Pass();
  ASSERT_EQ(scene.recorder.Records().size(), CloseRecorder::kKeptRecords);
  EXPECT_EQ(scene.recorder.Records().front().number, 2u);
  // The first window's record is gone: asked again, it has a new one.
  scene.Pass();
  EXPECT_EQ(scene.Last().window, first);
  // The first pass used the numbers up to kKeptRecords + 1, and numbers of dropped records aren't
  // given out again.
  EXPECT_EQ(scene.Last().number, CloseRecorder::kKeptRecords + 2);
  EXPECT_EQ(scene.Last().requests, 1);
}

// Each outcome that a record can say goes into its line and reads back, beside the lines
// of the log's earlier form.
TEST(CloseRecordFile, EveryOutcomeIsWrittenAndReadBackWithTheLinesOfBefore) {
  using Kind = CloseOutcome::Kind;
  const Cp1252Text ansi;
  struct Case {
    Answer answer;
    CloseOutcome outcome;
    const char* text;
    // What the reader makes of the text. It tells Refused and Gone apart but gives Posted for the
    // other answers, even for a button not found. A refused or gone outcome replaces the answer's
    // words: the refused press doesn't mention its button.
    Kind read;
  } cases[] = {
      {Answer::Asked, {}, "chiesta", Kind::Posted},
      {Answer::AskedBySystemMenu, {}, "chiesta dal menu di sistema", Kind::Posted},
      {Answer::Cancelled, {}, "annullata", Kind::Posted},
      {Answer::Ignored, {}, "ignorata", Kind::Posted},
      {Answer::Pressed, {}, "premuto \xC2\xABPi\xC3\xB9 tardi\xC2\xBB", Kind::Posted},
      {Answer::PressedStayed, {}, "premuto \xC2\xABPi\xC3\xB9 tardi\xC2\xBB, resta aperta", Kind::Posted},
      {Answer::ButtonNotFound, {}, "pulsante \xC2\xABPi\xC3\xB9 tardi\xC2\xBB non trovato", Kind::Posted},
      {Answer::Minimized, {}, "ridotta a icona", Kind::Posted},
      {Answer::Pressed, {Kind::Refused, 5}, "rifiutata: il programma ha pi\xC3\xB9 diritti di Quellix", Kind::Refused},
      {Answer::Minimized, {Kind::Gone, 1400}, "gi\xC3\xA0 chiusa", Kind::Gone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CloseRecord r;
    r.firstAsked = {2026, 12, 25, 14, 3, 7};
    // This origin makes the line say "Programma" where an EqualList rule otherwise says "Uguale
    // a". The reader has only the line to go by, so byProgram below rests on that word.
    r.rule = {ListKind::EqualList, 0, RuleOrigin::PressProgram};
    r.entry = "updater.exe";
    r.title = "Aggiornamento";
    r.titleLength = r.title.size();
    r.answer = c.answer;
    r.outcome = c.outcome;
    // Already UTF-8, and written unchanged between the quotation marks, whereas titles are code
    // page bytes that get converted.
    r.button = "Pi\xC3\xB9 tardi";
    const std::string line = CloseLogLine(r, ansi);
    EXPECT_EQ(line, std::string("2026-12-25 14:03:07\tProgramma\tupdater.exe\tAggiornamento\t\t") + c.text + "\r\n");
    // The reader takes a line without its end, so the two bytes of CR LF are cut off.
    const auto read = ReadCloseLogLine(std::string_view(line).substr(0, line.size() - 2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->outcome, c.read);
    // A refused press or a window already gone still counts as sent; a button that wasn't found is
    // the one case here where nothing was.
    EXPECT_EQ(read->sent, c.answer != Answer::ButtonNotFound);
    EXPECT_TRUE(read->byProgram);
  }
  // The shorter wording without a reason is read as a refusal too.
  EXPECT_EQ(ReadCloseLogLine("2026-12-25 14:03:07\tUguale a\tx\tX\t\trifiutata")->outcome, Kind::Refused);
  // Near misses give no result instead of a guess: a press without its button, a button without
  // "non trovato", and a known word with something behind it.
  for (const char* unknown : {"premuto", "pulsante \xC2\xABOK\xC2\xBB", "ignorata!"})
    EXPECT_FALSE(ReadCloseLogLine(std::string("2026-12-25 14:03:07\tUguale a\tx\tX\t\t") + unknown)) << unknown;
}

TEST(CloseRecordFile, RollsOverWhenALineWouldTakeTheFilePastOneMebibyte) {
  const std::string line = std::string(kTime) + "Con la parola\tpop\tPop\t\tchiesta\r\n";
  struct Case {
    std::uint64_t before;
    bool rolled;
  } cases[] = {{CloseLog::kLargestFile - line.size(), false}, {CloseLog::kLargestFile - line.size() + 1, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Scene scene(std::to_string(n++));
    const std::string old(c.before, 'x');
    scene.Put(scene.LogPath(), old);
    scene.Put(RolledLogPath(scene.LogPath()), "older");
    scene.Open(SimWindow("Pop"));
    scene.Pass();
    EXPECT_EQ(scene.LogText(), c.rolled ? line : old + line);
    // Rolling replaces the rolled file that was there before, so "older" is lost; without rolling
    // it stays untouched.
    EXPECT_EQ(scene.Read(RolledLogPath(scene.LogPath())), c.rolled ? old : "older");
    EXPECT_TRUE(scene.failures.empty());
  }
}

TEST(CloseRecordFile, AReadOnlyFileIsToldOnceAndThePassesGoOn) {
  Scene scene("");
  // The file has to exist before its write permission can be taken away.
  scene.Put(scene.LogPath(), "");
  scene.SetWritable(scene.LogPath(), false);
  // Each pass finds a new window and fails to log it. Requests and records go on as usual, and the
  // listener hears of the first failure only.
  for (int i = 0; i < 3; ++i) {
    scene.Open(SimWindow("Pop " + std::to_string(i)));
    scene.Pass();
  }
  EXPECT_EQ(scene.killCount, 3);
  EXPECT_EQ(scene.recorder.Records().size(), 3u);
  ASSERT_EQ(scene.failures.size(), 1u);
  const CloseLogError& e = scene.failures[0];
  EXPECT_EQ(e.kind, CloseLogError::Kind::NotWritten);
  EXPECT_TRUE(e.readOnly);
  EXPECT_EQ(DescribeCloseLogError(e, SimSystemText{}),
            "Impossibile scrivere il registro \"" + scene.LogPath() +
                "\": il file è di sola lettura. (fopen: Access is denied. Errore 5.) Le chiusure restano "
                "elencate in questa finestra finché il programma è aperto.");
  // The failure stays readable after it was told, until a write succeeds.
  EXPECT_TRUE(scene.log.Failure());
  EXPECT_EQ(scene.LogText(), "");

  // Once it works again, a new failure is told again.
  scene.SetWritable(scene.LogPath(), true);
  scene.Open(SimWindow("Pop 3"));
  scene.Pass();
  EXPECT_FALSE(scene.log.Failure());
  // The lines for "Pop 0" to "Pop 2" aren't made up for later: a line that couldn't be written is
  // lost to the file, though its record stays.
  EXPECT_EQ(scene.LogText(), std::string(kTime) + "Con la parola\tpop\tPop 3\t\tchiesta\r\n");
  scene.SetWritable(scene.LogPath(), false);
  scene.Open(SimWindow("Pop 4"));
  scene.Pass();
  EXPECT_EQ(scene.failures.size(), 2u);
}

TEST(CloseRecordFile, OffNothingIsWrittenAndTheRecordsStay) {
  Scene scene("");
  scene.log.SetEnabled(false);
  scene.Open(SimWindow("Pop"));
  scene.Pass();
  EXPECT_EQ(scene.recorder.Records().size(), 1u);
  // With the log off, not even an empty file is made.
  EXPECT_FALSE(fs::exists(scene.LogPath()));
  EXPECT_TRUE(scene.failures.empty());
}

TEST(CloseRecordFile, ClearingForgetsTheRecordsAndEmptiesTheFile) {
  Scene scene("");
  // The window has to survive the first pass so that it can be asked again after the clearing.
  scene.Open(SimWindow("Pop").Ignores());
  scene.Pass();
  // Clear returns an error or nothing, so false here means that it worked.
  EXPECT_FALSE(scene.recorder.Clear());
  EXPECT_TRUE(scene.recorder.Records().empty());
  EXPECT_EQ(scene.LogText(), "");
  // The file is emptied, not deleted. LogText would be empty in both cases, so this needs its own
  // check.
  EXPECT_TRUE(fs::exists(scene.LogPath()));
  // The same window asked again has a new record, under a new number, and a new line.
  scene.Pass();
  ASSERT_EQ(scene.recorder.Records().size(), 1u);
  // Clearing doesn't restart the numbering, so a number told earlier isn't used for a different
  // record.
  EXPECT_EQ(scene.Last().number, 2u);
  EXPECT_NE(scene.LogText(), "");

  // A read-only file is left as it is, and says why.
  const std::string before = scene.LogText();
  scene.SetWritable(scene.LogPath(), false);
  const auto error = scene.recorder.Clear();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, CloseLogError::Kind::NotEmptied);
  EXPECT_EQ(DescribeCloseLogError(*error, SimSystemText{}),
            "Impossibile svuotare il registro \"" + scene.LogPath() + "\": il file è di sola lettura.");
  EXPECT_EQ(scene.LogText(), before);
  // The records are forgotten even when the file couldn't be emptied; the returned error concerns
  // the file alone.
  EXPECT_TRUE(scene.recorder.Records().empty());

  // Without a file there is nothing to empty, and nothing is made.
  Scene fresh("fresh");
  EXPECT_FALSE(fresh.recorder.Clear());
  EXPECT_FALSE(fs::exists(fresh.LogPath()));
}

}  // namespace
}  // namespace quellix
