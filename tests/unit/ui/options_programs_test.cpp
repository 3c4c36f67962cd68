// The options window's page "Programmi" (the rules by program listed, added, deleted and
// saved with the lists by OK), the page "Prova" with programs, and the Registro's two
// actions on a record's program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options_programs_fixture.hpp"

namespace quellix {
namespace {

// Edits pile up in the open window and reach the file at OK. The row counts follow them: 4 at
// first, 7 after three accepted rules, 5 after two deletions.
TEST_F(OptionsPrograms, ThePageListsTheRulesAddsEachKindDeletesAndOKSavesBothFiles) {
  desktop.AddWindow(SimWindow("Documento 1").Program("annunci.exe"));
  desktop.AddWindow(SimWindow("Documento 2").Program("annunci.exe"));
  desktop.AddWindow(SimWindow("Documento 3").Program("editor.exe"));
  // The body runs while the options window is open; what follows WithOptions runs after it has
  // been left, when the files can be compared.
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    ClickOn(o, o.TabCaption(kProgrammi));
    EXPECT_TRUE(o.TabPage(kProgrammi).Visible());
    // Its row lies against the page now; the four lists' row above it.
    EXPECT_EQ(o.TabShape(kProgrammi).Bounds().top, 600);
    EXPECT_EQ(o.TabShape(1).Bounds().top, 330);
    EXPECT_EQ(o.list(kProgrammi).Items(),
              Lines({"Mai: keepass.exe", "Chiudi: updater.exe, Con la parola: versione",
                     "Riga 4 non usata (la prima parola non è «mai», «chiudi», «premi» né «riduci»): forse x.exe",
                     "Chiudi: explorer.exe (non usata: " +
                         std::string(ProgramLineFaultText(ProgramLineFault::ShellProgram)) + ")"}));

    // "mai"; "chiudi" with a condition; "chiudi" for a whole program, which would close the
    // two windows of annunci.exe now open: the form says so under its fields and asks nothing.
    AddRule(o, "notepad.exe", "Non chiudere mai");
    AddRule(o, "Updater.exe", "Chiudi", "il titolo è simile a", "aggiorna*versione");
    // Emptied so that the check below speaks of the next rule alone.
    toolkit.questions_.clear();
    std::string warning;
    // AddRule would press OK before the warning could be read, so the form is driven by hand and
    // the caption copied while it is up.
    WithRuleForm([&] { return o.ProgramsPage().RuleForm(); },
                 [&](FrmRegola& f) {
                   Fill(f, "annunci*", "Chiudi");
                   warning = f.Warning().Caption();
                   ClickOn(f, f.Cmd(0));
                 },
                 [&] { ClickOn(o, o.AddButton(kProgrammi)); });
    EXPECT_TRUE(toolkit.questions_.empty());
    // The pattern annunci* takes two of the three open windows, named with the latest added first;
    // editor.exe is not counted.
    EXPECT_NE(warning.find("2 finestre aperte: «Documento 2» e «Documento 1»"), std::string::npos) << warning;
    // A shell program without a condition is told at OK and left out.
    AddRule(o, "dwm.exe", "Chiudi");
    EXPECT_NE(toolkit.messages_.back().find("non verrebbe usata"), std::string::npos);
    // Four rows from the file and three added; the rule for dwm.exe made none.
    EXPECT_EQ(o.list(kProgrammi).ListCount(), 7);
    EXPECT_EQ(o.list(kProgrammi).Item(4), ansi.FromUtf8("Mai: notepad.exe"));
    // The form's caption "il titolo è simile a" becomes the condition's name "Simile a" in the row
    // and in the file. The program keeps its capital as typed.
    EXPECT_EQ(o.list(kProgrammi).Item(5), ansi.FromUtf8("Chiudi: Updater.exe, Simile a: aggiorna*versione"));
    EXPECT_EQ(o.list(kProgrammi).Item(6), ansi.FromUtf8("Chiudi: annunci*"));

    // Cancella takes the chosen lines; nothing is saved before OK.
    native.SelectInList(o.list(kProgrammi), std::vector<int>{0, 2});
    ClickOn(o, o.DeleteButton(kProgrammi));
    EXPECT_EQ(o.list(kProgrammi).ListCount(), 5);
    EXPECT_EQ(GetPrograms(), kPrograms);
    ClickOn(o, o.Cmd(0));
    EXPECT_FALSE(o.Loaded());
  });
  // Lines that were not touched come back as they were: the comment, the capitals of "CHIUDI" and
  // the explorer.exe rule that is not used. New rules follow in the order they were added.
  EXPECT_EQ(GetPrograms(),
            "; regole\r\n"
            "CHIUDI\tupdater.exe\tcon la parola\tversione\r\n"
            "chiudi\texplorer.exe\r\n"
            "mai\tnotepad.exe\r\n"
            "chiudi\tUpdater.exe\tSimile a\taggiorna*versione\r\n"
            "chiudi\tannunci*\r\n");
  // OK writes the lists too, and unedited lists must come out byte for byte the same.
  EXPECT_EQ(GetList(), kLists);
  EXPECT_TRUE(app->Rules().ProgramIndex().InUse());
}

