// Each window's program as the rules by program ask it, kept from pass to pass, over the
// simulated desktop's processes.
#include "engine/program_cache.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/pass.hpp"
#include "engine/program_rule_index.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"

namespace quellix {
namespace {

constexpr const char* kUnreadable = "(illeggibile)";

class ProgramCacheTest : public ::testing::Test {
 protected:
  std::string Ask(WindowHandle w) {
    const std::string* program = cache.ProgramOf(w);
    return program ? *program : kUnreadable;
  }
  // What a pass does: asks about every top-level window, then forgets the ones not asked.
  std::map<std::string, std::string> Pass() {
    std::map<std::string, std::string> programs;
    desktop.EnumerateTopLevelWindows([&](WindowHandle w) { programs[desktop.WindowText(w)] = Ask(w); });
    cache.ForgetWindowsNotAsked();
    return programs;
  }

  SimDesktop desktop;
  ProgramCache cache{desktop};
};

TEST_F(ProgramCacheTest, ReadsEachProcessOnceOverManyPasses) {
  desktop.AddWindow(SimWindow("Offerta").Program("annunci2.EXE"));
  desktop.AddWindow(SimWindow("Offerta bis").Program("annunci2.EXE"));  // the same process
  desktop.AddWindow(SimWindow("Default IME").Hidden().Program("annunci2.EXE"));
  desktop.AddWindow(SimWindow("Documento").Program("Editor.exe"));
  desktop.AddWindow(SimWindow("Protetto"));  // its name cannot be read
  const std::map<std::string, std::string> expected{{"Offerta", "annunci2.EXE"},
                                                    {"Offerta bis", "annunci2.EXE"},
                                                    {"Default IME", "annunci2.EXE"},
                                                    {"Documento", "Editor.exe"},
                                                    {"Protetto", kUnreadable}};
  for (int pass = 0; pass < 50; ++pass) ASSERT_EQ(Pass(), expected) << "pass " << pass;
  // Two processes read, and the unreadable window tried once.
  EXPECT_EQ(desktop.NameReads(), 3u);
  EXPECT_EQ(cache.KnownWindows(), 5u);

  // A new window of a process already read costs no read.
  const auto late = desktop.AddWindow(SimWindow("Offerta ter").Program("annunci2.EXE"));
  EXPECT_EQ(Ask(late), "annunci2.EXE");
  EXPECT_EQ(desktop.NameReads(), 3u);
}

TEST_F(ProgramCacheTest, AHandleGivenAgainToAnotherProcessIsReadAnew) {
  struct Case {
    const char* what;
    SimDesktop::NewWindow before, after;
    const char* programBefore;
  } cases[] = {
      {"readable, then another program", SimWindow("Offerta").Process(7).Program("annunci.exe"),
       SimWindow("Offerta").Process(8).Program("editor.exe"), "annunci.exe"},
      {"unreadable, then readable", SimWindow("Offerta").Process(9), SimWindow("Offerta").Process(10).Program("editor.exe"),
       kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimDesktop sim;
    ProgramCache programs(sim);
    const auto read = [&](WindowHandle w) {
      const std::string* p = programs.ProgramOf(w);
      return p ? *p : std::string(kUnreadable);
    };
    const auto first = sim.AddWindow(c.before);
    EXPECT_EQ(read(first), c.programBefore);
    EXPECT_EQ(read(first), c.programBefore);
    // Gone and its handle given to a window of another process, before any pass forgot it.
    sim.RemoveWindow(first);
    const auto second = sim.AddWindow(SimDesktop::NewWindow(c.after).ReusesHandle(first));
    ASSERT_EQ(second, first);
    EXPECT_EQ(read(second), "editor.exe");
    EXPECT_EQ(sim.NameReads(), 2u);
  }
}

TEST_F(ProgramCacheTest, AWaitingPassAsksNoProcessAndAConfirmedProgramDecidesEachClose) {
  Cp1252Text ansi;
  const RuleIndex lists(FilterLists({{{"uno"}, {"offerta"}, {"p"}, {"mai"}}}));
  const ProgramRuleIndex rules(ParseProgramFile("mai\tcustode.exe\r\nchiudi\tannunci.exe\r\n"), ansi);
  TitleCollection titles;
  KillCount kills = 0;
  const RuleSet inForce(ansi, lists, rules, cache);
  PassContext context{desktop, inForce, titles, kills};
  const auto ad = desktop.AddWindow(SimWindow("Annuncio").Ignores().Program("annunci.exe"));
  const auto kept = desktop.AddWindow(SimWindow("Offerta").Program("custode.exe"));
  for (int i = 0; i < 20; ++i) desktop.AddWindow(SimWindow("Documento " + std::to_string(i)).Program("editor.exe"));
  RunPass(context);
  EXPECT_EQ(desktop.CloseRequestsTo(ad), 1u);
  EXPECT_EQ(desktop.CloseRequestsTo(kept), 0u);
  // Once every window is known, a pass asks only about the one it asks to close.
  const std::size_t before = desktop.ProcessIdQueries();
  RunPass(context);
  EXPECT_EQ(desktop.ProcessIdQueries() - before, 1u);
  EXPECT_EQ(desktop.CloseRequestsTo(ad), 2u);
  // The condemned window's handle given to a window of the program that "mai" spares before
  // any pass forgot it: the confirmation finds the new program, and nothing is asked.
  desktop.RemoveWindow(ad);
  const auto reused = desktop.AddWindow(SimWindow("Offerta speciale").Program("custode.exe").ReusesHandle(ad));
  RunPass(context);
  EXPECT_EQ(desktop.CloseRequestsTo(reused), 2u);  // the two of the window before
  EXPECT_EQ(Ask(reused), "custode.exe");
}

TEST_F(ProgramCacheTest, AProcessIdComesBackOnlyAfterItsWindowsAreForgotten) {
  const auto old = desktop.AddWindow(SimWindow("Offerta").Process(7).Program("annunci.exe"));
  const auto other = desktop.AddWindow(SimWindow("Documento").Program("editor.exe"));
  Pass();
  desktop.EndProcess(7);
  EXPECT_EQ(Ask(old), kUnreadable);  // gone
  // The cache still holds the ended process, so the system cannot give its id again: a
  // window that names process 7 now names the process that was read.
  EXPECT_FALSE(desktop.ProcessIdFree(7));
  EXPECT_THROW(desktop.AddWindow(SimWindow("Nuova").Process(7).Program("nuovo.exe")), std::logic_error);

  // The pass that no longer finds its window lets it go.
  EXPECT_EQ(Pass(), (std::map<std::string, std::string>{{"Documento", "editor.exe"}}));
  EXPECT_TRUE(desktop.ProcessIdFree(7));
  EXPECT_EQ(desktop.Holds(), 1);  // editor.exe's
  EXPECT_EQ(cache.KnownWindows(), 1u);
  const auto reborn = desktop.AddWindow(SimWindow("Offerta").Process(7).Program("nuovo.exe").ReusesHandle(old));
  EXPECT_EQ(Pass().at("Offerta"), "nuovo.exe");

  // Every window gone: nothing is kept, nothing held.
  desktop.RemoveWindow(reborn);
  desktop.RemoveWindow(other);
  Pass();
  EXPECT_EQ(cache.KnownWindows(), 0u);
  EXPECT_EQ(desktop.Holds(), 0);
}

TEST_F(ProgramCacheTest, AStoreAppsFrameIsJudgedByItsAppsWindow) {
  const std::string frameHost(kStoreAppFrameProgram);
  const std::string coreWindow(kStoreAppWindowClass);
  struct Case {
    const char* what;
    std::string frameProgram;
    std::optional<SimDesktop::NewWindow> child;
    const char* program;
    std::size_t reads;  // over three passes
  } cases[] = {
      {"the app's window", frameHost, SimWindow("").Class(coreWindow).Program("Calculator.exe"), "Calculator.exe", 2},
      {"the frame's program in other case", "APPLICATIONFRAMEHOST.EXE",
       SimWindow("").Class("windows.ui.core.corewindow").Program("Calculator.exe"), "Calculator.exe", 2},
      {"no app's window yet", frameHost, std::nullopt, "ApplicationFrameHost.exe", 1},
      {"the frame's own CoreWindow", frameHost, SimWindow("").Class(coreWindow), "ApplicationFrameHost.exe", 1},
      {"another class", frameHost, SimWindow("").Class("ApplicationFrameTitleBarWindow").Program("Calculator.exe"),
       "ApplicationFrameHost.exe", 1},
      {"the app cannot be read", frameHost, SimWindow("").Class(coreWindow).Process(40), kUnreadable, 2},
      {"a CoreWindow in another program's window", "editor.exe",
       SimWindow("").Class(coreWindow).Program("Calculator.exe"), "editor.exe", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimDesktop sim;
    ProgramCache programs(sim);
    const auto frame = sim.AddWindow(SimWindow("Calcolatrice").Program(c.frameProgram));
    if (c.child) sim.AddChild(frame, *c.child);
    for (int pass = 0; pass < 3; ++pass) {
      const std::string* program = programs.ProgramOf(frame);
      EXPECT_EQ(program ? *program : kUnreadable, c.program);
      programs.ForgetWindowsNotAsked();
    }
    EXPECT_EQ(sim.NameReads(), c.reads);
  }
}

TEST_F(ProgramCacheTest, AStoreAppPutsItsWindowIntoTheFrameLater) {
  const auto frame = desktop.AddWindow(SimWindow("Calcolatrice").Program(std::string(kStoreAppFrameProgram)));
  EXPECT_EQ(Pass().at("Calcolatrice"), "ApplicationFrameHost.exe");
  const auto app = desktop.AddChild(frame, SimWindow("").Class(std::string(kStoreAppWindowClass)).Program("Calculator.exe"));
  for (int pass = 0; pass < 5; ++pass) EXPECT_EQ(Pass().at("Calcolatrice"), "Calculator.exe");
  EXPECT_EQ(desktop.NameReads(), 2u);
  // Minimised, the app takes its window out of the frame, and the app's process is let go.
  desktop.RemoveWindow(app);
  EXPECT_EQ(Pass().at("Calcolatrice"), "ApplicationFrameHost.exe");
  EXPECT_EQ(desktop.Holds(), 1);
}

// The lookup of a caller that holds only lists: every question is a read, no process is
// held after it, and each text given stays valid until the windows are forgotten.
TEST(UncachedPrograms, ReadsAtEachQuestionHoldsNothingAndKeepsItsTextsUntilForgotten) {
  SimDesktop desktop;
  UncachedPrograms programs(desktop);
  const auto one = desktop.AddWindow(SimWindow("Uno").Program("uno.exe"));
  const auto two = desktop.AddWindow(SimWindow("Due").Program("due.exe"));
  const auto unreadable = desktop.AddWindow(SimWindow("Tre"));
  const std::string* first = programs.ProgramOf(one);
  const std::string* second = programs.ProgramOf(two);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(programs.ProgramOf(unreadable), nullptr);
  EXPECT_NE(programs.KnownProgramOf(one), nullptr);  // asked again, read again
  EXPECT_EQ(*first, "uno.exe");
  EXPECT_EQ(*second, "due.exe");
  EXPECT_EQ(desktop.NameReads(), 4u);
  EXPECT_EQ(desktop.Holds(), 0);
  programs.ForgetWindowsNotAsked();
  EXPECT_EQ(*programs.ProgramOf(one), "uno.exe");
}

TEST(ProgramOfRecord, TheRecordNamesTheAppAndAsksTheCacheWhenThereIsOne) {
  const FilterLists lists({ListEntries{"calcolatrice"}, {}, {}, {}});
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "with the cache" : "without");
    SimDesktop desktop;
    ProgramCache cache(desktop);
    UncachedPrograms uncached(desktop);
    const Cp1252Text ansi;
    const RuleIndex index(lists);
    const ProgramRuleIndex noProgramRules;
    SimLocalClock clock;
    CloseRecorder recorder(clock);
    TitleCollection titles;
    KillCount kills = 0;
    const auto frame = desktop.AddWindow(SimWindow("Calcolatrice").Ignores().Program(std::string(kStoreAppFrameProgram)));
    desktop.AddChild(frame, SimWindow("").Class(std::string(kStoreAppWindowClass)).Program("Calculator.exe"));
    desktop.AddWindow(SimWindow("Documento").Program("editor.exe"));
    const RuleSet rules(ansi, index, noProgramRules, cached ? static_cast<ProgramLookup&>(cache) : uncached);
    PassContext context{desktop, rules, titles, kills, &recorder};
    RunPass(context);
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].program, "Calculator.exe");
    const std::size_t reads = desktop.NameReads();
    desktop.SetTitle(frame, "calcolatrice ");  // the same window under another title: a new record
    RunPass(context);
    ASSERT_EQ(recorder.Records().size(), 2u);
    EXPECT_EQ(recorder.Records()[1].program, "Calculator.exe");
    EXPECT_EQ(desktop.NameReads(), cached ? reads : 2 * reads);
  }
}

}  // namespace
}  // namespace quellix
