/*
 * Checks the text format of the rules by program and the store that keeps them on disk. A line is
 * parsed into its original text, a fault and, where it can be read, a rule; the writer puts the
 * original texts back, so lines that are not used survive a save. Further tests cover the texts
 * shown to the user for rules and faults. The last group runs ProgramStore on real files: reading,
 * saving, the copy kept as .bak, and refusals that must leave the rules in force.
 */
#include "engine/program_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/program_store.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/std_file_store.hpp"
#include "test_folder.hpp"

namespace quellix {
namespace {

namespace fs = std::filesystem;
using Fault = ProgramLineFault;
constexpr auto Never = ProgramAction::Never;
constexpr auto Close = ProgramAction::Close;
constexpr auto Press = ProgramAction::Press;
constexpr auto Minimize = ProgramAction::Minimize;

TEST(ProgramFileLine, EveryLineShapeIsReadOrKeptWithItsReason) {
  struct Case {
    // A std::string, not a char pointer, because one case holds a NUL: its explicit length of 10
    // keeps the bytes after the NUL, where a plain literal would end.
    std::string text;
    Fault fault;
    // Empty for comments and for lines that could not be read as a rule. The shell program cases
    // have both a rule and a fault, so a filled rule alone does not mean that the line is used.
    std::optional<ProgramRule> rule;
  } cases[] = {
      {"mai\tkeepass.exe", Fault::None, ProgramRule{Never, "keepass.exe", {}, {}}},
      {"chiudi\tannunci*.exe", Fault::None, ProgramRule{Close, "annunci*.exe", {}, {}}},
      {"chiudi\tupdater.exe\tCon la parola\taggiornamento", Fault::None,
       ProgramRule{Close, "updater.exe", TitleCondition{ListKind::WordList, "aggiornamento"}, {}}},
      {"CHIUDI\tupdater.exe\tuguale A\tAggiornamento disponibile", Fault::None,
       ProgramRule{Close, "updater.exe", TitleCondition{ListKind::EqualList, "Aggiornamento disponibile"}, {}}},
      {"Chiudi\tupdater.exe\tSIMILE A\tAggiorna*versione", Fault::None,
       ProgramRule{Close, "updater.exe", TitleCondition{ListKind::PatternList, "Aggiorna*versione"}, {}}},
      // Spaces around the words and the program are a slip of the editor; the text is exact.
      {" Mai \t keepass.exe ", Fault::None, ProgramRule{Never, "keepass.exe", {}, {}}},
      {"chiudi\tx.exe\t Con la parola \t in ", Fault::None,
       ProgramRule{Close, "x.exe", TitleCondition{ListKind::WordList, " in "}, {}}},
      {"mai\tÄrger.exe", Fault::None, ProgramRule{Never, "Ärger.exe", {}, {}}},
      // The verbs that answer, and the condition on the window's text.
      {"premi\tupdater.exe\tCon la parola\taggiornamento disponibile\tPiù tardi", Fault::None,
       ProgramRule{Press, "updater.exe", TitleCondition{ListKind::WordList, "aggiornamento disponibile"}, "Più tardi"}},
      {"PREMI\t*\tcon il TESTO\tperiodo di prova è scaduto\t Continua ", Fault::None,
       ProgramRule{Press, "*", WindowTextCondition("periodo di prova è scaduto"), "Continua"}},
      {"riduci\tchat.exe", Fault::None, ProgramRule{Minimize, "chat.exe", {}, {}}},
      {"Riduci\tplayer.exe\tCon la parola\tin riproduzione", Fault::None,
       ProgramRule{Minimize, "player.exe", TitleCondition{ListKind::WordList, "in riproduzione"}, {}}},
      {"chiudi\tx.exe\tCon il testo\tprova scaduta", Fault::None,
       ProgramRule{Close, "x.exe", WindowTextCondition("prova scaduta"), {}}},
      {"mai\tx.exe\tCon il testo\tbozza", Fault::None, ProgramRule{Never, "x.exe", WindowTextCondition("bozza"), {}}},
      {"chiudi\texplorer.exe\tCon il testo\tprova", Fault::None,
       ProgramRule{Close, "explorer.exe", WindowTextCondition("prova"), {}}},
      {"premi\t*.exe\tUguale a\tAvviso\tOK", Fault::None,
       ProgramRule{Press, "*.exe", TitleCondition{ListKind::EqualList, "Avviso"}, "OK"}},
      // Comments.
      {"", Fault::None, {}},
      {"; chiudi\texplorer.exe", Fault::None, {}},
      {" \t ", Fault::None, {}},
      // Kept, not used.
      {"sempre\tx.exe", Fault::UnknownAction, {}},
      {"mai keepass.exe", Fault::UnknownAction, {}},
      {"mai", Fault::NoProgram, {}},
      {"chiudi\t  ", Fault::NoProgram, {}},
      {"chiudi\tC:\\Programmi\\x.exe", Fault::ProgramHasFolder, {}},
      {"mai\tbin/x.exe", Fault::ProgramHasFolder, {}},
      {"mai\tx.exe\tCon la parola\tciao", Fault::None,
       ProgramRule{Never, "x.exe", TitleCondition{ListKind::WordList, "ciao"}, {}}},
      {"chiudi\tx.exe\tDiverso da\tciao", Fault::UnknownCondition, {}},
      {"chiudi\tx.exe\tCon la parola", Fault::ConditionWithoutText, {}},
      {"chiudi\tx.exe\tCon la parola\t", Fault::ConditionWithoutText, {}},
      {"chiudi\tx.exe\tCon la parola\tciao\tdi più", Fault::TooManyFields, {}},
      {"premi\tx.exe", Fault::PressWithoutCondition, {}},
      {"premi\tx.exe\tCon la parola", Fault::ConditionWithoutText, {}},
      {"premi\tx.exe\tCon il testo\t", Fault::ConditionWithoutText, {}},
      {"premi\tx.exe\tCon la parola\tciao", Fault::NoButton, {}},
      {"premi\tx.exe\tCon la parola\tciao\t  ", Fault::NoButton, {}},
      {"premi\tx.exe\tCon la parola\tciao\tOK\tdi più", Fault::TooManyFields, {}},
      {"premi\tx.exe\tDiverso da\tciao\tOK", Fault::UnknownCondition, {}},
      {"premi\t\tCon la parola\tciao\tOK", Fault::NoProgram, {}},
      {"riduci", Fault::NoProgram, {}},
      {"riduci\tx.exe\tCon il testo", Fault::ConditionWithoutText, {}},
      {"riduci\tx.exe\tCon la parola\tciao\tOK", Fault::TooManyFields, {}},
      {"riduci\tExplorer.exe", Fault::ShellProgram, ProgramRule{Minimize, "Explorer.exe", {}, {}}},
      {"riduci\t*", Fault::ShellProgram, ProgramRule{Minimize, "*", {}, {}}},
      {"premi\tconsent.exe\tCon il testo\tconsentire\tSì", Fault::PressShellProgram,
       ProgramRule{Press, "consent.exe", WindowTextCondition("consentire"), "Sì"}},
      {"chiudi\tEXPLORER.EXE", Fault::ShellProgram, ProgramRule{Close, "EXPLORER.EXE", {}, {}}},
      {"chiudi\tquellix", Fault::ShellProgram, ProgramRule{Close, "quellix", {}, {}}},
      {"chiudi\t*.exe", Fault::ShellProgram, ProgramRule{Close, "*.exe", {}, {}}},
      {"chiudi\ts?host.exe", Fault::ShellProgram, ProgramRule{Close, "s?host.exe", {}, {}}},
      {"chiudi\tdwm.exe\tUguale a\tFinestra", Fault::None,
       ProgramRule{Close, "dwm.exe", TitleCondition{ListKind::EqualList, "Finestra"}, {}}},
      {"mai\texplorer.exe", Fault::None, ProgramRule{Never, "explorer.exe", {}, {}}},
      {"mai\tx\xFF.exe", Fault::NotUtf8, {}},
      {"mai\tx\xC3", Fault::NotUtf8, {}},
      {"mai\t\xED\xA0\x80.exe", Fault::NotUtf8, {}},  // a surrogate written as UTF-8
      {std::string("mai\tx\0.exe", 10), Fault::HoldsNul, {}},
      {"mai\t" + std::string(kLongestProgramLine, 'a'), Fault::TooLong, {}},
  };
  // The text must come back untouched whatever the fault, since saving depends on it. The last
  // check ties the two sides together: a fault has an explanation exactly when it is not None.
  for (const auto& c : cases) {
    const ProgramLine line = ParseProgramLine(c.text);
    EXPECT_EQ(line.fault, c.fault) << c.text.substr(0, 60);
    EXPECT_EQ(line.rule, c.rule) << c.text.substr(0, 60);
    EXPECT_EQ(line.text, c.text);
    EXPECT_NE(std::string(ProgramLineFaultText(c.fault)).empty(), c.fault != Fault::None);
  }
}

TEST(ProgramFileBytes, LinesEndAtCrLfOrLfAndAMarkIsSkipped) {
  // Five lines come out: a bare LF ends the comment, the empty line counts as one of its own, and
  // the last line needs no ending.
  const auto lines = ParseProgramFile("\xEF\xBB\xBFmai\ta.exe\r\n; nota\nchiudi\tb.exe\r\n\r\nmai\tc.exe");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rule->program, "a.exe");
  EXPECT_TRUE(lines[1].IsComment());
  EXPECT_EQ(lines[2].rule->program, "b.exe");
  EXPECT_TRUE(lines[3].IsComment());
  EXPECT_EQ(lines[4].rule->program, "c.exe");
  // Written in the file's own form: CR LF, no mark.
  EXPECT_EQ(FormatProgramFile(lines).bytes, "mai\ta.exe\r\n; nota\r\nchiudi\tb.exe\r\n\r\nmai\tc.exe\r\n");
  // An empty file has no lines at all, not one empty line; otherwise saving it again would add a
  // line break.
  EXPECT_TRUE(ParseProgramFile("").empty());
}

TEST(ProgramFileBytes, AnUnchangedFileIsWrittenBackByteForByteBadLinesAndAll) {
  // The explicit length 7 carries the NUL into the file. The lone CR before "mezzo" must not end a
  // line: if it did, the writer would put CR LF there and the bytes would differ. Odd case and
  // spacing survive because the line's text is written, not its rule.
  const std::string file = std::string("; regole\r\nMAI\t KeePass.exe\r\nchiudi\tupdater.exe\tcon la parola\tAGG\r\n") +
                           "chiudi\texplorer.exe\r\nboh\r\nmai\t\xFF\xFE\r\n" + std::string("mai\0x\r\n", 7) +
                           "mai\tx\rmezzo\r\n" + std::string(70000, 'z') + "\r\n\r\n" +
                           "Premi \t upd.exe\tcon IL testo\t Più tardi? \t  Più tardi \r\npremi\tx.exe\r\nRIDUCI\tchat.exe\r\n";
  const auto lines = ParseProgramFile(file);
  const auto text = FormatProgramFile(lines);
  ASSERT_FALSE(text.error);
  EXPECT_EQ(text.bytes, file);
  // Reading the written bytes again must give the same lines, faults included, so repeated saves
  // do not drift.
  EXPECT_EQ(ParseProgramFile(text.bytes), lines);
}

TEST(ProgramFileBytes, ANewRuleTakesOneLineAsTheWriterWritesIt) {
  // A rule built in code has no text yet; ProgramLineOf composes it with tabs between the fields
  // and the verb and condition in their standard spelling.
  const ProgramRule rule{Close, "updater.exe", TitleCondition{ListKind::WordList, "aggiornamento"}, {}};
  const ProgramLine line = ProgramLineOf(rule);
  EXPECT_EQ(line.text, "chiudi\tupdater.exe\tCon la parola\taggiornamento");
  EXPECT_TRUE(line.InUse());
  EXPECT_EQ(ProgramLineOf({Never, "keepass.exe", {}, {}}).text, "mai\tkeepass.exe");
  // A break inside a field would make two lines, or shift the fields.
  EXPECT_EQ(ProgramLineOf({Never, "a\tb\nc.exe", {}, {}}).text, "mai\ta b c.exe");
  // A composed line is judged like one read from the file, so a rule made in code cannot get round
  // the shell program check.
  EXPECT_EQ(ProgramLineOf({Close, "explorer.exe", {}, {}}).fault, Fault::ShellProgram);
  // The button text is a field like the others: its tab becomes a space, or the line would have
  // one field too many.
  EXPECT_EQ(ProgramLineOf({Press, "updater.exe", TitleCondition{ListKind::WordList, "aggiornamento"}, "Più\ttardi"}).text,
            "premi\tupdater.exe\tCon la parola\taggiornamento\tPiù tardi");
  EXPECT_EQ(ProgramLineOf({Minimize, "chat.exe", WindowTextCondition("nuovo messaggio"), {}}).text,
            "riduci\tchat.exe\tCon il testo\tnuovo messaggio");
  // Every rule that the file reads is written back as a line that reads as that rule.
  for (const char* text : {"premi\t*\tCon il testo\tscaduto\tContinua", "riduci\tchat.exe",
                           "mai\tx.exe\tSimile a\tbozza*", "premi\tconsent.exe\tUguale a\tx\tSì"}) {
    // The whole line is compared, so the sample texts use the standard spelling. The consent.exe
    // line reads with a fault but still has a rule, which is why read.rule can be dereferenced for
    // all four.
    const ProgramLine read = ParseProgramLine(text);
    EXPECT_EQ(ProgramLineOf(*read.rule), read) << text;
  }

  // The second line is put together by hand to get past ProgramLineOf, which would have replaced
  // the break. Written as it is, it would be read back as two lines, so the formatter reports an
  // error.
  ProgramLines lines{ProgramLineOf(rule), {"mai\ta\nb", {}, Fault::UnknownAction}};
  const auto text = FormatProgramFile(lines);
  ASSERT_TRUE(text.error);
  EXPECT_EQ(text.error->kind, RuleFileError::Kind::LineHasBreak);
  EXPECT_EQ(text.error->line, 2);
}

TEST(RuleFileText, TheRuleAsTheRecordAndTheOptionsWindowNameIt) {
  const auto line = ParseProgramLine("CHIUDI\tupdater.exe\tcon la parola\taggiornamento");
  // ShownProgramRule leaves out the verb and ProgramRuleListText puts it in front. Both use the
  // standard spelling of the condition, whatever case the file had, while the program and the
  // condition's text stay as typed.
  EXPECT_EQ(ShownProgramRule(*line.rule), "updater.exe, Con la parola: aggiornamento");
  EXPECT_EQ(ProgramRuleListText(*line.rule), "Chiudi: updater.exe, Con la parola: aggiornamento");
  EXPECT_EQ(ProgramRuleListText(*ParseProgramLine("mai\tkeepass.exe").rule), "Mai: keepass.exe");
  EXPECT_EQ(ShownProgramRule(*ParseProgramLine("chiudi\tannunci*.exe").rule), "annunci*.exe");
  EXPECT_EQ(ProgramRuleListText(*ParseProgramLine("premi\tupdater.exe\tCon la parola\taggiornamento disponibile\t"
                                                  "Più tardi")
                                     .rule),
            "Premi: updater.exe, Con la parola: aggiornamento disponibile → «Più tardi»");
  EXPECT_EQ(ProgramRuleListText(*ParseProgramLine("riduci\tchat.exe").rule), "Riduci: chat.exe");
  EXPECT_EQ(ProgramRuleListText(*ParseProgramLine("mai\tx.exe\tcon il testo\tbozza").rule),
            "Mai: x.exe, Con il testo: bozza");
}

TEST(RuleFileText, TheFaultsAreToldInOneMessageWithTheirLines) {
  const auto lines = ParseProgramFile("mai\ta.exe\r\nboh\r\nmai\t\xFF\r\nciao\r\nchiudi\texplorer.exe\r\n");
  const std::string message = DescribeProgramLineFaults("C:\\Q\\Quellix.prog", lines);
  EXPECT_EQ(message,
            "Nel file delle regole per programma \"C:\\Q\\Quellix.prog\" alcune righe non sono usate (riga 3: non è "
            "testo UTF-8; righe 2, 4: la prima parola non è «mai», «chiudi», «premi» né «riduci»; riga 5: «chiudi» e "
            "«riduci» senza condizione non valgono per i programmi del sistema e per Quellix stesso). Le righe restano "
            "nel file così come sono. Al primo salvataggio delle regole il file sarà prima copiato in \"C:\\Q\\Quellix.prog.bak\".");
  // With nothing to report the message is empty, so a caller can use that as the test for whether
  // to show it.
  EXPECT_EQ(DescribeProgramLineFaults("x", ParseProgramFile("mai\ta.exe\r\n; ok\r\n")), "");
  // Random bytes make many bad lines: the message names the first ones of each reason.
  std::string many;
  // Thirty lines with the same fault: the message lists numbers up to 20 and sums up the remaining
  // 30 - 20 = 10 as "e altre 10".
  for (int i = 0; i < 30; ++i) many += "\xFF\n";
  const std::string cut = DescribeProgramLineFaults("x", ParseProgramFile(many));
  EXPECT_NE(cut.find("righe 1, 2, "), std::string::npos) << cut;
  EXPECT_NE(cut.find(", 20 e altre 10: non è testo UTF-8"), std::string::npos) << cut;
}

// The program file in a folder of its own on the real file system.
class ProgramFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TestFolder("quellix-prog-");
    // Clears what an interrupted earlier run may have left, so that a stale rule file or .bak
    // cannot decide a test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / kProgramFileName).string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode keeps CR LF as written on platforms that translate line ends. The stream is a
  // temporary, so the file is closed before the next statement reads it.
  void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  StdFileStore files_;
  Cp1252Text ansi_;
  fs::path folder_;
  std::string path_;
};

