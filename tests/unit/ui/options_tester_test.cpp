// The options window's "Prova" page and what goes with it: the verdict on a typed title and
// the open windows judged by the lists as they stand in the window, the questions before
// "Aggiungi" adds an entry that closes too much, and each entry's hit line. Nothing of the
// desktop is ever asked to close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.hpp"
#include "engine/close_log.hpp"
#include "ui/frm_options.hpp"

namespace quellix {
namespace {

// Capitals in the first three lists, which the window shows in lower case.
const char* kLists =
    " 1 \r\nOfferta Speciale\r\nNotizie in breve\r\n 0 \r\nVinto\r\n 0 \r\nBanner #*\r\n"
    " 1 \r\nvinto un premio\r\nposta in arrivo\r\n";
constexpr int kProva = FrmOptions::kTestPage;

class OptionsTester : public AppFixture {
 protected:
  // Opens the options window through the panel; the actions run while it is open.
  void WithOptions(std::function<void(FrmOptions&, HeadlessForm&)> actions) {
    if (!panel) {
      if (GetList().empty()) PutList(kLists);
      Start();
    }
    toolkit.Post([this, actions] {
      FrmOptions& o = *panel->Options();
      actions(o, *Native(o));
    });
    ClickOn(*panel, panel->Cmd(Command::Options));
  }
  // "Aggiungi" on page i, answered with text; a question that comes gets yes, or the
  // toolkit's no.
  void Add(FrmOptions& o, int i, const std::string& text, bool yes = false) {
    ClickOn(o, o.TabCaption(i));
    toolkit.AnswerNextInputBox(text);
    if (yes) toolkit.AnswerNextQuestion(true);
    ClickOn(o, o.AddButton(i));
  }
  std::vector<std::string> Lines(const std::vector<std::string>& utf8) const {
    std::vector<std::string> out;
    for (const auto& line : utf8) out.push_back(ansi.FromUtf8(line));
    return out;
  }
  void ExpectNothingAskedToClose() {
    for (const auto& request : desktop.Log())
      EXPECT_NE(request.kind, SimDesktop::Request::Kind::Close) << "a window was asked to close";
  }
};

TEST_F(OptionsTester, TheVerdictFollowsEachKeystrokeUnderTheListsAsTheyStandInTheWindow) {
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_TRUE(o.TabPage(kProva).Visible());
    EXPECT_FALSE(o.TabPage(0).Visible());
    // "Prova" is first in the second row of tabs, which now lies against the page.
    EXPECT_EQ(o.SelectedTabGap().From().x, 60);
    EXPECT_EQ(o.SelectedTabGap().To().x, 675);
    EXPECT_EQ(o.TabShape(kProva).Bounds().top, 600);
    EXPECT_EQ(o.TabShape(0).Bounds().top, 330);
    EXPECT_EQ(o.Verdict().Caption(), "");

    struct Key {
      std::string typed;
      std::string verdict;
    } keys[] = {
        {"o", kTooShortVerdict},
        {"of", kLeftAloneVerdict},
        {"Offerta Speciale", "Chiusa da «Uguale a»: offerta speciale"},
        {"  Offerta Speciale - Microsoft Internet Explorer ", "Chiusa da «Uguale a»: offerta speciale"},
        {"Vinto un Premio", "Mai chiusa: «Diverso da»: vinto un premio"},
        {"Hai vinto", "Chiusa da «Con la parola»: vinto"},
        {"Banner 7 in arrivo", "Chiusa da «Simile a»: banner #*"},
        {std::string(65536 - 7, 'x') + " VINTO!", "Chiusa da «Con la parola»: vinto"},  // pasted, 64 KiB
        {"", ""},
    };
    for (const auto& key : keys) {
      SCOPED_TRACE(key.typed.substr(0, 60));
      o.TesterTitle().TextFromNative(key.typed);
      EXPECT_EQ(o.Verdict().Caption(), key.verdict);
    }

    // An entry added on one page and another deleted on a second count at once, unsaved.
    o.TesterTitle().TextFromNative("Super sconto");
    EXPECT_EQ(o.Verdict().Caption(), kLeftAloneVerdict);
    Add(o, 1, "sconto");
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(o.Verdict().Caption(), "Chiusa da «Con la parola»: sconto");
    o.TesterTitle().TextFromNative("Offerta speciale");
    ClickOn(o, o.TabCaption(0));
    native.SelectInList(o.list(0), std::vector<int>{0});
    ClickOn(o, o.DeleteButton(0));
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(o.Verdict().Caption(), kLeftAloneVerdict);
    o.Unload();
  });
  EXPECT_EQ(GetList(), kLists);
  ExpectNothingAskedToClose();
}

