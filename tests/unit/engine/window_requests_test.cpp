// What is asked of a window from one pass to the next: the close request and the ways that
// follow it where a window ignores it, the press of a named button, the minimise, and the
// record and log line of each, over the simulated desktop and its clock.
#include "engine/window_requests.hpp"

#include <gtest/gtest.h>

#include "engine/close_log.hpp"
#include "engine/pass.hpp"
#include "engine/window_decision.hpp"
#include "memory_file_store.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"

namespace quellix {
namespace {

using Kind = SimDesktop::Request::Kind;

const FilterLists kLists({ListEntries{"x"}, {"promemoria", "conferma"}, {"x"}, {"x"}});
constexpr const char* kLogPath = "Quellix.log";

// A button found by its whole text, as the finder of named buttons finds a plain one.
const ChildControl* ByText(const ChildControls& controls, std::string_view name, const AnsiText&) {
  for (const auto& c : controls.controls)
    if (c.className == "Button" && c.text == name) return &c;
  return nullptr;
}

// The desktop that the next finder destroys each button on, once it has found it.
SimDesktop* g_destroyer = nullptr;
const ChildControl* FindsAndDestroys(const ChildControls& controls, std::string_view name, const AnsiText& ansi) {
  const ChildControl* found = ByText(controls, name, ansi);
  if (found) g_destroyer->RemoveWindow(found->handle);
  return found;
}

class WindowRequestsTest : public ::testing::Test {
 protected:
  WindowHandle Open(const SimDesktop::NewWindow& window) { return desktop.AddWindow(window); }
  // A dialog of the system's class with its Cancel button.
  WindowHandle Dialog(SimDesktop::NewWindow window, bool cancelEnabled = true) {
    const auto w = Open(window.Dialog());
    auto cancel = SimWindow("Annulla").Class("Button").Id(static_cast<int>(StandardCommand::Cancel));
    if (!cancelEnabled) cancel.Disabled();
    desktop.AddChild(w, cancel);
    return w;
  }
  // A timer's pass by the lists, a second after the one before.
  void PassLater(int milliseconds = WindowRequests::kAnswerWaitMs) {
    desktop.AdvanceClock(milliseconds);
    PassContext context{desktop, rules, titles, count, &recorder, &requests};
    RunPass(context);
  }
  // What a rule by program asks of window, carried out as a pass carries it out, and the
  // walk's end.
  bool Judge(WindowHandle window, RuleOrigin origin, std::string_view button = {}) {
    const std::string text = desktop.WindowText(window);
    const std::string title = NormalisedTitle(ansi, text);
    const DecidingRule rule{ListKind::EqualList, 0, origin};
    const bool acted = requests.CarryOut(rules, {window, title, text, rule, "regola", button}, count, &recorder);
    requests.ForgetWindowsNotJudged(&recorder);
    return acted;
  }
  std::string Outcome() const { return OutcomeText(recorder.Records().back()); }
  // The outcome fields of the log's lines, in order.
  std::vector<std::string> LoggedOutcomes() const {
    std::vector<std::string> outcomes;
    const auto it = files.files.find(kLogPath);
    if (it == files.files.end()) return outcomes;
    std::string_view bytes = it->second;
    while (!bytes.empty()) {
      const auto end = bytes.find("\r\n");
      const std::string_view line = bytes.substr(0, end);
      outcomes.emplace_back(line.substr(line.rfind('\t') + 1));
      bytes.remove_prefix(end + 2);
    }
    return outcomes;
  }

