// The rules' home with its two files: one transaction for the lists and the rules by
// program, which either changes both or neither; and the program rules in the passes, with
// no program read while none is in use.
#include "app/rule_book.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/close_log.hpp"
#include "engine/program_cache.hpp"
#include "memory_file_store.hpp"

namespace quellix {
namespace {

namespace fs = std::filesystem;

// Each " 0 " line opens the next list, in the order equal, word, pattern, never. The word list
// holds the single entry "offerta", which the tests rely on when they count entries or try to
// remove the last one.
const char* kLists = " 0 \r\naggiornamento disponibile\r\n 0 \r\nofferta\r\n 0 \r\nx*y\r\n 0 \r\nposta in arrivo\r\n";
// Two lines, one of them a comment. Programs() keeps comments as lines, so its size starts at 2
// and the indexes of rules count them too.
const char* kPrograms = "; le mie regole\r\nmai\tkeepass.exe\r\n";

// The constructor writes both files before a test calls Start(), so a test that needs other
// contents must overwrite them before that call too.
class RuleBookTest : public AppFixture {
 protected:
  RuleBookTest() {
    PutList(kLists);
    PutPrograms(kPrograms);
  }
  std::string ProgramPath() const { return (folder / "Quellix.prog").string(); }
  void PutPrograms(const std::string& bytes) { std::ofstream(ProgramPath(), std::ios::binary) << bytes; }
  std::string GetPrograms() const {
    std::ifstream in(ProgramPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Read-only takes the write permission from everyone; undoing it gives it back to the owner
  // alone, which is enough for the test to write and delete the file.
  static void MakeReadOnly(const std::string& path, bool readOnly) {
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
  }
  // The lines with one rule more at the end.
  ProgramLines With(const std::string& line) const {
    ProgramLines lines = app->Rules().Programs();
    lines.push_back(ParseProgramLine(line));
    return lines;
  }
  // Counts the calls of ListsReplaced, in the tests that join it.
  int replaced = 0;
};

TEST_F(RuleBookTest, OneTransactionWritesAndReadsBackBothFilesAndTellsOnce) {
  Start();
  auto& rules = app->Rules();
  const Subscription heard = rules.ListsReplaced().Join([this] { ++replaced; });
  // Index 1 is the word list, so "premio" joins "offerta" there.
  ListContents contents = rules.Lists().Contents();
  contents[1].push_back("premio");
  const RuleChange change = rules.ReplaceRules(contents, With("chiudi\tannunci*.exe"));
  EXPECT_EQ(change.outcome, RuleChange::Outcome::Applied);
  EXPECT_EQ(change.message, "");
  EXPECT_EQ(replaced, 1);
  EXPECT_NE(GetList().find("premio\r\n"), std::string::npos);
  // The comment and the untouched line go back as they were, the new rule after them.
  EXPECT_EQ(GetPrograms(), "; le mie regole\r\nmai\tkeepass.exe\r\nchiudi\tannunci*.exe\r\n");
  EXPECT_TRUE(rules.ProgramIndex().InUse());
  const std::string program = "Annunci2.EXE";
  EXPECT_EQ(rules.ProgramIndex().Decide(rules.Index(), &program, "qualunque"),
            (DecidingRule{ListKind::EqualList, 2, RuleOrigin::CloseProgram}));

  // The lists alone: the program file is not written again.
  fs::remove(ProgramPath());
  // With the file deleted, any write would bring it back. The call still succeeds and tells its
  // listeners again, though the contents are equal.
  EXPECT_EQ(rules.ReplaceRules(rules.Lists().Contents(), rules.Programs()).outcome, RuleChange::Outcome::Applied);
  EXPECT_FALSE(fs::exists(ProgramPath()));
  EXPECT_EQ(replaced, 2);
}

TEST_F(RuleBookTest, WhatStopsEitherFileChangesNeither) {
  struct Case {
    const char* name;
    // spoil makes one file fail before the change and mend undoes it, so that the next case starts
    // from files that can be written.
    std::function<void()> spoil, mend;
    const char* message;  // a part of it
  } cases[] = {
      {"a read-only program file",
       [this] { MakeReadOnly(ProgramPath(), true); },
       [this] { MakeReadOnly(ProgramPath(), false); }, "sola lettura"},
      {"a read-only list file",
       [this] { MakeReadOnly(ListPath(), true); },
       [this] { MakeReadOnly(ListPath(), false); }, "Neanche le regole per programma"},
      // The list file is written first, and put back when the program file then fails.
      {"a program file that cannot be replaced",
       [this] { fs::create_directory(folder / "Quellix.prog.tmp"); },
       [this] { fs::remove(folder / "Quellix.prog.tmp"); }, "Le liste sono rimaste quelle di prima"},
  };
  // One running app serves all the cases. A case that left "premio" or the new rule behind would
  // also upset the next one, which compares with the same starting contents.
  Start();
  auto& rules = app->Rules();
  const Subscription heard = rules.ListsReplaced().Join([this] { ++replaced; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    replaced = 0;
    c.spoil();
    // Both the lists and the program lines differ from those in use, so the transaction has two
    // files to write and either can stop it.
    ListContents contents = rules.Lists().Contents();
    contents[1].push_back("premio");
    const RuleChange change = rules.ReplaceRules(contents, With("chiudi\tannunci*.exe"));
    // Mended before the checks, so that no obstacle is left on the disk whatever they find.
    c.mend();
    EXPECT_FALSE(change.Written());
    EXPECT_NE(change.message.find(c.message), std::string::npos) << change.message;
    EXPECT_EQ(GetList(), kLists);
    EXPECT_EQ(GetPrograms(), kPrograms);
    // Memory must agree with the files: "offerta" alone in the word list, and the comment and the
    // "mai" rule as the two program lines.
    EXPECT_EQ(rules.Lists()[ListKind::WordList].size(), 1u);
    EXPECT_EQ(rules.Programs().size(), 2u);
    EXPECT_EQ(replaced, 0);
  }
}

TEST_F(RuleBookTest, TheRecordsProgramBecomesARule) {
  Start();
  auto& rules = app->Rules();
  // A record as a close by the word "offerta" would leave it: the list and index of the rule, its
  // text, and the window's title and program.
  CloseRecord record;
  record.rule = {ListKind::WordList, 0};
  record.entry = "offerta";
  record.title = "Offerta";
  record.program = "Updater.exe";

  ASSERT_EQ(rules.NeverCloseProgram(record).outcome, RuleChange::Outcome::Applied);
  EXPECT_EQ(GetPrograms(), std::string(kPrograms) + "mai\tUpdater.exe\r\n");
  // The outcome is Applied although nothing is added: a rule that is already there counts as
  // success. The size stays at the two starting lines and the one added.
  EXPECT_EQ(rules.NeverCloseProgram(record).outcome, RuleChange::Outcome::Applied);  // there already: no change
  EXPECT_EQ(rules.Programs().size(), 3u);

  // The only entry of its list cannot go; with a second one it moves to the program.
  EXPECT_EQ(rules.CloseOnlyInProgram(record).outcome, RuleChange::Outcome::Refused);
  ListContents contents = rules.Lists().Contents();
  contents[1].push_back("premio");
  ASSERT_EQ(rules.ReplaceLists(contents).outcome, RuleChange::Outcome::Applied);
  // Two changes at once: the entry leaves the word list, and a "chiudi" rule for Updater.exe takes
  // it over as its title condition, so the word now closes windows of that program alone.
  ASSERT_EQ(rules.CloseOnlyInProgram(record).outcome, RuleChange::Outcome::Applied);
  EXPECT_EQ(rules.Lists()[ListKind::WordList], ListEntries{"premio"});
  EXPECT_EQ(rules.Programs().back().text, "chiudi\tUpdater.exe\tCon la parola\tofferta");

  // Both records are copies with one field changed. By now "offerta" has left its list, yet the
  // messages still name the program or the deciding rule as the reason.
  struct Refusal {
    const char* name;
    CloseRecord record;
    const char* message;
  } refusals[] = {
      {"no program", [&] { CloseRecord r = record; r.program.clear(); return r; }(), kNoProgramMessage},
      {"decided by a program rule",
       [&] { CloseRecord r = record; r.rule = {ListKind::EqualList, 1, RuleOrigin::CloseProgram}; return r; }(),
       kDecidedByProgramMessage},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    const RuleChange change = rules.CloseOnlyInProgram(r.record);
    EXPECT_EQ(change.outcome, RuleChange::Outcome::Refused);
    EXPECT_EQ(change.message, r.message);
  }
  // The first refusal's record has no program, and a "mai" rule cannot be written without one
  // either.
  EXPECT_EQ(rules.NeverCloseProgram(refusals[0].record).message, kNoProgramMessage);
}

TEST_F(RuleBookTest, ADamagedProgramFileIsToldOnceAtStartWithItsLineNumbers) {
  PutPrograms("mai\tkeepass.exe\r\nforse\tx.exe\r\nchiudi\ta.exe\tUguale a\r\n");
  Start();
  ASSERT_EQ(toolkit.messages_.size(), 1u);
  EXPECT_NE(toolkit.messages_[0].find("riga 2"), std::string::npos) << toolkit.messages_[0];
  EXPECT_NE(toolkit.messages_[0].find("riga 3"), std::string::npos) << toolkit.messages_[0];
  EXPECT_TRUE(app->Rules().ProgramIndex().InUse());  // the sound line is used
  // Kept as it is until the user saves.
  EXPECT_EQ(GetPrograms(), "mai\tkeepass.exe\r\nforse\tx.exe\r\nchiudi\ta.exe\tUguale a\r\n");
}

TEST_F(RuleBookTest, PassesReadNoProgramUntilARuleByProgramIsInUse) {
  PutPrograms("; nessuna regola\r\n");
  Start();
  // Three open windows and a program file with just a comment: a pass has titles to judge but no
  // reason to ask for a program.
  for (int i = 0; i < 3; ++i) desktop.AddWindow(SimWindow("Documento " + std::to_string(i)).Program("editor.exe"));
  app->Pass();
  EXPECT_EQ(desktop.NameReads(), 0u);

  // The equal list would close this title, but the "mai" rule for its program comes first.
  const auto spared = desktop.AddWindow(SimWindow("Aggiornamento disponibile").Program("KeePass.EXE"));
  // No list matches "Documento", so a close can come only from the program rule. Ignores() keeps
  // the window open, which lets the second pass ask again.
  const auto closed = desktop.AddWindow(SimWindow("Documento").Program("Annunci2.exe").Ignores());
  // Same program as the window above, but hidden: a "chiudi" rule by program alone leaves it be.
  const auto hidden = desktop.AddWindow(SimWindow("Default IME").Program("Annunci2.exe").Hidden());
  const auto other = desktop.AddWindow(SimWindow("Documento").Program("editor.exe"));
  ASSERT_TRUE(app->Rules().ReplaceRules(app->Rules().Lists().Contents(),
                                        ParseProgramFile("mai\tkeepass.exe\r\nchiudi\tannunci*\r\n")).Written());
  app->Pass();
  app->Pass();
  for (auto w : {spared, hidden, other}) EXPECT_EQ(desktop.CloseRequestsTo(w), 0u);
  EXPECT_EQ(desktop.CloseRequestsTo(closed), 2u);
  // Each process is read once, however many passes ask.
  EXPECT_EQ(desktop.NameReads(), 3u);
  const auto& records = app->History().Records();
  // Two requests to the same window that stays open make one record, not two.
  ASSERT_EQ(records.size(), 1u);
  const std::string line = CloseLogLine(records.back(), ansi);
  EXPECT_NE(line.find("\tProgramma\tannunci*\tDocumento\tAnnunci2.exe\tchiesta\r\n"), std::string::npos) << line;
}

// A failure after the list file was written, in files that fail where the case says: the
// list file goes back to its old bytes, or when it cannot, the lists written are those in
// use, and the message says which.
TEST(RuleBookTwoFiles, AFailureAfterTheListFileIsPutRightOrTold) {
  const std::string listPath = "C:\\Q\\Quellix.list", programPath = "C:\\Q\\Quellix.prog";
  struct Case {
    const char* name;
    // Called with the step, the path and the store itself, so that a case can depend on how many
    // files have been replaced so far.
    std::function<bool(std::string_view, const std::string&, const MemoryFileStore&)> fails;
    RuleChange::Outcome outcome;
    std::vector<const char*> message;  // its parts, in order
    bool listsWritten, programsWritten;
  } cases[] = {
      {"the program file fails, the list file is put back",
       [&](std::string_view step, const std::string& path, const MemoryFileStore&) {
         // The list file may be replaced twice, first with the new lists and then with its old
         // bytes.
         return step == "replace" && path == programPath;
       },
       RuleChange::Outcome::NotWritten,
       {"Impossibile salvare il file delle regole per programma", " Le liste sono rimaste quelle di prima."}, false,
       false},
      {"the program file fails, the list file cannot be put back",
       [&](std::string_view step, const std::string& path, const MemoryFileStore& f) {
         // The first replacement, that of the list file, succeeds while replaces is 0. After it
         // every replacement fails, including the one that would restore the list file.
         return step == "replace" && (path == programPath || f.replaces > 0);
       },
       RuleChange::Outcome::NotReadBack,
       {"Impossibile salvare il file delle regole per programma", " Le liste però sono state salvate."}, true, false},
      {"the program file is written but cannot be read back",
       [&](std::string_view step, const std::string& path, const MemoryFileStore& f) {
         // Reading fails once a file has been replaced, so both files get written and the failure
         // falls on reading the program file back.
         return step == "read" && path == programPath && f.replaces > 0;
       },
       RuleChange::Outcome::NotReadBack, {"Impossibile leggere il file delle regole per programma"}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileStore files;
    files.files = {{listPath, kLists}, {programPath, kPrograms}};
    Cp1252Text ansi;
    SimSystemText system;
    SimDesktop desktop;
    UncachedPrograms programs(desktop);
    // Built anew for each case, on its own store in memory, so no case inherits the files or rules
    // of another.
    RuleBook rules(files, ansi, system, programs, listPath, programPath);
    const RulesAtStart start = rules.ReadAtStart();
    ASSERT_EQ(start.listFileMessage + start.programFileMessage, "");
    int replaced = 0;
    const Subscription heard = rules.ListsReplaced().Join([&] { ++replaced; });
    // Set after ReadAtStart, so the starting rules load without a fault. The lambda refers to c
    // and files, which both outlive the book's use in this round.
    files.Fails = [&](std::string_view step, const std::string& path) { return c.fails(step, path, files); };

    ListContents contents = rules.Lists().Contents();
    contents[1].push_back("premio");
    ProgramLines lines = rules.Programs();
    lines.push_back(ParseProgramLine("chiudi\tannunci*.exe"));
    const RuleChange change = rules.ReplaceRules(contents, lines);

    EXPECT_EQ(change.outcome, c.outcome);
    // Each search starts where the last part was found, which checks the order of the parts as
    // well as their presence.
    std::size_t at = 0;
    for (const char* part : c.message) {
      at = change.message.find(part, at);
      EXPECT_NE(at, std::string::npos) << part << " in " << change.message;
    }
    EXPECT_EQ(files.files[listPath].find("premio") != std::string::npos, c.listsWritten);
    EXPECT_EQ(rules.Lists()[ListKind::WordList].size(), c.listsWritten ? 2u : 1u);  // as the file holds them
    // In the last case the file holds the new rule while the book still has the two old lines, so
    // file and memory differ here.
    EXPECT_EQ(files.files[programPath] != kPrograms, c.programsWritten);
    EXPECT_EQ(rules.Programs().size(), 2u);  // the rules in use are those last read
    // Listeners are told when the lists in use have changed, even though the outcome is
    // NotReadBack; when the list file was put back they hear nothing.
    EXPECT_EQ(replaced, c.listsWritten ? 1 : 0);
  }
}

}  // namespace
}  // namespace quellix