TEST_F(OptionsPrograms, AReadOnlyProgramFileIsRefusedAtOKAndNothingChanges) {
  // Writing is taken from owner, group and others while reading stays, so the rules still load and
  // the failure comes at OK.
  fs::permissions(ProgramPath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    // An edit to a list as well, so that the test shows the refused program file holding back the
    // list file too.
    o.list(1).AddItem("premio");
    AddRule(o, "notepad.exe", "Non chiudere mai");
    ClickOn(o, o.Cmd(0));
    EXPECT_TRUE(o.Loaded());  // the edits stay in the window
    EXPECT_NE(toolkit.messages_.back().find("sola lettura"), std::string::npos);
    EXPECT_EQ(o.list(kProgrammi).ListCount(), 5);
  });
  // Given back after the window has gone: earlier, OK would have succeeded; left out, the test
  // would leave a read-only file in its folder.
  fs::permissions(ProgramPath(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(GetPrograms(), kPrograms);
  EXPECT_EQ(GetList(), kLists);
  // The running rules are unchanged too: the word list still has its two entries, without the
  // added "premio".
  EXPECT_EQ(app->Rules().Lists()[ListKind::WordList].size(), 2u);
  // Five lines, the comment and the unusable ones included; the refused rule would have made six.
  EXPECT_EQ(app->Rules().Programs().size(), 5u);
}

TEST_F(OptionsPrograms, EachRulesHitsShowAsAListEntrysDo) {
  // Started here and not by WithOptions, because the pass that makes the hits must run before the
  // options window opens.
  Start();
  // The capitals differ from the rule's "updater.exe": programs are matched without regard to
  // case.
  desktop.AddWindow(SimWindow("Nuova versione").Program("Updater.EXE"));
  desktop.AddWindow(SimWindow("Aggiornamento").Program("KeePass.exe"));  // spared from "aggiornamento"
  // Set before the pass, whose time the hit below shows.
  clock.Set({2026, 12, 29, 10, 30, 0});
  app->Pass();
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    ClickOn(o, o.TabCaption(kProgrammi));
    native.SelectInList(o.list(kProgrammi), std::vector<int>{1});
    EXPECT_EQ(o.hits(kProgrammi).Caption(), "Ha chiuso 1 finestra, il 29/12/2026 alle 10:30.");
    // A rule that spares has no closings to count; it tells how many open windows it protects now.
    native.SelectInList(o.list(kProgrammi), std::vector<int>{0});
    EXPECT_EQ(o.hits(kProgrammi).Caption(), "Risparmia una delle finestre aperte.");
    native.SelectInList(o.list(kProgrammi), std::vector<int>{2});
    // Zero from rfind with start 0 means that the caption begins with these words.
    EXPECT_EQ(o.hits(kProgrammi).Caption().rfind("Non usata: ", 0), 0u);
  });
}

