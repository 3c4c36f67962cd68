/*
 * Checks the decision on a single window: its verdict, the normalised title returned with it, and
 * whether the window's text was read at all. Windows are added to the simulated desktop directly,
 * while DecideWindow sees it through a wrapper that notes each text read.
 */
#include "engine/window_decision.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "forwarding_desktop.hpp"

namespace quellix {
namespace {

ListContents Lists(ListEntries equal, ListEntries word, ListEntries pattern, ListEntries never) {
  return {std::move(equal), std::move(word), std::move(pattern), std::move(never)};
}

// The simulated desktop, with a note of every window whose text was read.
class TextReadLog final : public ForwardingDesktop {
 public:
  using ForwardingDesktop::ForwardingDesktop;
  std::vector<WindowHandle> reads;

  std::string WindowText(WindowHandle w) override {
    reads.push_back(w);
    return ForwardingDesktop::WindowText(w);
  }
};

TEST(DecideWindow, JudgesOneWindowAsAPassDoesAndRefusesOwnAndShellWindowsUnread) {
  SimDesktop sim;
  TextReadLog desktop(sim);
  const Cp1252Text ansi;
  // "x" fills the two lists that play no part, as no title below matches it. "Popup buono" matches
  // both the word and the never entry, which shows which list wins.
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
    // A judged window is read exactly once. A refused one must not be read even once, hence its
    // empty title.
    EXPECT_EQ(desktop.reads.size(), c.verdict == V::Refused ? 0u : 1u) << c.window.title;
  }
}

}  // namespace
}  // namespace quellix
