// The form "Regola": each way of opening it, the line each verb and condition writes, the
// choices each verb offers, a line kept but not used, the edit in place, a refused write,
// the live line, and its picker over the simulated desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options_programs_fixture.hpp"

namespace quellix {
namespace {

class RuleForm : public RegistroPrograms {
 protected:
  // The page "Programmi" open, and the form opened by "Aggiungi" with body run on it.
  void WithNewRule(FrmOptions& o, const std::function<void(FrmRegola&)>& body) {
    ClickOn(o, o.TabCaption(kProgrammi));
    WithRuleForm([&] { return o.ProgramsPage().RuleForm(); }, body, [&] { ClickOn(o, o.AddButton(kProgrammi)); });
  }
  // A drag of the form's picker onto a screen point.
  void DragPicker(FrmRegola& f, PixelPoint to) {
    f.NativeControlMouseDown(f.Picker(), kLeftButton, 0, {100, 100});
    desktop.SetCursor(to);
    f.NativeControlMouseMove(f.Picker(), kLeftButton, 0, {400, 100});
    f.NativeControlMouseUp(f.Picker(), kLeftButton, 0, {400, 100});
    EXPECT_EQ(toolkit.applicationPointer_, Pointer::Default);
  }
  // The update window of the rules that answer: a title, two texts and two buttons.
  WindowHandle AddUpdateWindow() {
    const auto w = desktop.AddWindow(
        SimWindow("Aggiornamento disponibile").Program("updater.exe").At({100, 100, 500, 400}));
    desktop.AddChild(w, SimWindow("\xC8 disponibile la versione 5.\r\nScarica ora?").Class("Static").At({110, 110, 490, 130}));
    desktop.AddChild(w, SimWindow("Pi\xF9 &tardi").Class("Button").Id(100).At({120, 300, 220, 330}));
    desktop.AddChild(w, SimWindow("Aggiorna ora").Class("Button").Id(101).At({240, 300, 340, 330}));
    return w;
  }
  static std::vector<std::string> Utf8Items(const ListBox& list, const AnsiText& ansi) {
    std::vector<std::string> out;
    for (const auto& item : list.Items()) out.push_back(ansi.ToUtf8(item));
    return out;
  }
};

TEST_F(RuleForm, EachVerbAndConditionWritesItsLine) {
  struct Case {
    const char* program;
    const char* verb;
    const char* condition;
    const char* text;
    const char* button;
    const char* line;
  } cases[] = {
      {"annunci.exe", "Chiudi", "sempre", "", "", "chiudi\tannunci.exe"},
      {"annunci.exe", "Chiudi", "il titolo è uguale a", "Offerta", "", "chiudi\tannunci.exe\tUguale a\tOfferta"},
      {"updater.exe", "Premi il pulsante", "il titolo contiene la parola", "aggiornamento", "Più tardi",
       "premi\tupdater.exe\tCon la parola\taggiornamento\tPiù tardi"},
      {"chat.exe", "Riduci a icona", "il titolo è simile a", "chat*", "", "riduci\tchat.exe\tSimile a\tchat*"},
      {"nag.exe", "Non chiudere mai", "la finestra contiene il testo", "Licenza", "",
       "mai\tnag.exe\tCon il testo\tLicenza"},
  };
  std::string expected = kPrograms;
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    for (const auto& c : cases) {
      AddRule(o, c.program, c.verb, c.condition, c.text, c.button);
      expected += std::string(c.line) + "\r\n";
    }
    EXPECT_EQ(o.list(kProgrammi).ListCount(), 9);
    ClickOn(o, o.Cmd(0));
  });
  EXPECT_EQ(GetPrograms(), expected);
}