  SimDesktop desktop;
  Cp1252Text ansi;
  SimLocalClock clock;
  MemoryFileStore files;
  CloseLog log{files, kLogPath, ansi};
  CloseRecorder recorder{clock, &log};
  ListsOnly rules{desktop, ansi, kLists};
  TitleCollection titles;
  KillCount count = 0;
  WindowRequests requests{desktop, &ByText};
};

TEST_F(WindowRequestsTest, AWindowThatIgnoresTheCloseRequestIsSentTheSystemMenusCloseASecondLater) {
  const auto w = Open(SimWindow("Promemoria").Ignores().ObeysSystemClose().Program("nag.exe"));
  PassLater(0);
  EXPECT_EQ(desktop.CloseRequestsTo(w), 1u);
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{});  // its fate is not known yet
  PassLater(WindowRequests::kAnswerWaitMs - 1);  // too soon: the close request alone, as every pass
  EXPECT_EQ(desktop.CloseRequestsTo(w), 2u);
  EXPECT_EQ(desktop.Log().size(), 2u);
  PassLater(1);
  EXPECT_EQ(desktop.RequestsTo(w, Kind::SystemClose), 1u);
  EXPECT_FALSE(desktop.Exists(w));
  EXPECT_EQ(count, 2);  // the close requests
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_EQ(recorder.Records().back().requests, 2);
  EXPECT_EQ(recorder.Records().back().program, "nag.exe");
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"chiesta dal menu di sistema"});
  EXPECT_EQ(requests.Known(), 0u);
}

// The ladder of the close request, window by window: what each is sent at each pass a second
// apart, and what the record and the log say of it.
TEST_F(WindowRequestsTest, EachWayIsTriedOnceInItsOrderBesideTheCloseRequestOfEachPass) {
  const auto obeys = Open(SimWindow("Promemoria 1"));
  const auto cancels = Dialog(SimWindow("Conferma 1").Ignores().ObeysCancel());
  const auto ignores = Dialog(SimWindow("Conferma 2").Ignores());
  const auto greyed = Dialog(SimWindow("Conferma 3").Ignores().ObeysCancel(), false);  // its Cancel is disabled
  const auto plain = Open(SimWindow("Promemoria 2").Ignores());
  for (int i = 0; i < 5; ++i) PassLater();
  struct Case {
    WindowHandle window;
    std::size_t closes, systemCloses, cancels;
    bool gone;
  } cases[] = {
      {obeys, 1, 0, 0, true},
      {cancels, 2, 1, 1, true},
      {ignores, 5, 1, 1, false},
      {greyed, 5, 1, 0, false},
      {plain, 5, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.value);
    EXPECT_EQ(desktop.CloseRequestsTo(c.window), c.closes);
    EXPECT_EQ(desktop.RequestsTo(c.window, Kind::SystemClose), c.systemCloses);
    EXPECT_EQ(desktop.RequestsTo(c.window, Kind::Cancel), c.cancels);
    EXPECT_EQ(desktop.Exists(c.window), !c.gone);
  }
  EXPECT_EQ(count, 1 + 2 + 5 + 5 + 5);  // the close requests count, as they always did
  // The lines in the order of the fates: the two that went, then the ones that ignored every way.
  EXPECT_EQ(LoggedOutcomes(),
            (std::vector<std::string>{"chiesta", "ignorata", "ignorata", "annullata", "ignorata"}));
  for (const auto& r : recorder.Records()) {
    if (r.window == ignores) {
      EXPECT_EQ(OutcomeText(r), "ignorata");
    }
  }
}

TEST_F(WindowRequestsTest, AWindowBusyClosingOrHungIsSentNoOtherWayUntilItAnswers) {
  const auto slow = Open(SimWindow("Promemoria lento").ClosesSlowly(1800));
  const auto hung = Open(SimWindow("Promemoria bloccato").Ignores().ObeysSystemClose());
  PassLater(0);
  desktop.SetHung(hung, true);
  PassLater();
  PassLater();
  EXPECT_FALSE(desktop.Exists(slow));  // it went on the close request, in its own time
  EXPECT_EQ(desktop.CloseRequestsTo(slow), 2u);  // the close request of each pass, as always
  EXPECT_EQ(desktop.CloseRequestsTo(hung), 3u);
  for (auto w : {slow, hung}) EXPECT_EQ(desktop.RequestsTo(w, Kind::SystemClose), 0u);
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"chiesta"});
  // Going on, it handles the request that waited; only then is it sent the next way.
  desktop.SetHung(hung, false);
  PassLater();
  EXPECT_EQ(desktop.RequestsTo(hung, Kind::SystemClose), 1u);
  EXPECT_FALSE(desktop.Exists(hung));
  EXPECT_EQ(count, 5);
}