TEST_F(OptionsTester, TheOpenWindowsAreJudgedTheCondemnedFirstAndChoosingOneTriesItsTitle) {
  // The newest window is the first that the desktop gives; the condemned come first, and
  // the others keep that order.
  desktop.AddWindow(SimWindow("Documento - Blocco note"));
  desktop.AddWindow(SimWindow("Offerta speciale - Microsoft Internet Explorer"));
  desktop.AddWindow(SimWindow("Vinto un premio"));
  desktop.AddWindow(SimWindow("Offerta speciale").Own());
  desktop.AddWindow(SimWindow(" x "));
  desktop.AddWindow(SimWindow("Banner 7").Ignores());
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    EXPECT_EQ(o.OpenWindows().ListCount(), 0);  // read when the page is shown, not before
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(o.OpenWindows().Items(), Lines({
                                        "Chiusa da «Simile a»: Banner 7",
                                        "Chiusa da «Uguale a»: Offerta speciale - Microsoft Internet Explorer",
                                        "Mai chiusa: Vinto un premio",
                                        "Lasciata stare: Documento - Blocco note",
                                    }));
    native.SelectInList(o.OpenWindows(), std::vector<int>{1});
    EXPECT_EQ(o.TesterTitle().Text(), "Offerta speciale - Microsoft Internet Explorer");
    EXPECT_EQ(o.Verdict().Caption(), "Chiusa da «Uguale a»: offerta speciale");
    native.SelectInList(o.OpenWindows(), std::vector<int>{2, 3});  // two chosen: the tester keeps its title
    EXPECT_EQ(o.TesterTitle().Text(), "Offerta speciale - Microsoft Internet Explorer");

    // A window opened meanwhile, with a long title on two lines, shows after "Aggiorna".
    desktop.AddWindow(SimWindow("Pop\r\n" + std::string(200, 'z')));
    ClickOn(o, o.RefreshButton());
    ASSERT_EQ(o.OpenWindows().ListCount(), 5);
    EXPECT_EQ(o.OpenWindows().Item(2), ansi.FromUtf8("Lasciata stare: Pop  " + std::string(155, 'z') + "…"));
    native.SelectInList(o.OpenWindows(), std::vector<int>{2});
    EXPECT_EQ(o.TesterTitle().Text(), "Pop\r\n" + std::string(200, 'z'));  // the whole title, as read

    // Without "banner #*" the banner is left alone; the page judges anew when it is shown.
    ClickOn(o, o.TabCaption(2));
    toolkit.AnswerNextInputBox("altro *");
    ClickOn(o, o.AddButton(2));
    native.SelectInList(o.list(2), std::vector<int>{0});
    ClickOn(o, o.DeleteButton(2));
    ClickOn(o, o.TabCaption(kProva));
    EXPECT_EQ(o.OpenWindows().Item(0), ansi.FromUtf8("Chiusa da «Uguale a»: Offerta speciale - Microsoft Internet Explorer"));
    EXPECT_EQ(o.OpenWindows().Item(2), ansi.FromUtf8("Lasciata stare: Banner 7"));
    o.Unload();
  });
  ExpectNothingAskedToClose();
}

TEST_F(OptionsTester, AggiungiAsksBeforeAnEntryThatClosesTooMuchAndNoLeavesItOut) {
  desktop.AddWindow(SimWindow("Notizie del giorno"));
  desktop.AddWindow(SimWindow("Notizie sportive"));
  desktop.AddWindow(SimWindow("Pop-up unico"));
  const std::string anyway = std::string("\n\n") + kAddAnyway;
  const std::string twoWindows =
      "Questa voce chiuderebbe 2 finestre aperte: «Notizie sportive» e «Notizie del giorno»." + anyway;
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    struct Case {
      int page;
      std::string entry;
      std::string question;  // empty: none
      bool yes;
      bool added;
    } cases[] = {
        {1, "notizie", twoWindows, false, false},
        {2, "*", kAnyTitlePatternQuestion + anyway, false, false},
        {1, "", "", false, false},  // the input box's Cancel: nothing added, nothing asked
        {2, "notizie *", twoWindows, true, true},
        {1, "notizie", "", false, true},  // the edited lists close both already
        {1, "pop-up", "", false, true},   // one window: the pop-up that the entry is written for
        {3, "notizie sportive", "", false, true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.entry);
      toolkit.questions_.clear();
      const int before = o.list(c.page).ListCount();
      Add(o, c.page, c.entry, c.yes);
      EXPECT_EQ(toolkit.questions_, c.question.empty() ? std::vector<std::string>{} : std::vector{c.question});
      EXPECT_EQ(o.list(c.page).ListCount(), before + (c.added ? 1 : 0));
      if (c.added) {
        EXPECT_EQ(o.list(c.page).Item(before), c.entry);
      }
    }
    toolkit.questions_.clear();
    ClickOn(o, o.Cmd(0));  // OK asks nothing more
    EXPECT_TRUE(toolkit.questions_.empty());
  });
  EXPECT_EQ(panel->Options(), nullptr);
  EXPECT_EQ(GetList(),
            " 1 \r\nofferta speciale\r\nnotizie in breve\r\n 2 \r\nvinto\r\nnotizie\r\npop-up\r\n"
            " 1 \r\nbanner #*\r\nnotizie *\r\n 2 \r\nvinto un premio\r\nposta in arrivo\r\nnotizie sportive\r\n");
  ExpectNothingAskedToClose();
}

