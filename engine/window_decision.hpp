#pragma once
#include <string>

#include "engine/filter_lists.hpp"
#include "engine/rule_set.hpp"
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// Only titles of this many characters or more take part in a decision.
inline constexpr std::size_t kShortestJudgedTitle = 2;

// A window's text as a pass takes it: the spaces at both ends removed, lower-cased.
std::string NormalisedTitle(const AnsiText& ansi, std::string_view text);
// The same into title, whose room is used again.
void NormaliseTitleInto(const AnsiText& ansi, std::string_view text, std::string& title);

// A window's title for judging that one window. The program's own windows and the shell's
// are refused before their text is read: reading one of the program's own windows waits
// on its thread when that thread is busy, and neither is ever closed. (A pass reads every
// window first and refuses in RequestClose: its own windows belong to the thread that runs it.)
struct WindowTitle {
  bool refused = false;
  std::string title;  // normalised: spaces trimmed at both ends, lower case
  std::string text;   // as read
  bool Judged() const { return !refused && title.size() >= kShortestJudgedTitle; }
};
WindowTitle ReadWindowTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window);

// One window's decision, the same for a pass, an event and a watch: its title read as a
// pass reads it, then the rules by program and the lists in their order (RuleSet::Decide).
// A condemned window is one to act on: rule->Action() says whether it is closed
// (RequestClose), pressed in or minimised.
struct WindowDecision {
  enum class Verdict { Refused, Untitled, Spared, Condemned } verdict;
  std::string title;  // normalised
  std::string text;   // as read
  Ruling rule;        // the rule that spared or condemned it; nothing for the other verdicts
};
// The window's program is asked for only while a rule by program is in use.
WindowDecision DecideWindow(Desktop& desktop, const RuleSet& rules, WindowHandle window);

}  // namespace quellix