TEST_F(WindowRequestsTest, ARefusedRequestIsSaidAtOnceAndAskedAsBefore) {
  const auto admin = Open(SimWindow("Promemoria admin").Refuses().Program("admin.exe"));
  PassLater(0);
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"rifiutata: il programma ha pi\xC3\xB9 diritti di Quellix"});
  PassLater(0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(recorder.Records().back().requests, 2);
  EXPECT_EQ(recorder.Records().back().window, admin);
  EXPECT_EQ(LoggedOutcomes().size(), 1u);
}

TEST_F(WindowRequestsTest, AButtonIsPressedOnceItIsThereAndEnabled) {
  const auto w = Open(SimWindow("Periodo di prova").Ignores().Program("prova.exe"));
  EXPECT_TRUE(Judge(w, RuleOrigin::PressProgram, "Continua"));  // a dialog's buttons come after its frame
  EXPECT_EQ(Outcome(), "pulsante \xC2\xAB" "Continua\xC2\xBB non trovato");
  EXPECT_EQ(recorder.Records().back().requests, 0);
  const auto button = desktop.AddChild(w, SimWindow("Continua").Class("Button").EnabledAfter(3000).ClosesOnPress());
  desktop.AddChild(w, SimWindow("Esci").Class("Button"));
  for (int ms = 0; ms < 3000; ms += 500) {
    EXPECT_FALSE(Judge(w, RuleOrigin::PressProgram, "Continua")) << ms;  // looked at again, not recorded again
    desktop.AdvanceClock(500);
  }
  EXPECT_EQ(desktop.Log().size(), 0u);
  EXPECT_TRUE(Judge(w, RuleOrigin::PressProgram, "Continua"));
  EXPECT_EQ(desktop.RequestsTo(button, Kind::Press), 1u);
  EXPECT_FALSE(desktop.Exists(w));
  EXPECT_EQ(count, 1);
  ASSERT_EQ(recorder.Records().size(), 1u);
  EXPECT_EQ(recorder.Records().back().requests, 1);
  EXPECT_EQ(recorder.Records().back().program, "prova.exe");
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"premuto \xC2\xAB" "Continua\xC2\xBB"});
}

TEST_F(WindowRequestsTest, AWindowThatStaysAfterItsPressIsPressedNoMoreUnderThatTitle) {
  const auto w = Open(SimWindow("Aggiornamento disponibile").Ignores());
  const auto later = desktop.AddChild(w, SimWindow("Pi\xF9 tardi").Class("Button"));
  EXPECT_TRUE(Judge(w, RuleOrigin::PressProgram, "Pi\xF9 tardi"));
  desktop.AdvanceClock(WindowRequests::kAnswerWaitMs);
  EXPECT_TRUE(Judge(w, RuleOrigin::PressProgram, "Pi\xF9 tardi"));  // it stays: the record says so
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"premuto \xC2\xAB" "Pi\xF9 tardi\xC2\xBB, resta aperta"});
  desktop.AdvanceClock(WindowRequests::kAnswerWaitMs);
  EXPECT_FALSE(Judge(w, RuleOrigin::PressProgram, "Pi\xF9 tardi"));
  EXPECT_EQ(desktop.RequestsTo(later, Kind::Press), 1u);
  // Under another title it is a window to answer again.
  desktop.SetTitle(w, "Aggiornamento disponibile (2)");
  EXPECT_TRUE(Judge(w, RuleOrigin::PressProgram, "Pi\xF9 tardi"));
  EXPECT_EQ(desktop.RequestsTo(later, Kind::Press), 2u);
  EXPECT_EQ(count, 2);
}