TEST_F(ProgramFileOnDisk, AMissingFileIsNoRules) {
  ProgramStore store(files_, ansi_, path_);
  // Read returns the error, if there is one, so false means success: a file that does not exist
  // counts as an empty set of rules, and reading does not create it.
  EXPECT_FALSE(store.Read());
  EXPECT_TRUE(store.Lines().empty());
  EXPECT_FALSE(store.Index().InUse());
  EXPECT_EQ(store.LineFaultsMessage(), "");
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(ProgramFileOnDisk, WriteAndReadBackGivesTheRulesInUse) {
  ProgramStore store(files_, ansi_, path_);
  const ProgramLines lines{ProgramLineOf({Never, "keepass.exe", {}, {}}),
                           ProgramLineOf({Close, "updater.exe", TitleCondition{ListKind::WordList, "aggiornamento"}, {}})};
  // The result tells two things apart: the error, and whether the file was written at all. The
  // lines and the index are checked afterwards because the save also puts the new rules in force.
  const auto saved = store.WriteAndReadBack(lines);
  EXPECT_FALSE(saved.error);
  EXPECT_TRUE(saved.written);
  EXPECT_EQ(store.Lines(), lines);
  EXPECT_TRUE(store.Index().InUse());
  EXPECT_EQ(Get(path_), "mai\tkeepass.exe\r\nchiudi\tupdater.exe\tCon la parola\taggiornamento\r\n");
  // The temporary file must be gone after a successful save, and no .bak appears because there was
  // no damaged file to preserve.
  EXPECT_FALSE(fs::exists(TemporaryPathFor(path_)));
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
}

TEST_F(ProgramFileOnDisk, ADamagedFileIsReadAsFarAsSoundAndKeptAsBakBeforeTheFirstSave) {
  // The bytes C0 AF are never valid UTF-8, so the middle line is faulty while the rules on both
  // sides of it still work.
  const std::string damaged = "mai\tkeepass.exe\r\n\xC0\xAF\r\nchiudi\tannunci*\r\n";
  Put(path_, damaged);
  ProgramStore store(files_, ansi_, path_);
  EXPECT_FALSE(store.Read());
  EXPECT_TRUE(store.Lines()[0].InUse());
  EXPECT_EQ(store.Lines()[1].fault, Fault::NotUtf8);
  EXPECT_TRUE(store.Lines()[2].InUse());
  EXPECT_NE(store.LineFaultsMessage().find("riga 2: non è testo UTF-8"), std::string::npos);
  // Reading alone leaves the damaged file as it was; the copy is made only when a save is about to
  // replace it.
  EXPECT_EQ(Get(path_), damaged);

  ProgramLines edited = store.Lines();
  // Drops the faulty line, so the save loses its bytes from the main file and the .bak is the only
  // place that still has them.
  edited.erase(edited.begin() + 1);
  ASSERT_FALSE(store.WriteAndReadBack(edited).error);
  EXPECT_EQ(Get(path_ + ".bak"), damaged);
  EXPECT_EQ(Get(path_), "mai\tkeepass.exe\r\nchiudi\tannunci*\r\n");
  // Later saves leave the kept copy alone.
  ASSERT_FALSE(store.WriteAndReadBack({}).error);
  EXPECT_EQ(Get(path_ + ".bak"), damaged);
  // The list without lines gives an empty file. Had this save made a copy too, the .bak would now
  // hold the two good rules instead of the damaged bytes.
  EXPECT_EQ(Get(path_), "");
}

TEST_F(ProgramFileOnDisk, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
  Put(path_, "mai\tkeepass.exe\r\n");
  // Only the write permissions go; the file can still be read, so the store starts with its one
  // rule.
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ProgramStore store(files_, ansi_, path_);
  ASSERT_FALSE(store.Read());
  const auto refusal = store.CheckWritable();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, RuleFileError::Kind::ReadOnly);
  // The save itself must refuse too, not just the check before it. Written stays false, and both
  // the file and the rules in memory keep keepass.exe.
  const auto saved = store.WriteAndReadBack({ProgramLineOf({Never, "altro.exe", {}, {}})});
  ASSERT_TRUE(saved.error);
  EXPECT_FALSE(saved.written);
  EXPECT_NE(DescribeRuleFileError(*saved.error, ansi_, SimSystemText{}).find("\"" + path_ + "\" è di sola lettura"), std::string::npos);
  EXPECT_EQ(Get(path_), "mai\tkeepass.exe\r\n");
  EXPECT_EQ(store.Lines()[0].rule->program, "keepass.exe");
}

TEST_F(ProgramFileOnDisk, AFileThatCannotBeReadKeepsTheRulesAndIsKeptBeforeItIsReplaced) {
  ProgramStore store(files_, ansi_, path_);
  // Puts one rule in force first, so that the failed read below has something it could wrongly
  // clear.
  ASSERT_FALSE(store.WriteAndReadBack({ProgramLineOf({Never, "keepass.exe", {}, {}})}).error);
  fs::remove(path_);
  fs::create_directory(path_);  // a folder in the file's place: it cannot be read
  const auto error = store.Read();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, RuleFileError::Kind::ReadFailed);
  EXPECT_NE(DescribeRuleFileError(*error, ansi_, SimSystemText{}).find("Impossibile leggere"), std::string::npos);
  // A failed read is not the same as a missing file: the missing file gives no rules, whereas here
  // the earlier rule and its index stay.
  EXPECT_EQ(store.Lines().size(), 1u);
  EXPECT_TRUE(store.Index().InUse());
  // What could not be read must be copied aside before it is replaced. A folder stands in the
  // file's place, the copy fails, and Write gives up with the Backup error.
  const auto saved = store.Write(store.Lines());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->kind, RuleFileError::Kind::Backup);
}

}  // namespace
}  // namespace quellix
