// The options window's lists tried before they act, on the simulated desktop: the open
// windows judged and the questions before "Aggiungi". Nothing is ever asked to close.
#include "app/rule_tester.hpp"

#include <gtest/gtest.h>

#include "platform/sim/cp1252_text.hpp"
#include "engine/program_file.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

using Kind = TitleVerdict::Kind;
constexpr auto E = ListKind::EqualList, W = ListKind::WordList, P = ListKind::PatternList, N = ListKind::NeverList;

// The saved lists close "offerta speciale" and "notizie in breve"; in the edited ones, not
// yet saved, "notizie in breve" is gone and "sconto" added.
const FilterLists kSaved({ListEntries{"offerta speciale", "notizie in breve"}, {"vinto"}, {"banner #*"}, {"posta in arrivo", "vinto un premio"}});
ListContents Edited() {
  ListContents c = kSaved.Contents();
  c[0].pop_back();
  c[1].push_back("sconto");
  return c;
}

class RuleTesterTest : public ::testing::Test {
 protected:
  RuleTesterTest() : saved(desktop, ansi, kSaved), tester(desktop, saved, Edited()) {}
  WindowHandle Open(const SimDesktop::NewWindow& w) { return desktop.AddWindow(w); }
  void ExpectNothingAsked() {
    EXPECT_TRUE(desktop.Log().empty());
  }

  SimDesktop desktop;
  Cp1252Text ansi;
  ListsOnly saved;
  RuleTester tester;
};

TEST_F(RuleTesterTest, OpenWindowsAreThoseAPassJudgesWithTheCondemnedFirst) {
  Open(SimWindow("Documento - Blocco note"));
  const auto offer = Open(SimWindow("Offerta speciale - Microsoft Internet Explorer"));
  Open(SimWindow("Vinto un premio"));  // would be closed by "vinto" but for NeverList
  Open(SimWindow("Offerta speciale").Own());
  Open(SimWindow("Program Manager").Shell());
  Open(SimWindow(" x "));
  Open(SimWindow("Posta in arrivo"));  // listed, though nothing would close it
  const auto hidden = Open(SimWindow("Super SCONTO").Hidden());  // closed by the edited lists only

  const auto windows = tester.OpenWindows();
  struct Row {
    std::string text;
    Kind kind;
    Ruling rule;
    bool sparedFromClosing;
  };
  const std::vector<Row> expected = {
      {"Super SCONTO", Kind::Condemned, DecidingRule{W, 1}, false},
      {"Offerta speciale - Microsoft Internet Explorer", Kind::Condemned, DecidingRule{E, 0}, false},
      {"Posta in arrivo", Kind::Spared, DecidingRule{N, 0}, false},
      {"Vinto un premio", Kind::Spared, DecidingRule{N, 1}, true},
      {"Documento - Blocco note", Kind::LeftAlone, {}, false},
  };
  ASSERT_EQ(windows.size(), expected.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(windows[i].text, expected[i].text);
    EXPECT_EQ(windows[i].title, ansi.Lower(expected[i].text));
    EXPECT_EQ(windows[i].verdict, (TitleVerdict{expected[i].kind, expected[i].rule}));
    EXPECT_EQ(windows[i].sparedFromClosing, expected[i].sparedFromClosing);
  }
  EXPECT_EQ(windows[0].window, hidden);
  EXPECT_EQ(windows[1].window, offer);
  EXPECT_EQ(WindowsSpared(windows, 0), 0);
  EXPECT_EQ(WindowsSpared(windows, 1), 1);
  EXPECT_EQ(tester.VerdictOf("super sconto"), "Chiusa da «Con la parola»: sconto");
  ExpectNothingAsked();
}