// What the page hands an editor of rules: the file's line of the one selected item, past
// the comment above the rules, and after a deletion too.
TEST_F(OptionsPrograms, TheSelectedItemNamesItsLineOfTheFile) {
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    OptionsProgramsPage& page = o.ProgramsPage();
    ClickOn(o, o.TabCaption(kProgrammi));
    EXPECT_EQ(page.SelectedLine(), std::nullopt);
    native.SelectInList(o.list(kProgrammi), std::vector<int>{2});
    ASSERT_EQ(page.SelectedLine(), 3u);
    EXPECT_EQ(page.Lines()[3].text, "forse\tx.exe");  // a line kept but not used
    // Two selected rows name no single line, so the answer is the same as for none.
    native.SelectInList(o.list(kProgrammi), std::vector<int>{0, 2});
    EXPECT_EQ(page.SelectedLine(), std::nullopt);
    native.SelectInList(o.list(kProgrammi), std::vector<int>{0});
    ClickOn(o, o.DeleteButton(kProgrammi));
    native.SelectInList(o.list(kProgrammi), std::vector<int>{0});
    ASSERT_EQ(page.SelectedLine(), 1u);
    EXPECT_EQ(page.Lines()[1].text, "CHIUDI\tupdater.exe\tcon la parola\tversione");
  });
}

TEST_F(OptionsPrograms, ProvaShowsEachWindowsProgramAndJudgesByTheProgramRulesToo) {
  // One window for each verdict: a rule by program closes this one, another spares the second, and
  // the third, with the same title as the second, falls to the word list.
  desktop.AddWindow(SimWindow("Nuova versione").Program("updater.exe"));
  desktop.AddWindow(SimWindow("Aggiornamento").Program("keepass.exe"));
  desktop.AddWindow(SimWindow("Aggiornamento").Program("editor.exe"));
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(o.OpenWindows().Items(), Lines({
                                           "Chiusa da «Con la parola»: Aggiornamento · editor.exe",
                                           "Chiusa da «Programma»: Nuova versione · updater.exe",
                                           "Mai chiusa: Aggiornamento · keepass.exe",
                                       }));
    native.SelectInList(o.OpenWindows(), std::vector<int>{2});
    EXPECT_EQ(o.TesterProgram().Text(), "keepass.exe");
    EXPECT_EQ(o.Verdict().Caption(), "Mai chiusa: «Programma»: keepass.exe");
    // A typed title beside a typed program, and without one.
    o.TesterTitle().TextFromNative("Versione 2");
    o.TesterProgram().TextFromNative("UPDATER.exe");
    // The verdict quotes the rule as the file has it, not the program as typed.
    EXPECT_EQ(o.Verdict().Caption(), "Chiusa da «Programma»: updater.exe, Con la parola: versione");
    // Without a program no rule by program can apply, and "Versione 2" matches no list entry.
    o.TesterProgram().TextFromNative("");
    EXPECT_EQ(o.Verdict().Caption(), kLeftAloneVerdict);
    // A rule added on the page "Programmi" counts at once, unsaved.
    AddRule(o, "editor.exe", "Non chiudere mai");
    // AddRule has left the page "Programmi" in front.
    ClickOn(o, o.TabCaption(kProva));
    // The editor.exe window was the first row; now spared, it comes after the updater.exe window
    // that would still be closed.
    EXPECT_EQ(o.OpenWindows().Item(1), ansi.FromUtf8("Mai chiusa: Aggiornamento · editor.exe"));
  });
  for (const auto& request : desktop.Log()) EXPECT_NE(request.kind, SimDesktop::Request::Kind::Close);
}

