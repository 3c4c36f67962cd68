// The live line under the form "Regola"'s fields: a rule being written judged on the open
// windows of the simulated desktop, read once, beside the program file's other lines and
// the lists.
#include "app/rule_preview.hpp"

#include <gtest/gtest.h>

#include "forwarding_desktop.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

constexpr auto E = ListKind::EqualList, W = ListKind::WordList;

ProgramRule Rule(ProgramAction action, std::string program, std::optional<TitleCondition> condition = {},
                 std::string button = {}) {
  return {action, std::move(program), std::move(condition), std::move(button)};
}
TitleCondition On(ListKind list, std::string text) { return {list, std::move(text)}; }

// An updater's pop-up with a button, three chat windows (one holding a message), a hidden
// chat window, a text editor, and windows that no pass judges.
class RulePreviewTest : public ::testing::Test {
 protected:
  RulePreviewTest() : desktop(sim), rules(desktop, ansi, FilterLists({ListEntries{"offerta speciale"}, {"vinto"}, {"banner #*"}, {"chat - carla"}})) {
    // Each new window goes above the others: the last added is the first in the platform's order.
    sim.AddWindow(SimWindow("Documento - Blocco note").Program("notepad.exe"));
    sim.AddWindow(SimWindow("Chat nascosta").Program("chat.exe").Hidden());
    sim.AddWindow(SimWindow("Chat - Carla").Program("chat.exe"));
    sim.AddWindow(SimWindow("Chat - Bruno").Program("chat.exe"));
    const WindowHandle anna = sim.AddWindow(SimWindow("Chat - Anna").Program("chat.exe"));
    sim.AddChild(anna, SimWindow("Nuovo messaggio").Class("Static"));
    const WindowHandle updater = sim.AddWindow(SimWindow("Aggiornamento disponibile").Program("updater.exe"));
    sim.AddChild(updater, SimWindow(ansi.FromUtf8("Più &tardi")).Class("Button"));
    sim.AddWindow(SimWindow("Quellix").Own());
    sim.AddWindow(SimWindow("Program Manager").Shell());
    sim.AddWindow(SimWindow("x").Program("chat.exe"));
  }
  RulePreviewText Preview(const ProgramRule& rule, ProgramLines lines = {}, std::optional<std::size_t> at = {}) {
    return RulePreview(desktop, rules, std::move(lines), at).Preview(rule);
  }

  SimDesktop sim;
  ForwardingDesktop desktop;
  Cp1252Text ansi;
  ListsOnly rules;
};

TEST_F(RulePreviewTest, SaysWhatEachVerbWouldDoToTheOpenWindows) {
  using A = ProgramAction;
  const std::string alone = "Questa regola chiuderebbe 2 finestre aperte: «Chat - Anna» e «Chat - Bruno».";
  struct Case {
    ProgramRule rule;
    std::string line, warning;
    int concerned, acted;
  } cases[] = {
      {Rule(A::Close, "chat.exe"), "Ora chiuderebbe 2 finestre: «Chat - Anna» e «Chat - Bruno». "
                                   "La lista «Diverso da» ne protegge 1", alone, 3, 2},
      {Rule(A::Close, "CHAT.EXE", On(W, "anna")), "Ora chiuderebbe 1 finestra: «Chat - Anna»", "", 1, 1},
      {Rule(A::Close, "chat.exe", WindowTextCondition("messaggio")), "Ora chiuderebbe 1 finestra: «Chat - Anna»", "", 1, 1},
      {Rule(A::Close, "nessuno.exe"), "Ora non chiuderebbe nessuna finestra aperta", "", 0, 0},
      {Rule(A::Press, "updater.exe", On(W, "aggiornamento"), "Più tardi"),
       "Ora premerebbe «Più tardi» in 1 finestra: «Aggiornamento disponibile»", "", 1, 1},
      {Rule(A::Press, "updater.exe", On(E, "altro"), "OK"), "Ora non premerebbe «OK» in nessuna finestra aperta", "", 0, 0},
      {Rule(A::Press, "updater.exe", On(W, "aggiornamento"), "Installa"),
       "Ora premerebbe «Installa» in 1 finestra: «Aggiornamento disponibile». Il pulsante «Installa» manca in 1", "", 1, 1},
      {Rule(A::Minimize, "notepad.exe"), "Ora ridurrebbe a icona 1 finestra: «Documento - Blocco note»", "", 1, 1},
      {Rule(A::Minimize, "nessuno.exe"), "Ora non ridurrebbe a icona nessuna finestra aperta", "", 0, 0},
      // A "mai" rule keeps the hidden window too, and comes before the NeverList.
      {Rule(A::Never, "chat.exe"),
       "Ora proteggerebbe 4 finestre: «Chat - Anna», «Chat - Bruno», «Chat - Carla» e «Chat nascosta»", "", 4, 4},
      {Rule(A::Never, "nessuno.exe"), "Ora non proteggerebbe nessuna finestra aperta", "", 0, 0},
      // Kept but not used: it would take the system's programs too.
      {Rule(A::Minimize, "*.exe"), "Ora non ridurrebbe a icona nessuna finestra aperta. La lista «Diverso da» ne protegge 1",
       "Non verrebbe usata: «chiudi» e «riduci» senza condizione non valgono per i programmi del sistema e per Quellix "
       "stesso. Una regola \"Riduci\" per il programma \"*.exe\" senza condizione sul titolo riduce a icona tutte le "
       "finestre di tutti i programmi.",
       5, 0},
      {Rule(A::Close, "C:\\chat.exe"), "Ora non chiuderebbe nessuna finestra aperta",
       "Non verrebbe usata: il programma va scritto senza cartella, come nome di file.", 0, 0},
      {Rule(A::Press, "updater.exe", On(W, "aggiornamento")), "Ora non premerebbe un pulsante in nessuna finestra aperta",
       "Non verrebbe usata: manca il pulsante da premere.", 0, 0},
      {Rule(A::Close, "  "), "Scrivi il nome del programma", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownProgramRule(c.rule));
    const RulePreviewText text = Preview(c.rule);
    EXPECT_EQ(text.line, c.line);
    EXPECT_EQ(text.warning, c.warning);
    EXPECT_EQ(text.concerned, c.concerned);
    EXPECT_EQ(text.acted, c.acted);
  }
}