TEST_F(OptionsTester, AggiungiStopsAtTheEntriesThatTheListFileCanCount) {
  std::string bytes = " 0 \r\nuno\r\n 32766 \r\n";
  for (int i = 0; i < 32767; ++i) bytes += "parola " + std::to_string(i) + "\r\n";
  PutList(bytes + " 0 \r\nsimile #\r\n 0 \r\nmai\r\n");
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    Add(o, 1, "l'ultima");
    EXPECT_EQ(o.list(1).ListCount(), 32768);
    EXPECT_TRUE(toolkit.messages_.empty());
    const std::size_t asked = toolkit.inputPrompts_.size();
    Add(o, 1, "una di troppo");
    EXPECT_EQ(toolkit.inputPrompts_.size(), asked);  // refused before anything is typed
    ASSERT_EQ(toolkit.messages_.size(), 1u);
    EXPECT_EQ(toolkit.messages_[0], FullListMessage(ListKind::WordList));
    EXPECT_EQ(o.list(1).ListCount(), 32768);
    Add(o, 0, "altra");  // the other lists are not full
    EXPECT_EQ(o.list(0).ListCount(), 2);
    ClickOn(o, o.Cmd(0));
  });
  EXPECT_EQ(panel->Options(), nullptr);
  EXPECT_EQ(app->Rules().Lists()[ListKind::WordList].size(), 32768u);
}

TEST_F(OptionsTester, TheHitLineTellsWhatTheOneSelectedEntryHasClosedOrSpares) {
  // As OK writes the lists: with capitals the entry would close nothing in a pass.
  std::string lists = kLists;
  lists.replace(lists.find("Offerta Speciale"), 16, "offerta speciale");
  PutList(lists);
  std::ofstream(folder / kCloseLogFileName, std::ios::binary)
      << "2026-12-20 09:05:00\tUguale a\tofferta speciale\tOfferta speciale\ta.exe\tchiesta\r\n"
         "2026-12-21 10:00:00\tCon la parola\tvinto\tHai vinto\t\trifiutata\r\n";
  Start();
  desktop.AddWindow(SimWindow("Offerta speciale"));
  app->Pass();  // this run's record, which the log file holds too
  desktop.AddWindow(SimWindow("Vinto un premio"));
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    struct Case {
      int page;
      std::vector<int> selected;
      std::string line;
    } cases[] = {
        {0, {0}, "Ha chiuso 2 finestre, l'ultima il 25/12/2026 alle 14:03."},
        {0, {1}, "Non ha ancora chiuso nessuna finestra."},
        {0, {0, 1}, ""},
        {0, {}, ""},
        {1, {0}, "Non ha ancora chiuso nessuna finestra."},  // the system refused it: it stayed open
        {3, {0}, "Risparmia una delle finestre aperte."},
        {3, {1}, "Non risparmia nessuna delle finestre aperte."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.selected.size()));
      ClickOn(o, o.TabCaption(c.page));
      native.SelectInList(o.list(c.page), c.selected);
      EXPECT_EQ(o.hits(c.page).Caption(), c.line);
    }
    // A pass while the window is open counts at the next selection; a repeated entry has
    // no hits of its own.
    clock.Set({2026, 12, 25, 15, 30, 0});
    desktop.AddWindow(SimWindow("Offerta speciale"));
    app->Pass();
    Add(o, 0, "offerta speciale");
    native.SelectInList(o.list(0), std::vector<int>{0});
    EXPECT_EQ(o.hits(0).Caption(), "Ha chiuso 3 finestre, l'ultima il 25/12/2026 alle 15:30.");
    native.SelectInList(o.list(0), std::vector<int>{2});
    EXPECT_EQ(o.hits(0).Caption(), "Non ha ancora chiuso nessuna finestra.");
    // Deleting every entry leaves the last one selected; the first now, it has the hits.
    native.SelectInList(o.list(0), std::vector<int>{0, 1, 2});
    ClickOn(o, o.DeleteButton(0));
    EXPECT_EQ(o.hits(0).Caption(), "Ha chiuso 3 finestre, l'ultima il 25/12/2026 alle 15:30.");
    o.Unload();
  });
}

}  // namespace
}  // namespace quellix
