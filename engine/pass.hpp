#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/close_record.hpp"
#include "engine/filter_lists.hpp"
#include "engine/program_lookup.hpp"
#include "engine/program_rule_index.hpp"
#include "engine/rule_index.hpp"
#include "engine/wildcard_pattern.hpp"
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

// Close requests made since the panel was created, whatever became of them. 64 bits never
// overflow in a run, whatever automatic mode meets.
using KillCount = std::int64_t;

// What a pass needs from its surroundings.
class PassContext {
  std::unique_ptr<const RuleIndex> ownRules_;  // before rules, which may refer to it

 public:
  // The rules as the engine keeps them, built when the lists changed.
  PassContext(Desktop& desktop, const AnsiText& ansi, const RuleIndex& rules, TitleCollection& titles,
              KillCount& killCount)
      : desktop(desktop), ansi(ansi), rules(rules), titles(titles), killCount(killCount) {}
  // For a caller that holds lists and no index: the context builds one for its passes.
  PassContext(Desktop& desktop, const AnsiText& ansi, const FilterLists& lists, TitleCollection& titles,
              KillCount& killCount)
      : ownRules_(std::make_unique<const RuleIndex>(lists)),
        desktop(desktop), ansi(ansi), rules(*ownRules_), titles(titles), killCount(killCount) {}

  Desktop& desktop;
  const AnsiText& ansi;
  const RuleIndex& rules;
  TitleCollection& titles;
  KillCount& killCount;
  // Told of every close request, when set.
  CloseRecorder* recorder = nullptr;
  // The rules by program; while none is in use, no window's program is asked for.
  const ProgramRuleIndex* programRules = nullptr;
  // The windows' programs, when they are kept from pass to pass; told after the walk to
  // forget the windows that are gone.
  ProgramLookup* programs = nullptr;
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
// With a recorder, the request is recorded for reason, with the window's program from
// programs when given.
std::optional<CloseOutcome> RequestClose(Desktop& desktop, WindowHandle window, KillCount& killCount,
                                         CloseRecorder* recorder = nullptr, const CloseReason& reason = {},
                                         ProgramLookup* programs = nullptr);

// One find-and-close pass; gives the number of close requests it made (each counted in
// context.killCount).
std::size_t RunPass(PassContext& context);

// "Chiuse <n> finestre moleste."
std::string StatusText(KillCount killCount);

}  // namespace quellix
