// The rules by program: names compared as the system compares file names, and the one
// decision of a pass, a window and a typed title, over the simulated desktop.
#include "engine/program_rule_index.hpp"

#include <gtest/gtest.h>

#include "engine/close_log.hpp"
#include "engine/close_record.hpp"
#include "engine/pass.hpp"
#include "engine/program_cache.hpp"
#include "engine/title_verdict.hpp"
#include "engine/window_decision.hpp"
#include "engine/window_text_reader.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"

namespace quellix {
namespace {

TEST(ProgramNamePattern, MatchesAsTheSystemComparesFileNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"explorer.exe", "Explorer.EXE", true},
      {"explorer.exe", "explorer.ex", false},
      {"explorer.exe", "xexplorer.exe", false},
      {"annunci*", "Annunci2.EXE", true},
      {"annunci*.exe", "ANNUNCI.exe", true},
      {"annunci?.exe", "annunci.exe", false},
      {"annunci?.exe", "annunci22.exe", false},
      {"annunci?.exe", "annunci7.exe", true},
      {"*", "qualsiasi.dll", true},
      {"*a*b*c", "xaybzc.exe", true},  // without a dot, also with ".exe" after it
      {"*a*b*c", "xaybzc.com", false},
      {"*.*", "senza", false},
      {"*nnunci*", "x*nnunci*y", true},  // a star in the name is a character like any other
      {"a*b", "a*xb", true},
      // A pattern without a dot also matches the name with ".exe" after it, and only that.
      {"pubblicita", "Pubblicita.exe", true},
      {"pubblicita", "pubblicita", true},
      {"pubblicita", "pubblicita.com", false},
      {"pubblicita.", "pubblicita.exe", false},
      {"app.v2", "app.v2.exe", false},
      // Upper and lower case over all of Unicode, code point by code point.
      {"ÄRGER.exe", "ärger.EXE", true},
      {"ärger", "ÄRGER.EXE", true},
      {"σίσυφος.exe", "ΣΊΣΥΦΟΣ.EXE", true},  // the final sigma too
      {"Ǆ.exe", "ǆ.exe", true},
      {"\xF0\x90\x90\xA8.exe", "\xF0\x90\x90\x80.exe", true},  // Deseret, beyond the 16-bit range
      {"straße.exe", "STRASSE.EXE", false},  // simple mapping: one code point for one
      {"?rger.exe", "ärger.exe", true},  // "?" takes a whole character, not a byte
      {"???.exe", "äöü.exe", true},
      {"??.exe", "äöü.exe", false},
      {"*ü.exe", "äöü.exe", true},  // a star gives back whole characters
      {"*ö?.exe", "äöü.exe", true},
      // A byte outside UTF-8 stands for itself.
      {"a\xFF.exe", "A\xFF.exe", true},
      {"a?.exe", "a\xFF.exe", true},
      {"a\xFF.exe", "a\xFE.exe", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgramNamePattern(c.pattern).Matches(std::string_view(c.name)), c.matches) << c.pattern << " " << c.name;
}

TEST(ProgramNamePattern, ThePatternsThatCouldTakeAShellProgram) {
  for (const char* shell : {"explorer.exe", "EXPLORER", "quellix", "*", "*.exe", "e*", "*host.exe", "s?host.exe",
                            "logonui.EXE", "dwm"})
    EXPECT_TRUE(MatchesShellProgram(ProgramNamePattern(shell))) << shell;
  for (const char* other : {"explorer2.exe", "explorer.com", "annunci*", "x*.exe", "quellix.dll", "dwm?.exe"})
    EXPECT_FALSE(MatchesShellProgram(ProgramNamePattern(other))) << other;
}

TEST(SimpleUpperCase, FollowsTheCharacterDatabase) {
  EXPECT_EQ(SimpleUpperCase(U'a'), U'A');
  EXPECT_EQ(SimpleUpperCase(U'A'), U'A');
  EXPECT_EQ(SimpleUpperCase(U'ÿ'), U'Ÿ');
  EXPECT_EQ(SimpleUpperCase(U'ı'), U'I');
  EXPECT_EQ(SimpleUpperCase(U'ß'), U'ß');
  EXPECT_EQ(SimpleUpperCase(U'ǅ'), U'Ǆ');  // title case to upper
  EXPECT_EQ(SimpleUpperCase(U'ā'), U'Ā');  // every second one in a run
  EXPECT_EQ(SimpleUpperCase(U'Ā'), U'Ā');
  EXPECT_EQ(SimpleUpperCase(U'ⓐ'), U'Ⓐ');
  EXPECT_EQ(SimpleUpperCase(U'ｚ'), U'Ｚ');
  EXPECT_EQ(SimpleUpperCase(U'\U0001E922'), U'\U0001E900');  // Adlam
  EXPECT_EQ(SimpleUpperCase(U'中'), U'中');
}

// The program cache over the simulated desktop, counting the questions.
class SimPrograms final : public ProgramLookup {
 public:
  explicit SimPrograms(Desktop& desktop) : cache_(desktop) {}
  const std::string* ProgramOf(WindowHandle window) override {
    ++asked;
    return cache_.ProgramOf(window);
  }
  void ForgetWindowsNotAsked() override { cache_.ForgetWindowsNotAsked(); }
  int asked = 0;