TEST_F(OptionsPrograms, ThePagesShowAPressAndAMinimiseAndProvaWhetherTheButtonIsThere) {
  // Replaces the fixture's file before WithOptions starts the program. The temporary stream is
  // closed at the end of the statement, so the bytes are on disk by then. The file is in UTF-8,
  // while the window texts below use single code page bytes for the same letters.
  std::ofstream(ProgramPath(), std::ios::binary)
      << "premi\tupdater.exe\tCon la parola\taggiornamento disponibile\tPi\xC3\xB9 tardi\r\n"
         "premi\t*\tCon il testo\tperiodo di prova \xC3\xA8 scaduto\tContinua\r\n"
         "riduci\tchat.exe\r\n"
         "premi\tx.exe\tCon la parola\tciao\r\n";
  const auto update = desktop.AddWindow(SimWindow("Aggiornamento disponibile").Program("updater.exe"));
  // The rule's "Più tardi" must find this button although its caption carries the mark of an
  // access key.
  desktop.AddChild(update, SimWindow("Pi\xF9 &tardi").Class("Button").Id(100));
  const auto trial = desktop.AddWindow(SimWindow("Avviso").Program("nag.exe"));
  // "Con il testo" is met by this control, not by the title "Avviso".
  desktop.AddChild(trial, SimWindow("Il periodo di prova \xE8 scaduto.").Class("Static"));
  // The clock is not moved, so the button is found but still dark, which the page must tell from a
  // missing one.
  desktop.AddChild(trial, SimWindow("Continua").Class("Button").Id(11).EnabledAfter(3000));
  // Same program and a matching title, but no button at all.
  desktop.AddWindow(SimWindow("Aggiornamento disponibile - 2").Program("updater.exe"));
  desktop.AddWindow(SimWindow("Nuovo messaggio").Program("chat.exe"));
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    ClickOn(o, o.TabCaption(kProgrammi));
    // The list box holds the code page's characters: an arrow that it lacks shows as "?".
    EXPECT_EQ(o.list(kProgrammi).Items(),
              Lines({"Premi: updater.exe, Con la parola: aggiornamento disponibile → «Più tardi»",
                     "Premi: *, Con il testo: periodo di prova è scaduto → «Continua»", "Riduci: chat.exe",
                     "Riga 4 non usata (manca il pulsante da premere): premi x.exe Con la parola ciao"}));
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(o.OpenWindows().Items(), Lines({
                                           "Ridurrebbe a icona: Nuovo messaggio · chat.exe",
                                           "Premerebbe «Più tardi» (pulsante non trovato): Aggiornamento "
                                           "disponibile - 2 · updater.exe",
                                           "Premerebbe «Continua» (pulsante non ancora attivo): Avviso · nag.exe",
                                           "Premerebbe «Più tardi»: Aggiornamento disponibile · updater.exe",
                                       }));
    // A typed title has no window behind it, so the verdict names the button without saying
    // whether it is there.
    o.TesterTitle().TextFromNative("Aggiornamento disponibile");
    o.TesterProgram().TextFromNative("updater.exe");
    EXPECT_EQ(o.Verdict().Caption(), "Premerebbe «Più tardi», da «Programma»: updater.exe, Con la parola: "
                                     "aggiornamento disponibile → «Più tardi»");
  });
  // The page only looks: nothing is pressed, minimised or closed.
  EXPECT_TRUE(desktop.Log().empty());
}

TEST_F(OptionsPrograms, TheProvaPageLetsGoOfTheProgramsOfWindowsGoneWithoutWaitingForAPass) {
  const auto gone = desktop.AddWindow(SimWindow("Documento").Program("editor.exe"));
  desktop.AddWindow(SimWindow("Altro documento").Program("altro.exe"));
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(desktop.Holds(), 2);
    desktop.RemoveWindow(gone);
    // Aggiorna itself must drop the hold on the window that has gone, leaving the one for
    // altro.exe.
    ClickOn(o, o.RefreshButton());
    EXPECT_EQ(desktop.Holds(), 1);  // manual mode: no pass comes to sweep
  });
}