TEST_F(RuleForm, EachVerbOffersItsConditionsAndAPressItsButton) {
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    WithNewRule(o, [&](FrmRegola& f) {
      const std::vector<std::string> all{"sempre", "il titolo è uguale a", "il titolo contiene la parola",
                                         "il titolo è simile a", "la finestra contiene il testo"};
      EXPECT_EQ(f.Verb().Items(),
                (std::vector<std::string>{"Chiudi", "Premi il pulsante", "Riduci a icona", "Non chiudere mai"}));
      EXPECT_EQ(f.Condition().Items(), all);
      EXPECT_FALSE(f.Button().Visible());
      EXPECT_FALSE(f.Text().Visible());  // "sempre" needs no text
      // A press always has a condition: "sempre" is not offered, and a press chosen over it
      // takes the title's equality.
      ChooseItem(f.Verb(), "Premi il pulsante");
      EXPECT_EQ(f.Condition().Items(), std::vector<std::string>(all.begin() + 1, all.end()));
      EXPECT_EQ(f.Condition().Text(), "il titolo è uguale a");
      EXPECT_TRUE(f.Button().Visible());
      EXPECT_TRUE(f.Text().Visible());
      ChooseItem(f.Condition(), "la finestra contiene il testo");
      ChooseItem(f.Verb(), "Riduci a icona");
      EXPECT_EQ(f.Condition().Text(), "la finestra contiene il testo");  // kept where the verb allows it
      EXPECT_FALSE(f.Button().Visible());
      // A rule that would not be used is told at OK, and the form keeps what was typed.
      f.Program().TextFromNative("dwm.exe");
      ChooseItem(f.Condition(), "sempre");
      ClickOn(f, f.Cmd(0));
      EXPECT_NE(toolkit.messages_.back().find("non verrebbe usata"), std::string::npos);
      EXPECT_TRUE(f.Loaded());
      EXPECT_EQ(f.Program().Text(), "dwm.exe");
      // Esc leaves it, adding nothing.
      f.NativeKeyUp(27, 0);
      EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(o.list(kProgrammi).ListCount(), 4);
  });
}

TEST_F(RuleForm, ModificaEditsALineInItsPlaceAndEveryOtherLineStaysByteForByte) {
  const std::string programs =
      "; regole\r\n"
      "mai\tkeepass.exe\r\n"
      "CHIUDI\tupdater.exe\tcon la parola\tversione\r\n"
      "forse\tx.exe\tCon la parola\tciao\r\n"
      "chiudi  \t  explorer.exe\r\n";
  std::ofstream(ProgramPath(), std::ios::binary) << programs;
  WithOptions([&](FrmOptions& o, HeadlessForm& native) {
    ClickOn(o, o.TabCaption(kProgrammi));
    // Nothing chosen: "Modifica" says so.
    ClickOn(o, o.ProgramsPage().EditButton());
    EXPECT_EQ(toolkit.messages_.back(), kNoRuleChosen);
    // A line kept but not used opens with its fields as read, and the reason.
    native.SelectInList(o.list(kProgrammi), std::vector<int>{2});
    WithRuleForm([&] { return o.ProgramsPage().RuleForm(); },
                 [&](FrmRegola& f) {
                   EXPECT_EQ(f.Program().Text(), "x.exe");
                   EXPECT_EQ(f.Condition().Text(), "il titolo contiene la parola");
                   EXPECT_EQ(f.Text().Text(), "ciao");
                   EXPECT_NE(f.Status().Caption().find("Riga 4 non usata"), std::string::npos) << f.Status().Caption();
                 },
                 [&] { ClickOn(o, o.ProgramsPage().EditButton()); });
    // A double click on a rule opens it; Enter takes the change into its place.
    WithRuleForm([&] { return o.ProgramsPage().RuleForm(); },
                 [&](FrmRegola& f) {
                   EXPECT_EQ(f.Verb().Text(), "Chiudi");
                   EXPECT_EQ(f.Text().Text(), "versione");
                   ChooseItem(f.Verb(), "Riduci a icona");
                   f.NativeKeyUp(13, 0);
                   EXPECT_FALSE(f.Loaded());
                 },
                 [&] { native.DoubleClickInList(o.list(kProgrammi), 1); });
    EXPECT_EQ(o.list(kProgrammi).Item(1), ansi.FromUtf8("Riduci: updater.exe, Con la parola: versione"));
    EXPECT_EQ(o.list(kProgrammi).SelectedItems(), std::vector<int>{1});
    // A rule given back unchanged keeps its line as the file wrote it.
    WithRuleForm([&] { return o.ProgramsPage().RuleForm(); }, [&](FrmRegola& f) { ClickOn(f, f.Cmd(0)); },
                 [&] { native.DoubleClickInList(o.list(kProgrammi), 0); });
    ClickOn(o, o.Cmd(0));
  });
  EXPECT_EQ(GetPrograms(),
            "; regole\r\n"
            "mai\tkeepass.exe\r\n"
            "riduci\tupdater.exe\tCon la parola\tversione\r\n"
            "forse\tx.exe\tCon la parola\tciao\r\n"
            "chiudi  \t  explorer.exe\r\n");
}