 private:
  ProgramCache cache_;
};

const FilterLists kLists(ListContents{ListEntries{"offerta"}, {"premio"}, {"annuncio #*"}, {"posta in arrivo"}});

constexpr std::string_view kProgramFile =
    "mai\tkeepass.exe\r\n"                                            // 0
    "chiudi\tupdater.exe\tCon la parola\taggiornamento\r\n"           // 1
    "chiudi\tupdater.exe\tUguale a\tAggiornamento disponibile\r\n"    // 2
    "chiudi\tannunci*\r\n"                                            // 3
    "chiudi\tÄrger.exe\r\n"                                           // 4
    "chiudi\teditor.exe\tSimile a\tAggiorna*versione #\r\n"           // 5
    "; chiudi\teditor.exe\r\n"                                        // 6
    "chiudi\texplorer.exe\r\n"                                        // 7: never used
    "chiudi\tup*.exe\r\n"                                             // 8
    "mai\tann?nci9.exe\r\n"                                           // 9
    "chiudi\tpubblicita\r\n"                                          // 10
    "chiudi\tnegozio.exe\tUguale a\tCittà\r\n"                         // 11
    "premi\tnag.exe\tCon la parola\tprova\tPiù tardi\r\n"                // 12
    "riduci\tnag.exe\tCon il testo\tin riproduzione\r\n"                // 13
    "chiudi\tnag.exe\tCon il testo\tscaduto\r\n"                        // 14
    "riduci\tnag.exe\r\n"                                               // 15
    "mai\tnag.exe\tCon il testo\tbozza\r\n"                             // 16
    "mai\tnag.exe\tUguale a\tNota\r\n"                                  // 17
    "premi\t*\tCon il testo\tperiodo di prova è scaduto\tContinua\r\n"  // 18
    "riduci\tchat.exe\r\n"                                              // 19
    "premi\texplorer.exe\tCon la parola\tavviso\tOK\r\n";              // 20: never used

class ProgramRules : public ::testing::Test {
 protected:
  ProgramRules()
      : programs_(desktop_), texts_(desktop_, ansi_), rules_(kLists), index_(ParseProgramFile(kProgramFile), ansi_) {}

  WindowDecision Decide(const SimDesktop::NewWindow& window) {
    return DecideWindow(desktop_, inForce_, desktop_.AddWindow(window));
  }
  // One pass over the desktop by these rules by program, recorded.
  void RecordedPass(const ProgramRuleIndex& index) {
    TitleCollection titles;
    KillCount kills = 0;
    const RuleSet rules(ansi_, rules_, index, programs_, &texts_);
    PassContext context{desktop_, rules, titles, kills, &recorder_};
    RunPass(context);
  }

