#pragma once
#include <string>
#include <string_view>

#include "engine/filter_lists.hpp"
#include "engine/program_cache.hpp"
#include "engine/program_lookup.hpp"
#include "engine/program_rule_index.hpp"
#include "engine/rule_index.hpp"
#include "engine/window_text_reader.hpp"
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// What every judge decides by, the pass, a window's event, the young-window watch and the
// page "Prova" alike: the lists made ready, the rules by program (none in use: an empty
// index), each window's program and the text inside it as the judges ask them, and the
// code page that titles are taken in. A judge takes this one object; an input that a new rule file or a new
// condition needs joins it here, not every call site.
//
// It refers to what others own and keep for as long as it is used (the rule book its
// indexes, the program its lookups), and is copied as a handle is. The program lookup is
// asked only while a rule by program is in use, when a record names a window's program,
// and when the page "Prova" shows the open windows with their programs; the text lookup
// only for a window that a rule "Con il testo" of its program could decide.
class RuleSet {
 public:
  // texts: null for a caller whose windows are never judged by their text (a rule
  // "Con il testo" then never holds).
  RuleSet(const AnsiText& ansi, const RuleIndex& lists, const ProgramRuleIndex& programRules, ProgramLookup& programs,
          WindowTextLookup* texts = nullptr)
      : ansi_(&ansi), lists_(&lists), programRules_(&programRules), programs_(&programs), texts_(texts) {}

  // The same code page and lookups beside other rules (the rules as a window edits them).
  RuleSet With(const RuleIndex& lists, const ProgramRuleIndex& programRules) const {
    return {*ansi_, lists, programRules, *programs_, texts_};
  }

  const AnsiText& Ansi() const { return *ansi_; }
  const RuleIndex& Index() const { return *lists_; }
  const FilterLists& Lists() const { return lists_->Lists(); }
  const ProgramRuleIndex& ProgramIndex() const { return *programRules_; }
  // A service, not a rule: asking it changes what it keeps, not what the rules say.
  ProgramLookup& Programs() const { return *programs_; }
  // The same for the texts inside the windows; null when there is none.
  WindowTextLookup* Texts() const { return texts_; }
  // After a walk: both lookups forget the windows not asked since the walk before.
  void ForgetWindowsNotAsked() const {
    programs_->ForgetWindowsNotAsked();
    if (texts_) texts_->ForgetWindowsNotAsked();
  }

  // Whether a window's program takes part in a decision; while it does not, no judge asks
  // for one.
  bool ByProgram() const { return programRules_->InUse(); }

  // The one decision about a judged window's normalised title: by the lists alone while no
  // rule by program is in use, else as ProgramRuleIndex::Decide gives it for program (null:
  // one that cannot be read), the window's text read through this set's reader. The
  // ruling's Action() says what is done to the window.
  Ruling Decide(const std::string* program, std::string_view title, const WindowFacts& window = {}) const {
    if (!ByProgram()) return lists_->Decide(title);
    return programRules_->Decide(*lists_, program, title, window.ReadingTextsBy(texts_));
  }

  // The text of the rule that decided, as the record keeps it (DecidingRuleText).
  std::string_view RuleText(const DecidingRule& rule) const {
    return DecidingRuleText(rule, lists_->Lists(), *programRules_);
  }

 private:
  const AnsiText* ansi_;
  const RuleIndex* lists_;
  const ProgramRuleIndex* programRules_;
  ProgramLookup* programs_;
  WindowTextLookup* texts_;
};

namespace rule_set_detail {
// What a rule set of lists alone refers to, made before the rule set that refers to it.
struct ListsOnlyParts {
  ListsOnlyParts(Desktop& desktop, const AnsiText& ansi, const FilterLists& lists)
      : index(lists), programs(desktop), texts(desktop, ansi) {}
  RuleIndex index;
  ProgramRuleIndex noProgramRules;
  UncachedPrograms programs;
  UncachedWindowTexts texts;
};
}  // namespace rule_set_detail

// The rule set of a caller that holds lists and nothing else (a probe, a test, a
// benchmark): their index, no rule by program, and each window's program (and text, for
// rules by program tried beside these lists) read anew when asked.
class ListsOnly : private rule_set_detail::ListsOnlyParts, public RuleSet {
 public:
  ListsOnly(Desktop& desktop, const AnsiText& ansi, const FilterLists& lists)
      : ListsOnlyParts(desktop, ansi, lists), RuleSet(ansi, index, noProgramRules, programs, &texts) {}
  ListsOnly(const ListsOnly&) = delete;
  ListsOnly& operator=(const ListsOnly&) = delete;
};

}  // namespace quellix