TEST_F(RulePreviewTest, TellsTheEarlierLineThatDecidesFirstButNeverTheLineBeingEdited) {
  const ProgramLines lines = {ParseProgramLine("# le chat"), ParseProgramLine("chiudi\tchat.exe\tCon la parola\tbruno"),
                              ParseProgramLine("riduci\tchat.exe\tCon la parola\tanna"),
                              ParseProgramLine("mai\tnotepad.exe")};
  const ProgramRule minimize = Rule(ProgramAction::Minimize, "chat.exe");
  const RulePreviewText appended = Preview(minimize, lines);
  EXPECT_EQ(appended.line, "Ora non ridurrebbe a icona nessuna finestra aperta. La riga 2 decide prima di questa. "
                           "La lista «Diverso da» ne protegge 1");
  EXPECT_EQ(appended.concerned, 3);
  EXPECT_EQ(appended.acted, 0);

  // Edited in place of line 3, whose own "anna" condition is gone: line 2 still comes first.
  const RulePreviewText edited = Preview(minimize, lines, 2);
  EXPECT_EQ(edited.line, "Ora ridurrebbe a icona 1 finestra: «Chat - Anna». La riga 2 decide prima di questa. "
                         "La lista «Diverso da» ne protegge 1");
  EXPECT_EQ(edited.acted, 1);
  // In place of line 2 it comes first of the program's acting lines, the line that it
  // replaces no longer there.
  EXPECT_EQ(Preview(minimize, lines, 1).line,
            "Ora ridurrebbe a icona 2 finestre: «Chat - Anna» e «Chat - Bruno». La lista «Diverso da» ne protegge 1");

  // A "mai" line of the program, wherever it stands, keeps its windows from this rule.
  EXPECT_EQ(Preview(Rule(ProgramAction::Close, "notepad.exe"), lines).line,
            "Ora non chiuderebbe nessuna finestra aperta. La riga 4 ne protegge 1");
  // A window that a later line would close without this rule is no new one for the warning.
  const RulePreviewText first = Preview(Rule(ProgramAction::Close, "chat.exe"), {lines[0], lines[1]}, 0);
  EXPECT_EQ(first.acted, 2);
  EXPECT_EQ(first.warning, "");
}

TEST_F(RulePreviewTest, JudgesWithoutAskingTheDesktopUntilRefreshed) {
  RulePreview preview(desktop, rules, {ParseProgramLine("chiudi\tchat.exe\tCon la parola\tbruno")}, {});
  EXPECT_EQ(preview.OpenWindowCount(), 6u);
  const std::size_t callsAfterReading = desktop.calls;
  const ProgramRule byText = Rule(ProgramAction::Close, "chat.exe", WindowTextCondition("messaggio"));
  for (const auto& rule : {Rule(ProgramAction::Close, "chat.exe"), byText, Rule(ProgramAction::Never, "*"),
                           Rule(ProgramAction::Press, "updater.exe", On(W, "agg"), "Più tardi")})
    preview.Preview(rule);
  EXPECT_EQ(desktop.calls, callsAfterReading);

  const WindowHandle dora = sim.AddWindow(SimWindow("Chat - Dora").Program("chat.exe"));
  sim.AddChild(dora, SimWindow("Un messaggio per te").Class("Static"));
  EXPECT_EQ(preview.Preview(byText).acted, 1);
  preview.Refresh();
  EXPECT_EQ(preview.OpenWindowCount(), 7u);
  EXPECT_EQ(preview.Preview(byText).line, "Ora chiuderebbe 2 finestre: «Chat - Dora» e «Chat - Anna»");
}

}  // namespace
}  // namespace quellix