  SimDesktop desktop_;
  Cp1252Text ansi_;
  SimPrograms programs_;
  WindowTextCache texts_;
  RuleIndex rules_;
  ProgramRuleIndex index_;
  const RuleSet inForce_{ansi_, rules_, index_, programs_, &texts_};
  SimLocalClock clock_;
  CloseRecorder recorder_{clock_};
};

TEST_F(ProgramRules, TheDecisionsPrecedence) {
  using O = RuleOrigin;
  const auto never = [](int line) { return DecidingRule{ListKind::EqualList, line, O::NeverProgram}; };
  const auto close = [](int line) { return DecidingRule{ListKind::EqualList, line, O::CloseProgram}; };
  const auto list = [](ListKind kind) { return DecidingRule{kind, 0}; };
  const auto press = [](int line) { return DecidingRule{ListKind::EqualList, line, O::PressProgram}; };
  const auto minimize = [](int line) { return DecidingRule{ListKind::EqualList, line, O::MinimizeProgram}; };
  // The text inside a window: a static text, an edit box the user types into, or a static
  // text of a window that does not answer.
  enum Inside { Nothing, Static, Editable, Hung };
  struct Case {
    const char* program;  // "" cannot be read
    const char* title;
    bool hidden;
    Ruling rule;
    const char* text = "";
    Inside inside = Nothing;
  } cases[] = {
      // 1. "mai" over everything, the lists' condemnation and a "chiudi" earlier in the file.
      {"keepass.exe", "Offerta", false, never(0)},
      {"KeePass.EXE", "Hai vinto un premio", true, never(0)},
      {"annunci9.exe", "Qualsiasi", false, never(9)},
      // 2. NeverList over a "chiudi".
      {"updater.exe", "Posta in arrivo", false, list(ListKind::NeverList)},
      // 3. The first "chiudi" in file order whose condition matches.
      {"updater.exe", "Nuovo aggiornamento pronto", false, close(1)},
      {"updater.exe", "Aggiornamento disponibile - Microsoft Internet Explorer", false, close(1)},
      {"Updater.EXE", "aggiornamento", true, close(1)},  // a condition judges hidden windows too
      {"updater.exe", "Offerta", false, close(8)},       // before the lists
      {"updater.exe", "Altro", false, close(8)},
      {"updater.exe", "Altro", true, {}},                 // without a condition, only shown windows
      {"updater.exe", "Offerta", true, list(ListKind::EqualList)},
      {"editor.exe", "Aggiorna alla versione 2", false, close(5)},
      {"editor.exe", "Nuovo aggiornamento pronto", false, {}},  // a condition in another program
      {"Annunci2.EXE", "Qualsiasi", false, close(3)},
      {"ärger.EXE", "Ciao", false, close(4)},
      {"ÄRGER.exe", "Ciao", false, close(4)},
      {"PUBBLICITA.EXE", "Ciao", false, close(10)},
      {"pubblicita.com", "Ciao", false, {}},
      {"negozio.exe", "CITT\xC0", false, close(11)},  // the condition in the code page, lower-cased
      // The safety list: the line is not used, the lists still are.
      {"explorer.exe", "Qualsiasi", false, {}},
      {"Explorer.exe", "Hai vinto un premio", false, list(ListKind::WordList)},
      // 4. The lists; a program that cannot be read is judged by them alone.
      {"altro.exe", "Annuncio 7", false, list(ListKind::PatternList)},
      {"", "Offerta", false, list(ListKind::EqualList)},
      {"", "Aggiornamento", false, {}},
      // The verbs that answer, in the same order: the first acting rule in file order.
      {"nag.exe", "Periodo di prova", false, press(12), "Licenza: periodo scaduto", Static},
      {"nag.exe", "Avviso", false, minimize(13), "  In RIPRODUZIONE: brano ", Static},
      {"nag.exe", "Avviso", true, close(14), "Licenza: periodo scaduto", Static},
      {"nag.exe", "Avviso", false, minimize(15), "Licenza: periodo scaduto", Editable},
      {"nag.exe", "Avviso", false, minimize(15), "Licenza: periodo scaduto", Hung},  // judged without its text
      {"nag.exe", "Avviso", true, {}},
      {"nag.exe", "Offerta", true, list(ListKind::EqualList), "altro", Static},
      // "mai" with a condition spares only where it holds, over the lists too.
      {"nag.exe", "Avviso", false, never(16), "Bozza, periodo scaduto", Static},
      {"nag.exe", "Offerta", true, never(16), "bozza", Static},
      {"nag.exe", "Nota", false, never(17), "Licenza: periodo scaduto", Static},
      {"nag.exe", "Posta in arrivo", false, list(ListKind::NeverList)},
      {"Altro.exe", "Avviso", true, press(18), "Il periodo di prova \xE8 scaduto.", Static},
      {"altro.exe", "Avviso", false, {}, "Il periodo di prova \xE8 scaduto.", Editable},
      {"keepass.exe", "Avviso", false, never(0), "Il periodo di prova \xE8 scaduto.", Static},
      {"", "Avviso", false, {}, "Il periodo di prova \xE8 scaduto.", Static},
      {"updater.exe", "Avviso", true, press(18), "Il periodo di prova \xE8 scaduto.", Static},
      {"updater.exe", "Avviso", false, close(8), "Il periodo di prova \xE8 scaduto.", Static},
      {"chat.exe", "Nuovo messaggio", false, minimize(19)},
      {"chat.exe", "Nuovo messaggio", true, {}},
      // No rule presses in a system program's window, whatever its condition.
      {"explorer.exe", "Avviso", false, {}, "Il periodo di prova \xE8 scaduto.", Static},
      {"consent.exe", "Controllo account utente", false, {}, "Il periodo di prova \xE8 scaduto.", Static},
      {"Explorer.exe", "Offerta", false, list(ListKind::EqualList), "Il periodo di prova \xE8 scaduto.", Static},
  };
  for (const auto& c : cases) {
    auto window = SimWindow(c.title).Program(c.program);
    if (c.hidden) window.Hidden();
    const auto w = desktop_.AddWindow(window);
    if (c.inside != Nothing)
      desktop_.AddChild(w, SimWindow(c.text).Class(c.inside == Editable ? "Edit" : "Static"));
    if (c.inside == Hung) desktop_.SetHung(w, true);
    const WindowDecision d = DecideWindow(desktop_, inForce_, w);
    EXPECT_EQ(d.rule, c.rule) << c.program << " / " << c.title << (c.hidden ? " (hidden)" : "");
    EXPECT_EQ(d.verdict, c.rule && c.rule->Condemns() ? WindowDecision::Verdict::Condemned
                                                      : WindowDecision::Verdict::Spared)
        << c.program << " / " << c.title;
  }
}

TEST_F(ProgramRules, NoProgramIsAskedWhileNoRuleByProgramIsInUse) {
  const ProgramRuleIndex none(ParseProgramFile("; nessuna regola\r\nchiudi\texplorer.exe\r\nboh\r\n"), ansi_);
  EXPECT_FALSE(none.InUse());
  const auto w = desktop_.AddWindow(SimWindow("Offerta").Program("keepass.exe").Ignores());
  const RuleSet noneInUse(ansi_, rules_, none, programs_);
  EXPECT_EQ(DecideWindow(desktop_, noneInUse, w).rule, (DecidingRule{ListKind::EqualList, 0}));
  TitleCollection titles;
  KillCount kills = 0;
  PassContext context{desktop_, noneInUse, titles, kills};
  RunPass(context);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(programs_.asked, 0);
  // In use, the program is asked, and "mai" spares the window.
  EXPECT_EQ(DecideWindow(desktop_, inForce_, w).verdict, WindowDecision::Verdict::Spared);
  EXPECT_EQ(programs_.asked, 1);
}

TEST_F(ProgramRules, APassClosesByProgramAndTheRecordNamesTheRule) {
  const auto update = desktop_.AddWindow(SimWindow("Nuovo AGGIORNAMENTO").Program("updater.exe"));
  const auto sameTitle = desktop_.AddWindow(SimWindow("Nuovo AGGIORNAMENTO").Program("editor.exe"));
  const auto kept = desktop_.AddWindow(SimWindow("Offerta").Program("keepass.exe"));
  const auto machinery = desktop_.AddWindow(SimWindow("Default IME").Program("annunci3.exe").Hidden());
  const auto ad = desktop_.AddWindow(SimWindow("Annunci del giorno").Program("annunci3.exe"));
  RecordedPass(index_);
  const auto& recorder = recorder_;
  EXPECT_EQ(desktop_.CloseRequestsTo(update), 1u);
  EXPECT_EQ(desktop_.CloseRequestsTo(ad), 1u);
  for (const auto w : {sameTitle, kept, machinery}) EXPECT_EQ(desktop_.CloseRequestsTo(w), 0u);
  ASSERT_EQ(recorder.Records().size(), 2u);
  // Windows are reported topmost first: the last one added comes first.
  const CloseRecord& byCondition = recorder.Records()[1];
  EXPECT_EQ(byCondition.rule, (DecidingRule{ListKind::EqualList, 1, RuleOrigin::CloseProgram}));
  EXPECT_EQ(byCondition.entry, "updater.exe, Con la parola: aggiornamento");
  EXPECT_NE(CloseLogLine(byCondition, ansi_).find("\tProgramma\tupdater.exe, Con la parola: aggiornamento\t"),
            std::string::npos);
  EXPECT_EQ(recorder.Records()[0].entry, "annunci*");
}

TEST_F(ProgramRules, TheRecordKeepsAProgramOutsideTheCodePage) {
  const ProgramRuleIndex index(ParseProgramFile("chiudi\t\xE4\xB8\xAD\xE6\x96\x87*\r\n"), ansi_);  // 中文*
  const auto w = desktop_.AddWindow(SimWindow("Finestra").Program("\xE4\xB8\xAD\xE6\x96\x87 2.exe"));
  RecordedPass(index);
  const auto& recorder = recorder_;
  EXPECT_EQ(desktop_.CloseRequestsTo(w), 1u);
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_NE(CloseLogLine(recorder.Records()[0], ansi_).find("\tProgramma\t\xE4\xB8\xAD\xE6\x96\x87*\t"),
            std::string::npos);
}

TEST_F(ProgramRules, ATypedTitleIsJudgedBesideATypedProgram) {
  const auto text = [&](std::string_view title, std::string_view program) {
    return VerdictText(JudgeTypedTitle(inForce_, title, program), inForce_);
  };
  EXPECT_EQ(text("Nuovo aggiornamento", "updater.exe"), "Chiusa da «Programma»: updater.exe, Con la parola: aggiornamento");
  EXPECT_EQ(text("Offerta", " KeePass.exe "), "Mai chiusa: «Programma»: keepass.exe");
  EXPECT_EQ(text("Offerta", ""), "Chiusa da «Uguale a»: offerta");
  EXPECT_EQ(text("Ciao", "up2.exe"), "Chiusa da «Programma»: up*.exe");  // judged as a shown window
  EXPECT_EQ(text("Ciao", ""), kLeftAloneVerdict);
}

TEST_F(ProgramRules, AProgramWithManyConditionsKeepsWhatEachTitleMeetsButNotWhetherItIsShown) {
  const ProgramRuleIndex index(ParseProgramFile("chiudi\tw.exe\tCon la parola\tuno\r\n"
                                                "chiudi\tw.exe\r\n"
                                                "chiudi\tw.exe\tUguale a\tdue\r\n"
                                                "chiudi\tw\tSimile a\ttre*\r\n"),
                               ansi_);
  const std::string program = "W.exe";
  const auto shown = desktop_.AddWindow(SimWindow("x"));
  const auto hidden = desktop_.AddWindow(SimWindow("x").Hidden());
  const auto close = [](int line) { return Ruling(DecidingRule{ListKind::EqualList, line, RuleOrigin::CloseProgram}); };
  struct Case {
    const char* title;
    Ruling whenShown, whenHidden;
  } cases[] = {
      {"uno e due", close(0), close(0)},
      {"qualcosa", close(1), {}},
      {"due", close(1), close(2)},
      {"tre volte", close(1), close(3)},
  };
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      EXPECT_EQ(index.Decide(rules_, &program, c.title, WindowShown(desktop_, hidden)), c.whenHidden) << c.title;
      EXPECT_EQ(index.Decide(rules_, &program, c.title, WindowShown(desktop_, shown)), c.whenShown) << c.title;
    }
}