TEST_F(RuleTesterTest, AsksBeforeAnEntryThatClosesTooMuch) {
  Open(SimWindow("Posta in arrivo"));
  Open(SimWindow("Notizie del giorno"));
  Open(SimWindow("Notizie sportive"));
  Open(SimWindow("Notizie di Quellix").Own());       // never closed, never named
  Open(SimWindow("Hai vinto: notizie"));              // both lists close it already
  Open(SimWindow("Notizie in breve"));                // the saved lists close it, as passes do now
  Open(SimWindow("Notizie con sconto"));             // and the edited ones this
  Open(SimWindow("Pop-up unico"));
  const std::string anyway = std::string("\n\n") + kAddAnyway;
  struct Case {
    ListKind list;
    std::string entry;
    std::string question;  // empty: none
    int newlyClosed;
  } cases[] = {
      {W, "", kEmptyWordQuestion + anyway, 3},
      {P, "*", kAnyTitlePatternQuestion + anyway, 3},
      {P, "?*?", kAnyTitlePatternQuestion + anyway, 3},  // every title judged has two characters
      {P, "[]*", kAnyTitlePatternQuestion + anyway, 3},
      {P, "*???",
       "Uno schema fatto solo di * e ? chiude tutte le finestre con un titolo di almeno 3 caratteri." + anyway, 3},
      {P, "??", "", 0},  // titles of two characters only
      {W, "notizie",
       "Questa voce chiuderebbe 2 finestre aperte: «Notizie sportive» e «Notizie del giorno»." + anyway, 2},
      {P, "notizie *", "Questa voce chiuderebbe 2 finestre aperte: «Notizie sportive» e «Notizie del giorno»." + anyway,
       2},
      {W, "pop-up", "", 1},  // the pop-up that the entry is written for
      {E, "notizie sportive", "", 1},
      {W, "offerta", "", 0},
      {W, "Notizie", "", 0},  // capitals: it never matches
      {N, "notizie sportive", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const ProposedEntry proposed = tester.Propose(c.list, c.entry);
    EXPECT_EQ(proposed.question, c.question);
    EXPECT_EQ(proposed.newlyClosed, c.newlyClosed);
  }
  // Proposing changed nothing; accepting adds the entry, made ready when next needed.
  EXPECT_EQ(tester.Edited(), FilterLists(Edited()));
  ProposedEntry notizie = tester.Propose(W, "notizie");
  tester.Accept(std::move(notizie));
  EXPECT_EQ(tester.Edited()[W].back(), "notizie");
  EXPECT_EQ(tester.Judge("Notizie sportive"), (TitleVerdict{Kind::Condemned, DecidingRule{W, 2}}));
  tester.SetEdited(Edited());
  EXPECT_EQ(tester.Judge("Notizie sportive").kind, Kind::LeftAlone);
  ExpectNothingAsked();
}

TEST_F(RuleTesterTest, AQuestionNamesFiveWindowsAndCountsTheRest) {
  for (int i = 1; i <= 8; ++i) Open(SimWindow("Pop " + std::to_string(i)));
  EXPECT_EQ(tester.Propose(W, "pop").question,
            "Questa voce chiuderebbe 8 finestre aperte: «Pop 8», «Pop 7», «Pop 6», «Pop 5», «Pop 4» e altre 3.\n\n" +
                std::string(kAddAnyway));
  EXPECT_EQ(tester.Propose(P, "pop [2-7]").question,
            "Questa voce chiuderebbe 6 finestre aperte: «Pop 7», «Pop 6», «Pop 5», «Pop 4», «Pop 3» e un'altra.\n\n" +
                std::string(kAddAnyway));
  // A long title is named on one line, cut.
  Open(SimWindow("Pop\t" + std::string(100, 'z')));
  EXPECT_NE(tester.Propose(W, "pop").question.find("«Pop " + std::string(56, 'z') + "…»"), std::string::npos);
  ExpectNothingAsked();
}

TEST(MatchesEveryProgram, OnlyStarsAndMarksWithAStarPerhapsWithAnEnding) {
  for (const char* every : {"*", "**", "?*", "*.exe", "*.EXE", "*.*", "?*?.exe"}) EXPECT_TRUE(MatchesEveryProgram(every)) << every;
  for (const char* some : {"", "?", "???.exe", "a*", "*a", "*x.exe", "*.ex", ".exe"})
    EXPECT_FALSE(MatchesEveryProgram(some)) << some;
}

TEST_F(RuleTesterTest, AChiudiRuleForEveryProgramIsAskedAboutFirst) {
  const ProposedProgramRule every = tester.ProposeProgramRule({ProgramAction::Close, "*.exe", std::nullopt, {}});
  EXPECT_NE(every.question.find("tutte le finestre di tutti i programmi"), std::string::npos) << every.question;
  // With a title condition it closes only what the condition takes, and a "mai" closes nothing.
  EXPECT_EQ(tester.ProposeProgramRule({ProgramAction::Close, "*", TitleCondition{W, "pop"}, {}}).question, "");
  EXPECT_EQ(tester.ProposeProgramRule({ProgramAction::Never, "*", std::nullopt, {}}).question, "");
  ExpectNothingAsked();
}

TEST_F(RuleTesterTest, APressShowsWhetherItsButtonIsThereAndAMinimiseClosesNothing) {
  tester.SetEditedPrograms(ParseProgramFile("premi\tnag.exe\tCon il testo\tprova scaduta\tPi\xC3\xB9 tardi\r\n"
                                            "riduci\tchat.exe\r\n"));
  const auto nag = [&](const char* title, const char* button, bool enabled) {
    const auto w = Open(SimWindow(title).Program("nag.exe"));
    desktop.AddChild(w, SimWindow("La prova scaduta.").Class("Static"));
    if (button) {
      auto b = SimWindow(button).Class("Button").Id(100);
      if (!enabled) b.EnabledAfter(3000);
      desktop.AddChild(w, b);
    }
  };
  nag("Pronta", "&Pi\xF9 tardi", true);
  nag("In attesa", "Pi\xF9 tardi", false);
  nag("Senza", nullptr, false);
  Open(SimWindow("Nuovo messaggio").Program("chat.exe"));
  Open(SimWindow("Avviso").Program("altro.exe"));
  struct Row {
    std::string title;
    Kind kind;
    WindowAction action;
    ButtonState button;
  };
  std::vector<Row> rows;
  for (const auto& w : tester.OpenWindows())
    rows.push_back({w.title, w.verdict.kind, w.verdict.rule ? w.verdict.rule->Action() : WindowAction::None,
                    w.buttonState});
  const std::vector<Row> expected{
      {"nuovo messaggio", Kind::Condemned, WindowAction::Minimize, ButtonState::NotAsked},
      {"senza", Kind::Condemned, WindowAction::Press, ButtonState::Missing},
      {"in attesa", Kind::Condemned, WindowAction::Press, ButtonState::NotReady},
      {"pronta", Kind::Condemned, WindowAction::Press, ButtonState::Ready},
      {"avviso", Kind::LeftAlone, WindowAction::None, ButtonState::NotAsked},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].title, expected[i].title);
    EXPECT_EQ(rows[i].kind, expected[i].kind) << rows[i].title;
    EXPECT_EQ(rows[i].action, expected[i].action) << rows[i].title;
    EXPECT_EQ(rows[i].button, expected[i].button) << rows[i].title;
  }
  // A typed title has no window, hence no text: a press by the text does not decide it.
  EXPECT_EQ(tester.VerdictOf("Pronta", "nag.exe"), kLeftAloneVerdict);
  EXPECT_EQ(tester.VerdictOf("Nuovo messaggio", "chat.exe"), "Ridurrebbe a icona, da «Programma»: chat.exe");
  // A press in three open windows is asked about first, as a close would be.
  const ProposedProgramRule press =
      tester.ProposeProgramRule({ProgramAction::Press, "nag.exe", TitleCondition{W, "a"}, "OK"});
  EXPECT_EQ(press.newlyClosed, 0);  // the rules as edited press there already
  const ProposedProgramRule minimise = tester.ProposeProgramRule({ProgramAction::Minimize, "altro.exe", {}, {}});
  EXPECT_EQ(minimise.newlyClosed, 1);
  EXPECT_EQ(minimise.question, "");
  ExpectNothingAsked();
}

TEST_F(RuleTesterTest, APressOrAMinimiseOfManyOpenWindowsIsAskedAboutFirst) {
  for (const char* title : {"Aggiorna ora", "Aggiorna dopo", "Altro"}) Open(SimWindow(title).Program("up.exe"));
  const ProposedProgramRule press =
      tester.ProposeProgramRule({ProgramAction::Press, "up.exe", TitleCondition{W, "aggiorna"}, "Più tardi"});
  EXPECT_EQ(press.newlyClosed, 2);
  EXPECT_EQ(press.question.substr(0, press.question.find(':')),
            "Questa regola premerebbe «Più tardi» in 2 finestre aperte");
  const ProposedProgramRule minimise = tester.ProposeProgramRule({ProgramAction::Minimize, "up.exe", {}, {}});
  EXPECT_EQ(minimise.question.substr(0, minimise.question.find(':')),
            "Questa regola ridurrebbe a icona 3 finestre aperte");
  ExpectNothingAsked();
}

}  // namespace
}  // namespace quellix
