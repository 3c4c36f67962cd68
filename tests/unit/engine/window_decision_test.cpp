#include "engine/window_decision.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

ListContents Lists(ListEntries equal, ListEntries word, ListEntries pattern, ListEntries never) {
  return {std::move(equal), std::move(word), std::move(pattern), std::move(never)};
}

// The simulated desktop, with a note of every window whose text was read.
class TextReadLog final : public Desktop {
 public:
  explicit TextReadLog(SimDesktop& d) : d_(d) {}
  std::vector<WindowHandle> reads;

  void EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) override {
    d_.EnumerateTopLevelWindows(visit);
  }
  std::string WindowText(WindowHandle w) override {
    reads.push_back(w);
    return d_.WindowText(w);
  }
  bool WindowExists(WindowHandle w) override { return d_.WindowExists(w); }
  bool IsWindowVisible(WindowHandle w) override { return d_.IsWindowVisible(w); }
  CloseOutcome PostCloseRequest(WindowHandle w) override { return d_.PostCloseRequest(w); }
  std::uint32_t WindowProcessId(WindowHandle w) override { return d_.WindowProcessId(w); }
  std::optional<ProcessProgram> ReadProcessProgram(std::uint32_t p) override { return d_.ReadProcessProgram(p); }
  WindowHandle ChildWindowOfClass(WindowHandle w, std::string_view c) override { return d_.ChildWindowOfClass(w, c); }
  bool IsOwnWindow(WindowHandle w) override { return d_.IsOwnWindow(w); }
  bool IsShellWindow(WindowHandle w) override { return d_.IsShellWindow(w); }
  WindowHandle WindowFromPoint(PixelPoint p) override { return d_.WindowFromPoint(p); }
  PixelPoint CursorPosition() override { return d_.CursorPosition(); }
  void SetTopMost(WindowHandle w, bool on) override { d_.SetTopMost(w, on); }
  void BeginSystemMove(WindowHandle w) override { d_.BeginSystemMove(w); }
  bool ShellOpen(WindowHandle o, std::string_view t, std::string_view f, ShowMode s) override {
    return d_.ShellOpen(o, t, f, s);
  }
  ChildControls ReadChildControls(WindowHandle w) override { return d_.ReadChildControls(w); }
  ControlState FindChildControl(WindowHandle w, int id) override { return d_.FindChildControl(w, id); }
  CloseOutcome PostButtonPress(WindowHandle w, WindowHandle b) override { return d_.PostButtonPress(w, b); }
  CloseOutcome PostSystemClose(WindowHandle w) override { return d_.PostSystemClose(w); }
  CloseOutcome PostMinimize(WindowHandle w) override { return d_.PostMinimize(w); }
  CloseOutcome PostCancel(WindowHandle w) override { return d_.PostCancel(w); }
  bool WindowAnswers(WindowHandle w) override { return d_.WindowAnswers(w); }
  bool IsDialog(WindowHandle w) override { return d_.IsDialog(w); }
  std::int64_t Milliseconds() override { return d_.Milliseconds(); }

 private:
  SimDesktop& d_;
};

TEST(DecideWindow, JudgesOneWindowAsAPassDoesAndRefusesOwnAndShellWindowsUnread) {
  SimDesktop sim;
  TextReadLog desktop(sim);
  const Cp1252Text ansi;
  const ListsOnly rules(desktop, ansi, FilterLists(Lists({"x"}, {"popup"}, {"x"}, {"popup buono"})));
  using V = WindowDecision::Verdict;
  struct Case {
    SimDesktop::NewWindow window;
    V verdict;
    const char* title;
  } cases[] = {
      {{"  Popup di PROVA "}, V::Condemned, "popup di prova"},
      {{"Popup buono"}, V::Spared, "popup buono"},  // NeverList first
      {{"Documento"}, V::Spared, "documento"},
      {{" p "}, V::Untitled, "p"},
      {SimWindow("Popup di Quellix").Own(), V::Refused, ""},
      {SimWindow("Popup shell").Shell(), V::Refused, ""},
  };
  for (const auto& c : cases) {
    desktop.reads.clear();
    const auto w = sim.AddWindow(c.window);
    const auto d = DecideWindow(desktop, rules, w);
    EXPECT_EQ(d.verdict, c.verdict) << c.window.title;
    EXPECT_EQ(d.title, c.title) << c.window.title;
    EXPECT_EQ(desktop.reads.size(), c.verdict == V::Refused ? 0u : 1u) << c.window.title;
  }
}

}  // namespace
}  // namespace quellix
