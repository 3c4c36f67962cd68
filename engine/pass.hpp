#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/close_record.hpp"
#include "engine/filter_lists.hpp"
#include "engine/program_lookup.hpp"
#include "engine/rule_set.hpp"
#include "engine/wildcard_pattern.hpp"
#include "engine/window_requests.hpp"
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// One collected title with the window that it was read from, so that a condemned title's
// close request goes to that very window.
struct CollectedTitle {
  WindowHandle window;
  std::string title;  // normalised: spaces trimmed at both ends, lower case
  std::string text;   // as read, for the record of a close request
};
using TitleCollection = std::vector<CollectedTitle>;

// What a pass needs from its surroundings: the desktop it walks, the rules it judges by,
// the room for its titles, the count of its requests and, when given, the record that is
// told of each request and what was asked of each window before. Without the latter the
// pass stands alone: every window it condemns gets the close request, and each record's
// line is written when the pass ends.
struct PassContext {
  Desktop& desktop;
  const RuleSet& rules;
  TitleCollection& titles;
  KillCount& killCount;
  CloseRecorder* recorder = nullptr;
  WindowRequests* requests = nullptr;
};

// Every top-level window's normalised title that holds two characters or more, with its
// handle, in the platform's order, in place of what titles held.
void CollectTitles(Desktop& desktop, const AnsiText& ansi, TitleCollection& titles);

// The plain rule that RuleIndex keeps to: a normalised title is tried against NeverList,
// EqualList, WordList and PatternList in this order, entry by entry in index order, and the
// first entry that decides gives the ruling. The patterns are read once, at construction.
class PlainScan {
 public:
  explicit PlainScan(const FilterLists& lists);
  Ruling Decide(std::string_view title) const;
  bool Condemns(std::string_view title) const {
    const Ruling rule = Decide(title);
    return rule && rule->Condemns();
  }

 private:
  const FilterLists& lists_;
  std::vector<WildcardPattern> patterns_;
};

// PlainScan for a single title. A pass asks the rule index instead.
bool IsCondemned(const FilterLists& lists, std::string_view title);

// Asks window to close and counts the request, whatever its outcome, unless the window is
// the null handle, one of the program's own or one of the shell's: then nothing is asked.
// With a recorder, the request is recorded for reason, answered answer, with the window's
// program as programs tells it.
std::optional<CloseOutcome> RequestClose(Desktop& desktop, ProgramLookup& programs, WindowHandle window,
                                         KillCount& killCount, CloseRecorder* recorder = nullptr,
                                         const CloseReason& reason = {}, Answer answer = Answer::Asked);

// One pass: every window judged, and what its rule asks carried out (WindowRequests);
// gives the number of windows for which something was sent or recorded (the close requests
// and presses counted in context.killCount).
std::size_t RunPass(PassContext& context);

// The button that a press rule names (UTF-8); empty for any other rule.
std::string_view ButtonOf(const RuleSet& rules, const DecidingRule& rule);

// "Chiuse <n> finestre moleste."
std::string StatusText(KillCount killCount);

}  // namespace quellix