TEST_F(WindowRequestsTest, NothingIsPressedThatIsNotThereOrNotTheWindowsAnyMore) {
  // The button goes between its finding and its press: nothing is pressed, and it is looked for again.
  g_destroyer = &desktop;
  WindowRequests destroying(desktop, &FindsAndDestroys);
  const auto w = Open(SimWindow("Avviso").Ignores());
  desktop.AddChild(w, SimWindow("OK").Class("Button").ClosesOnPress());
  const DecidingRule press{ListKind::EqualList, 0, RuleOrigin::PressProgram};
  EXPECT_TRUE(destroying.CarryOut(rules, {w, "avviso", "Avviso", press, "regola", "OK"}, count, &recorder));
  EXPECT_TRUE(destroying.LookingForButton(w));
  EXPECT_EQ(Outcome(), "pulsante \xC2\xABOK\xC2\xBB non trovato");
  // A hidden button, a hung window and a window gone: nothing is pressed, nothing waits.
  const auto hidden = Open(SimWindow("Avviso nascosto").Ignores());
  const auto hiddenButton = desktop.AddChild(hidden, SimWindow("OK").Class("Button").Hidden());
  const auto hung = Open(SimWindow("Avviso bloccato").Ignores());
  const auto hungButton = desktop.AddChild(hung, SimWindow("OK").Class("Button"));
  desktop.SetHung(hung, true);
  for (auto window : {hidden, hung}) Judge(window, RuleOrigin::PressProgram, "OK");
  EXPECT_FALSE(Judge(WindowHandle{0xdead}, RuleOrigin::PressProgram, "OK"));
  for (auto button : {hiddenButton, hungButton}) EXPECT_EQ(desktop.RequestsTo(button, Kind::Press), 0u);
  EXPECT_EQ(count, 0);
  // Going on again, the hung window is pressed at a later pass.
  desktop.SetHung(hung, false);
  Judge(hung, RuleOrigin::PressProgram, "OK");
  EXPECT_EQ(desktop.RequestsTo(hungButton, Kind::Press), 1u);
}

TEST_F(WindowRequestsTest, AWindowIsMinimisedOnceForEachTitleAndARestoredOneStaysRestored) {
  const auto w = Open(SimWindow("Chat - nuovo messaggio").Program("chat.exe"));
  EXPECT_TRUE(Judge(w, RuleOrigin::MinimizeProgram));
  EXPECT_TRUE(desktop.IsMinimized(w));
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"ridotta a icona"});  // known at once
  desktop.Restore(w);
  desktop.AdvanceClock(5000);
  EXPECT_FALSE(Judge(w, RuleOrigin::MinimizeProgram));
  EXPECT_FALSE(desktop.IsMinimized(w));
  desktop.SetTitle(w, "Chat - 2 nuovi messaggi");
  EXPECT_TRUE(Judge(w, RuleOrigin::MinimizeProgram));
  EXPECT_TRUE(desktop.IsMinimized(w));
  EXPECT_EQ(desktop.RequestsTo(w, Kind::Minimize), 2u);
  EXPECT_EQ(count, 0);  // a minimise closes nothing
  EXPECT_EQ(recorder.Records().size(), 2u);
  // Nothing is ever asked of the program's own windows or the shell's.
  for (auto own : {Open(SimWindow("Quellix!").Own()), Open(SimWindow("Program Manager").Shell())})
    for (auto origin : {RuleOrigin::MinimizeProgram, RuleOrigin::PressProgram, RuleOrigin::CloseProgram})
      EXPECT_FALSE(Judge(own, origin, "OK"));
  EXPECT_EQ(desktop.Log().size(), 2u);
}

TEST_F(WindowRequestsTest, ALineWaitsForItsWindowsFateOrTheEnd) {
  const auto w = Open(SimWindow("Promemoria").Ignores());
  PassLater(0);
  EXPECT_TRUE(LoggedOutcomes().empty());
  desktop.RemoveWindow(w);  // it went, in its own time
  PassLater(0);
  EXPECT_EQ(LoggedOutcomes(), std::vector<std::string>{"chiesta"});
  Open(SimWindow("Conferma").Ignores());
  PassLater();
  EXPECT_EQ(LoggedOutcomes().size(), 1u);
  recorder.WritePendingLines();  // the program ends
  EXPECT_EQ(LoggedOutcomes(), (std::vector<std::string>{"chiesta", "chiesta"}));
  PassLater();
  EXPECT_EQ(LoggedOutcomes().size(), 2u);  // a line is written once
  EXPECT_EQ(recorder.Records().back().answer, Answer::AskedBySystemMenu);
}

}  // namespace
}  // namespace quellix