TEST_F(RuleForm, TheLiveLineFollowsEveryKeystrokeAndNamesAnEarlierLineThatDecidesFirst) {
  AddUpdateWindow();
  desktop.AddWindow(SimWindow("Versione 2").Program("updater.exe"));
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    WithNewRule(o, [&](FrmRegola& f) {
      Fill(f, "updater.exe", "Premi il pulsante", "il titolo contiene la parola", "aggiornamento", "Più tardi");
      EXPECT_NE(f.Live().Caption().find("«Più tardi» in 1 finestra: «Aggiornamento disponibile»"), std::string::npos)
          << f.Live().Caption();
      f.Text().TextFromNative("nessun titolo così");
      EXPECT_NE(f.Live().Caption().find("Ora non"), std::string::npos) << f.Live().Caption();
      // Line 3 of the file ("chiudi updater.exe con la parola versione") decides this window first.
      ChooseItem(f.Verb(), "Chiudi");
      f.Text().TextFromNative("versione");
      EXPECT_NE(f.Live().Caption().find("La riga 3 decide prima di questa"), std::string::npos)
          << f.Live().Caption();
    });
  });
}

TEST_F(RuleForm, ThePickerFillsTheFieldsFromTheWindowAndAButtonMakesAPress) {
  AddUpdateWindow();
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    WithNewRule(o, [&](FrmRegola& f) {
      DragPicker(f, {300, 200});  // the window, off its controls
      EXPECT_EQ(f.Program().Text(), "updater.exe");
      EXPECT_EQ(f.Condition().Text(), "il titolo è uguale a");
      EXPECT_EQ(f.Text().Text(), "Aggiornamento disponibile");
      // In the order in which the desktop gives the controls.
      EXPECT_EQ(f.Button().Items(), (std::vector<std::string>{"Aggiorna ora", "Più tardi"}));
      const std::vector<std::string> texts = Utf8Items(f.Texts(), ansi);
      // Each line of a text on its own: a condition's word is found within one line.
      EXPECT_EQ(texts, (std::vector<std::string>{"Aggiorna ora", "Più tardi", "È disponibile la versione 5.",
                                                 "Scarica ora?"}));
      EXPECT_NE(f.Live().Caption().find("1 finestra"), std::string::npos) << f.Live().Caption();
      // A text of the window, clicked, becomes the condition's, and the rule still finds it.
      Native(f)->SelectInList(f.Texts(), std::vector<int>{2});
      EXPECT_EQ(f.Text().Text(), "È disponibile la versione 5.");
      EXPECT_EQ(f.Condition().Text(), "la finestra contiene il testo");
      EXPECT_NE(f.Live().Caption().find("1 finestra"), std::string::npos) << f.Live().Caption();
      // Dropped onto a button: that button pressed.
      DragPicker(f, {150, 310});
      EXPECT_EQ(f.Verb().Text(), "Premi il pulsante");
      EXPECT_EQ(f.Button().Text(), "Più tardi");
      ClickOn(f, f.Cmd(0));
    });
    EXPECT_EQ(o.list(kProgrammi).Item(4),
              ansi.FromUtf8("Premi: updater.exe, Uguale a: Aggiornamento disponibile → «Più tardi»"));
  });
}