TEST_F(ProgramRules, KnownProgramsAreWorkedOutOnceAndTheirListStaysRight) {
  // More names than are kept: the verdicts are worked out again and stay the same.
  for (std::size_t i = 0; i < ProgramRuleIndex::kKeptPrograms + 10; ++i) {
    const std::string name = "annunci" + std::to_string(i) + ".exe";
    const Ruling rule = index_.Decide(rules_, &name, "qualcosa");
    EXPECT_EQ(rule, (DecidingRule{ListKind::EqualList, i == 9 ? 9 : 3, i == 9 ? RuleOrigin::NeverProgram
                                                                          : RuleOrigin::CloseProgram}))
        << name;
  }
  EXPECT_EQ(index_.ShownRule(11), "negozio.exe, Uguale a: Città");
  EXPECT_EQ(index_.ShownRule(6), "");  // a comment
  EXPECT_EQ(index_.ShownRule(12), "nag.exe, Con la parola: prova → «Più tardi»");
  EXPECT_EQ(index_.Button(12), "Più tardi");
  EXPECT_EQ(index_.Button(18), "Continua");
  EXPECT_EQ(index_.Button(1), "");
  EXPECT_EQ(index_.Button(20), "");  // not in use
}

TEST_F(ProgramRules, AWindowsTextIsReadOnlyForARuleOnItOnceForEachTitle) {
  const ProgramRuleIndex index(ParseProgramFile("chiudi\tnag.exe\tCon il testo\tscaduto\r\nchiudi\taltro.exe\r\n"),
                               ansi_);
  const auto other = desktop_.AddWindow(SimWindow("Avviso").Program("altro.exe"));
  desktop_.AddChild(other, SimWindow("Licenza: periodo scaduto").Class("Static"));
  const auto nag = desktop_.AddWindow(SimWindow("Avviso").Program("nag.exe").Ignores());
  desktop_.AddChild(nag, SimWindow("Licenza").Class("Static"));
  RecordedPass(index);
  RecordedPass(index);
  EXPECT_EQ(desktop_.ChildReads(), 1u);  // the nag's, once; the other program has no such rule
  EXPECT_EQ(desktop_.CloseRequestsTo(nag), 0u);
  desktop_.SetTitle(nag, "Avviso!");
  desktop_.AddChild(nag, SimWindow("Periodo SCADUTO").Class("Button"));
  RecordedPass(index);
  EXPECT_EQ(desktop_.ChildReads(), 2u);
  EXPECT_EQ(desktop_.CloseRequestsTo(nag), 1u);
  // A window that does not answer is judged without its text, and read again at the next
  // pass, once.
  desktop_.SetTitle(nag, "Avviso");
  desktop_.SetHung(nag, true);
  RecordedPass(index);
  EXPECT_EQ(desktop_.ChildReads(), 3u);
  EXPECT_EQ(desktop_.CloseRequestsTo(nag), 1u);
  RecordedPass(index);
  EXPECT_EQ(desktop_.ChildReads(), 4u);
  desktop_.SetHung(nag, false);
  RecordedPass(index);
  RecordedPass(index);
  EXPECT_EQ(desktop_.ChildReads(), 5u);
  EXPECT_EQ(desktop_.CloseRequestsTo(nag), 3u);
  // A window that is gone is forgotten after the pass that no longer meets it.
  desktop_.RemoveWindow(nag);
  RecordedPass(index);
  EXPECT_EQ(texts_.KnownWindows(), 0u);
}

}  // namespace
}  // namespace quellix
