#include "ui/frm_registro.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/list_file.hpp"
#include "ui/colours.hpp"

namespace quellix {
namespace {

namespace fs = std::filesystem;

// The lists of the Registro's tests: each list condemns or spares a title of its own.
const char* kLists =
    " 1 \r\nofferta speciale\r\nvinci\r\n 0 \r\npremio\r\n 0 \r\nsconto*\r\n 0 \r\nposta in arrivo\r\n";

class RegistroTest : public AppFixture {
 protected:
  RegistroTest() { PutList(kLists); }
  // Runs body with the Registro window open, as the tray menu's "Registro" opens it.
  void WithRegistro(const std::function<void(FrmRegistro&)>& body) {
    toolkit.Post([&] {
      ASSERT_NE(panel->Registro(), nullptr);
      body(*panel->Registro());
      if (panel->Registro() && panel->Registro()->Loaded()) panel->Registro()->Unload();
    });
    panel->TrayMenu().Find("mn_registro")->onClick();
    EXPECT_EQ(panel->Registro(), nullptr);
  }
  std::string LogFile() const {
    std::ifstream in(folder / "Quellix.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Choose(FrmRegistro& r, int line) { r.list().SetSelected(line, true); }
};

TEST_F(RegistroTest, ListsTheRequestsNewestFirstAndANewOneAtOnce) {
  auto& p = Start();
  const auto offer =
      desktop.AddWindow(SimWindow("Offerta speciale - Microsoft Internet Explorer").Ignores().Program("annunci.exe"));
  p.mn_kill();
  p.mn_kill();  // asked again: the same record, two requests
  clock.Set({2026, 12, 26, 9, 0, 0});
  WithRegistro([&](FrmRegistro& r) {
    ASSERT_EQ(r.list().ListCount(), 1);
    EXPECT_EQ(r.list().Item(0), ansi.FromUtf8("25/12/2026 14:03:07 · Offerta speciale - Microsoft Internet Explorer · "
                                              "annunci.exe · Uguale a: offerta speciale · 2 richieste"));
    Choose(r, 0);
    desktop.AddWindow(SimWindow("Hai vinto un PREMIO"));
    p.mn_kill();  // a pass while the window is open: its line comes first at once
    ASSERT_EQ(r.list().ListCount(), 2);
    EXPECT_EQ(r.list().Item(0), ansi.FromUtf8("09:00:00 · Hai vinto un PREMIO · Con la parola: premio"));
    EXPECT_NE(r.list().Item(1).find("3 richieste"), std::string::npos);  // the ignored one, asked a third time
    EXPECT_NE(r.list().Item(1).find("Offerta"), std::string::npos);
    ASSERT_NE(r.SelectedRecord(), nullptr);  // the choice follows its record
    EXPECT_EQ(r.SelectedRecord()->window, offer);
  });
  EXPECT_EQ(app->Topics().ProgramEnding().Count(), 1u);  // the window left with its close
}

TEST_F(RegistroTest, HearsTheRecordsThemselvesNotTheCount) {
  auto& p = Start();
  WithRegistro([&](FrmRegistro& r) {
    // The Registro joins the records, never the count: the panel alone hears that.
    EXPECT_EQ(app->Topics().CountChanged().Count(), 1u);
    EXPECT_EQ(app->History().RecordsMade().Count(), 1u);
    // A request that the system refuses is recorded, and shows after its pass.
    desktop.AddWindow(SimWindow("Vinci").Refuses().Program("annunci.exe"));
    p.mn_kill();
    ASSERT_EQ(r.list().ListCount(), 1);
    EXPECT_NE(r.list().Item(0).find(ansi.FromUtf8(" · Vinci · annunci.exe · Uguale a: vinci · rifiutata")),
              std::string::npos)
        << r.list().Item(0);
    // A record that comes with no change of the count reaches the window all the same.
    const KillCount count = app->Count();
    app->History().Recorder().Record(WindowHandle{0x77}, {"Premio", DecidingRule{ListKind::WordList, 0}, "premio"},
                                     {CloseOutcome::Kind::Refused, 5}, "premi.exe");
    app->History().TellRecordsMade();
    EXPECT_EQ(app->Count(), count);
    ASSERT_EQ(r.list().ListCount(), 2);
    EXPECT_NE(r.list().Item(0).find(ansi.FromUtf8(" · Premio · premi.exe · Con la parola: premio · rifiutata")),
              std::string::npos)
        << r.list().Item(0);
  });
  EXPECT_EQ(app->History().RecordsMade().Count(), 0u);
}

TEST_F(RegistroTest, AThousandRecordsAreOneChangeForTheNativeListAndSoIsEachNewOne) {
  auto& p = Start();
  for (int i = 0; i < 999; ++i) desktop.AddWindow(SimWindow("Un premio " + std::to_string(i)).Ignores());
  p.mn_kill();
  ASSERT_EQ(App().History().Records().size(), 999u);
  WithRegistro([&](FrmRegistro& r) {
    auto& native = *Native(r);
    const auto changesOfTheList = [&] {
      return std::count_if(native.ListBoxChanges().begin(), native.ListBoxChanges().end(),
                           [&](const auto& c) { return c.list == &r.list(); });
    };
    EXPECT_EQ(r.list().ListCount(), 999);
    EXPECT_EQ(changesOfTheList(), 1);
    // The desktop lists the newest window first, so the pass asked "Un premio 0" last.
    EXPECT_NE(r.list().Item(0).find(ansi.FromUtf8("Un premio 0 · ")), std::string::npos) << r.list().Item(0);
    desktop.AddWindow(SimWindow("Vinci"));
    p.mn_kill();  // one new record, and the others raised
    EXPECT_EQ(r.list().ListCount(), 1000);
    EXPECT_NE(r.list().Item(0).find("Vinci"), std::string::npos) << r.list().Item(0);
    EXPECT_NE(r.list().Item(1).find("2 richieste"), std::string::npos) << r.list().Item(1);
    EXPECT_EQ(changesOfTheList(), 2);  // one for the pass, however many records it told
  });
}

TEST_F(RegistroTest, NeverCloseAgainSparesTheTitleFromTheNextPass) {
  auto& p = Start();
  desktop.AddWindow(SimWindow("  Sconto del 50%  ").Ignores());
  p.mn_kill();
  WithRegistro([&](FrmRegistro& r) {
    r.NeverCloseAgain();  // nothing chosen
    EXPECT_EQ(toolkit.messages_.back(), kNoRecordChosen);
    Choose(r, 0);
    r.NeverCloseAgain();
  });
  EXPECT_EQ(App().Rules().Lists()[ListKind::NeverList].back(), "sconto del 50%");
  EXPECT_NE(GetList().find("sconto del 50%\r\n"), std::string::npos);  // written and read back
  const auto before = App().History().Records().back().requests;
  p.mn_kill();
  EXPECT_EQ(App().History().Records().back().requests, before);  // spared: not asked again
}

TEST_F(RegistroTest, ATitleTooLongToKeepWholeIsNotAddedToTheNeverList) {
  auto& p = Start();
  desktop.AddWindow(SimWindow("Un premio " + std::string(CloseRecorder::kKeptTitleBytes, 'x')).Ignores());
  p.mn_kill();
  WithRegistro([&](FrmRegistro& r) {
    Choose(r, 0);
    r.NeverCloseAgain();
  });
  EXPECT_NE(toolkit.messages_.back().find("troppo lungo"), std::string::npos);
  EXPECT_EQ(GetList(), kLists);
}

TEST_F(RegistroTest, TakingARuleAwayAsksFirstAndARefusedWriteChangesNothing) {
  auto& p = Start();
  desktop.AddWindow(SimWindow("Vinci").Ignores());
  p.mn_kill();
  const std::string question = RemoveRuleQuestion(App().History().Records().back(), ansi);
  EXPECT_NE(question.find("\"vinci\" dalla lista \"Uguale a\""), std::string::npos);
  WithRegistro([&](FrmRegistro& r) {
    Choose(r, 0);
    r.RemoveRule();  // answered No
    EXPECT_EQ(toolkit.questions_.back(), question);
    EXPECT_EQ(GetList(), kLists);
    // Read-only: refused before anything is written, with the list file's own message.
    fs::permissions(ListPath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    toolkit.AnswerNextQuestion(true);
    r.RemoveRule();
    EXPECT_NE(toolkit.messages_.back().find("sola lettura"), std::string::npos) << toolkit.messages_.back();
    EXPECT_EQ(GetList(), kLists);
    EXPECT_EQ(App().Rules().Lists()[ListKind::EqualList].size(), 2u);
    fs::permissions(ListPath(), fs::perms::owner_write, fs::perm_options::add);
    toolkit.AnswerNextQuestion(true);
    r.RemoveRule();
  });
  EXPECT_EQ(App().Rules().Lists()[ListKind::EqualList], (ListEntries{"offerta speciale"}));
  EXPECT_EQ(GetList().find("vinci"), std::string::npos);
}

TEST_F(RegistroTest, TheLastEntryOfAListStays) {
  auto& p = Start();
  desktop.AddWindow(SimWindow("Un premio per te").Ignores());
  p.mn_kill();
  WithRegistro([&](FrmRegistro& r) {
    Choose(r, 0);
    toolkit.AnswerNextQuestion(true);
    r.RemoveRule();
  });
  EXPECT_NE(toolkit.messages_.back().find("l'unica della lista \"Con la parola\""), std::string::npos);
  EXPECT_EQ(GetList(), kLists);
}

TEST_F(RegistroTest, TheLogFileCanBeSwitchedOffAndEmptied) {
  auto& p = Start();
  desktop.AddWindow(SimWindow("Vinci"));
  p.mn_kill();  // it goes at once: its line is written
  EXPECT_NE(LogFile().find("\tUguale a\tvinci\tVinci\t\tchiesta\r\n"), std::string::npos) << LogFile();
  WithRegistro([&](FrmRegistro& r) {
    EXPECT_EQ(r.LogBox().BackColour(), colours::kOrange);
    ClickOn(r, r.LogCaption());
    EXPECT_FALSE(App().History().Logging());
    EXPECT_EQ(Setting("Log"), "NO");
    desktop.AddWindow(SimWindow("Offerta speciale"));
    p.mn_kill();
    EXPECT_EQ(r.list().ListCount(), 2);  // still shown, not written
    r.ClearRecords();  // answered No
    EXPECT_EQ(r.list().ListCount(), 2);
    toolkit.AnswerNextQuestion(true);
    r.ClearRecords();
    EXPECT_EQ(r.list().ListCount(), 0);
  });
  EXPECT_EQ(LogFile(), "");
  Forget();
  Start();  // the choice is kept
  EXPECT_FALSE(App().History().Logging());
}

// A window's line is written when its fate is known: the way it went, or, for one still open
// when the program ends, what it was asked.
TEST_F(RegistroTest, TheLogFileHasEachWindowsLineOnceItsFateIsKnownOrAtTheEnd) {
  auto& p = Start();
  const auto goes = desktop.AddWindow(SimWindow("Vinci").Ignores().ObeysSystemClose());
  desktop.AddWindow(SimWindow("Offerta speciale").Ignores());
  const auto later = desktop.AddWindow(SimWindow("Un premio").Ignores());
  p.mn_kill();
  EXPECT_EQ(LogFile(), "");
  // One that goes in its own time has its line soon after, with no pass.
  desktop.RemoveWindow(later);
  Timers().AdvanceClock(kFateLookMs);
  EXPECT_NE(LogFile().find("\tUn premio\t\tchiesta\r\n"), std::string::npos) << LogFile();
  desktop.AdvanceClock(WindowRequests::kAnswerWaitMs);
  p.mn_kill();
  EXPECT_FALSE(desktop.Exists(goes));
  EXPECT_NE(LogFile().find("\tVinci\t\tchiesta dal menu di sistema\r\n"), std::string::npos) << LogFile();
  WithRegistro([&](FrmRegistro& r) {
    EXPECT_NE(r.list().Item(1).find("chiesta dal menu di sistema"), std::string::npos) << r.list().Item(1);
  });
  const std::string lines = LogFile();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
  App().Exit(ExitWay::TrayMenu);
  EXPECT_NE(LogFile().find("\tOfferta speciale\t\tchiesta dal menu di sistema\r\n"), std::string::npos) << LogFile();
}

TEST_F(RegistroTest, ALogFileThatCannotBeWrittenIsSaidOnceAndThePassesGoOn) {
  fs::create_directory(folder / "Quellix.log");  // a folder where the file should be
  auto& p = Start();
  const auto w = desktop.AddWindow(SimWindow("Vinci").Ignores());
  p.mn_kill();
  p.mn_kill();
  EXPECT_EQ(App().Count(), 2);
  desktop.RemoveWindow(w);  // it goes in its own time: its line is written
  Timers().AdvanceClock(kFateLookMs);
  EXPECT_TRUE(toolkit.messages_.empty());  // no message box for a close
  const std::string problem = App().History().LogProblem();
  EXPECT_NE(problem.find("Quellix.log"), std::string::npos) << problem;
  WithRegistro([&](FrmRegistro& r) {
    EXPECT_EQ(r.note().Caption(), problem);
    desktop.AddWindow(SimWindow("Offerta speciale"));
    p.mn_kill();
    EXPECT_EQ(r.note().Caption(), problem);
    EXPECT_EQ(r.list().ListCount(), 2);
  });
}

}  // namespace
}  // namespace quellix