TEST_F(RuleForm, ThePickerFillsNothingFromItsOwnWindowsTheShellsOrNothing) {
  const auto update = AddUpdateWindow();
  desktop.AddWindow(SimWindow("").Shell().At({0, 600, 1000, 700}));
  desktop.AddWindow(SimWindow("Regola").Own().At({600, 100, 900, 400}));
  WithOptions([&](FrmOptions& o, HeadlessForm&) {
    WithNewRule(o, [&](FrmRegola& f) {
      const std::string before = f.Program().Text();
      struct Case {
        PixelPoint at;
        PickedWindow::Refusal refusal;
      } cases[] = {{{700, 200}, PickedWindow::Refusal::Own},
                   {{500, 650}, PickedWindow::Refusal::Shell},
                   {{2000, 2000}, PickedWindow::Refusal::Nothing}};
      for (const auto& c : cases) {
        DragPicker(f, c.at);
        EXPECT_EQ(f.Status().Caption(), RefusalText(c.refusal));
        EXPECT_EQ(f.Program().Text(), before);
      }
    });
  });
  EXPECT_TRUE(desktop.Exists(update));
}

TEST_F(RegistroPrograms, NuovaRegolaFillsTheFormFromTheRecordsWindowAndWritesThroughTheRuleBook) {
  auto& p = Start();
  // A title beyond ASCII, which the record keeps in the code page.
  const auto offer = desktop.AddWindow(SimWindow("Un premio: novit\xE0").Program("annunci.exe").Ignores());
  desktop.AddChild(offer, SimWindow("Solo per oggi").Class("Static"));
  desktop.AddChild(offer, SimWindow("&No, grazie").Class("Button").Id(7));
  p.mn_kill();
  WithRegistro([&](FrmRegistro& r) {
    ClickOn(r, r.Cmd(6));
    EXPECT_EQ(toolkit.messages_.back(), kNoRecordChosen);
    Choose(r, "annunci.exe");
    // A read-only file refuses the rule: the form says so and keeps it.
    fs::permissions(ProgramPath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    WithRuleForm([&] { return r.RuleForm(); },
                 [&](FrmRegola& f) {
                   EXPECT_EQ(f.Program().Text(), "annunci.exe");
                   EXPECT_EQ(f.Condition().Text(), "il titolo è uguale a");
                   EXPECT_EQ(f.Text().Text(), "Un premio: novità");
                   EXPECT_EQ(f.Button().Items(), std::vector<std::string>{"No, grazie"});
                   ChooseItem(f.Verb(), "Premi il pulsante");
                   f.Button().TextFromNative("No, grazie");
                   ClickOn(f, f.Cmd(0));
                   EXPECT_NE(toolkit.messages_.back().find("sola lettura"), std::string::npos);
                   EXPECT_TRUE(f.Loaded());
                   EXPECT_EQ(f.Button().Text(), "No, grazie");
                   fs::permissions(ProgramPath(), fs::perms::owner_write, fs::perm_options::add);
                   ClickOn(f, f.Cmd(0));
                   EXPECT_FALSE(f.Loaded());
                 },
                 [&] { ClickOn(r, r.Cmd(6)); });
  });
  EXPECT_EQ(GetPrograms(), std::string(kPrograms) + "premi\tannunci.exe\tUguale a\tUn premio: novità\tNo, grazie\r\n");
  desktop.ClearLog();
  p.mn_kill();
  EXPECT_EQ(desktop.Log().size(), 1u);
  EXPECT_EQ(desktop.Log()[0].kind, SimDesktop::Request::Kind::Press);
}

}  // namespace
}  // namespace quellix