TEST_F(OptionsPrograms, AggiornaGoesDarkWhenThePointerLeavesIt) {
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    ClickOn(o, o.TabCaption(kProva));
    MoveOver(o, o.RefreshButton());
    EXPECT_TRUE(IsLit(o.RefreshButton()));
    MoveOver(o, o.TabPage(kProva));
    EXPECT_FALSE(IsLit(o.RefreshButton()));
    // Lit again for the second way out: straight to the form without crossing the page, so the
    // page sees no move that could darken the button.
    MoveOver(o, o.RefreshButton());
    o.NativeMouseMove(0, 0, {10, 3300 + 270}, {});  // the form, below the page
    EXPECT_FALSE(IsLit(o.RefreshButton()));
    // The other pages' buttons likewise.
    ClickOn(o, o.TabCaption(kProgrammi));
    MoveOver(o, o.AddButton(kProgrammi));
    EXPECT_TRUE(IsLit(o.AddButton(kProgrammi)));
    MoveOver(o, o.TabPage(kProgrammi));
    EXPECT_FALSE(IsLit(o.AddButton(kProgrammi)));
  });
}

TEST_F(RegistroPrograms, MaiQuestoProgrammaAndSoloInQuestoProgrammaAskThenChangeTheRules) {
  auto& p = Start();
  // The windows ignore the close requests, so they outlive the first round and this one can be
  // tried again at the end.
  const auto offer = desktop.AddWindow(SimWindow("Offerta speciale").Program("annunci.exe").Ignores());
  desktop.AddWindow(SimWindow("Un aggiornamento").Program("editor.exe").Ignores());
  desktop.AddWindow(SimWindow("Offerta speciale").Ignores());  // its program cannot be read
  desktop.AddWindow(SimWindow("Versione 3").Program("updater.exe").Ignores());
  p.mn_kill();
  WithRegistro([&](FrmRegistro& r) {
    ASSERT_EQ(r.list().ListCount(), 4);
    // Called for its failure report when no line matches; the index is not needed.
    LineWith(r, "Versione 3 · updater.exe · Programma: updater.exe, Con la parola: versione");

    // Two records have this title. The text picks the one where the reason follows the title
    // directly, with no program between them.
    Choose(r, "Offerta speciale · Uguale a");  // the window whose program could not be read
    ClickOn(r, r.Cmd(4));
    EXPECT_EQ(toolkit.messages_.back(), kNoProgramMessage);
    // This record comes from a rule that already names its program, so there is no list entry to
    // narrow down.
    Choose(r, "updater.exe");
    ClickOn(r, r.Cmd(5));
    EXPECT_EQ(toolkit.messages_.back(), kDecidedByProgramMessage);

    // No to the question changes nothing; yes adds the rule.
    Choose(r, "annunci.exe");
    // No answer has been prepared, which counts as No.
    ClickOn(r, r.Cmd(4));
    EXPECT_EQ(toolkit.questions_.back(), NeverProgramQuestion(*r.SelectedRecord()));
    EXPECT_NE(toolkit.questions_.back().find("\"Mai: annunci.exe\""), std::string::npos);
    EXPECT_EQ(GetPrograms(), kPrograms);
    // Prepared before the click, which asks and reads the answer within the same call. It serves
    // one question, so the next action needs its own.
    toolkit.AnswerNextQuestion(true);
    ClickOn(r, r.Cmd(4));

    Choose(r, "editor.exe");
    toolkit.AnswerNextQuestion(true);
    ClickOn(r, r.Cmd(5));
    // The program comes from the record and the condition from the list entry that had matched.
    EXPECT_NE(toolkit.questions_.back().find("\"Chiudi: editor.exe, Con la parola: aggiornamento\""),
              std::string::npos)
        << toolkit.questions_.back();
  });
  // Both rules follow the old lines in the order of the clicks, and no OK was needed to save them.
  EXPECT_EQ(GetPrograms(), std::string(kPrograms) + "mai\tannunci.exe\r\nchiudi\teditor.exe\tCon la parola\taggiornamento\r\n");
  // The list entry left its list for the program's rule.
  EXPECT_EQ(app->Rules().Lists()[ListKind::WordList], ListEntries{"premio"});
  // The first round's requests are cleared away, so the zero below speaks of the second round
  // under the new rules.
  desktop.ClearLog();
  p.mn_kill();
  EXPECT_EQ(desktop.CloseRequestsTo(offer), 0u);
}

}  // namespace
}  // namespace quellix
