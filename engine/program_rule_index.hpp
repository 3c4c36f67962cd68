#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/program_file.hpp"
#include "engine/program_name_match.hpp"
#include "engine/rule_index.hpp"
#include "engine/wildcard_pattern.hpp"
#include "engine/window_text_reader.hpp"
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// What a decision may ask of the window being judged, each only when a rule needs it:
// whether it is shown (a "chiudi" or "riduci" rule without a condition leaves a program's
// hidden windows alone) and the text inside it (a condition "Con il testo"), the latter
// through the rule set's reader, which RuleSet::Decide hands it.
class WindowFacts {
 public:
  WindowFacts() = default;  // a title typed by the user: judged as a shown window's, without a text
  WindowFacts(Desktop& desktop, WindowHandle window) : desktop_(&desktop), window_(window), isWindow_(true) {}
  // A window whose visibility was read before (a snapshot of the open windows): the
  // desktop is not asked.
  static WindowFacts Known(WindowHandle window, bool shown) {
    WindowFacts known;
    known.window_ = window;
    known.isWindow_ = true;
    known.shown_ = shown;
    return known;
  }
  // The same window, its text asked of texts (null: not known).
  WindowFacts ReadingTextsBy(WindowTextLookup* texts) const {
    WindowFacts judged = *this;
    judged.texts_ = texts;
    return judged;
  }
  bool Ask() const {
    if (shown_) return *shown_;
    return !desktop_ || desktop_->IsWindowVisible(window_);
  }
  // The window's text while it shows title; null when there is no window, no reader, or
  // the window did not answer in time.
  const std::string* Text(std::string_view title) const {
    return isWindow_ && texts_ ? texts_->TextOf(window_, title) : nullptr;
  }

 private:
  Desktop* desktop_ = nullptr;
  WindowHandle window_;
  bool isWindow_ = false;
  std::optional<bool> shown_;  // known beforehand: not asked
  WindowTextLookup* texts_ = nullptr;
};
// The name that the pass knew it by.
using WindowShown = WindowFacts;

// The rules by program in use, arranged for a pass: the programs without wildcards in a
// table by their name in upper case, the others tried in file order. What the rules say of
// one program's name is worked out the first time the name is met and kept, so a pass over
// many windows of few programs asks the table once per program. One thread asks at a time.
class ProgramRuleIndex {
 public:
  ProgramRuleIndex() = default;  // no rule in use
  // The rules of the lines in use; a title condition's text is taken into the code page and
  // lower-cased, as a pass takes a title.
  ProgramRuleIndex(const ProgramLines& lines, const AnsiText& ansi);
  ProgramRuleIndex(ProgramRuleIndex&&) noexcept = default;
  ProgramRuleIndex& operator=(ProgramRuleIndex&&) noexcept = default;
  ProgramRuleIndex(const ProgramRuleIndex&) = delete;
  ProgramRuleIndex& operator=(const ProgramRuleIndex&) = delete;

  // Whether any rule is in use; when none is, no window's program needs to be read.
  bool InUse() const { return !rules_.empty(); }

  // The decision about a judged window's normalised title beside the lists:
  //  1. the first "mai" rule of its program, in file order, without a condition or whose
  //     condition holds, spares it;
  //  2. else a NeverList entry spares it;
  //  3. else the first "chiudi", "premi" or "riduci" rule of its program, in file order,
  //     whose condition holds, or that has none and the window is shown, acts on it (a
  //     "premi" never for a program of kShellPrograms);
  //  4. else the lists decide.
  // A null program (it cannot be read) is judged by the lists alone. The window's text is
  // asked only when a rule "Con il testo" of its program could decide; unknown, such a
  // condition does not hold.
  Ruling Decide(const RuleIndex& lists, const std::string* program, std::string_view title,
                const WindowFacts& window = {}) const;

  // The rule on a line in use, as the record and the log name it (ShownProgramRule).
  std::string_view ShownRule(int line) const;
  // The button that a "premi" line in use presses, as the file writes it (UTF-8); empty for
  // any other line.
  std::string_view Button(int line) const;

  // The names whose verdicts are kept at most, and the titles kept for them; beyond
  // either, everything is worked out anew.
  static constexpr std::size_t kKeptPrograms = 4096;
  static constexpr std::size_t kKeptTitles = 16384;
  // A program with this many title conditions keeps, for each title met, which one it
  // meets first: a pass asks about the same titles again and again.
  static constexpr std::size_t kConditionsWorthKeeping = 3;

 private:
  class Condition {
   public:
    Condition(ListKind list, std::string text, bool onWindowText);
    bool OnWindowText() const { return onWindowText_; }
    // Against the title, or, for OnWindowText, the window's text.
    bool Matches(std::string_view title) const;

   private:
    ListKind list_;
    bool onWindowText_;
    std::string text_;  // in the code page, lower case
    std::optional<WildcardPattern> pattern_;
  };
  struct Rule {
    int line;
    ProgramAction action;
    ProgramNamePattern program;
    std::optional<Condition> condition;
    std::string shown;
    std::string button;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // What the rules say of one program (by their numbers in rules_): its "mai" rules in
  // file order up to the first without a condition, and, when there is none such, its
  // acting rules ("chiudi", "premi", "riduci") in file order.
  struct ForProgram {
    std::vector<std::uint32_t> never;
    std::vector<std::uint32_t> close;  // the acting rules
    std::size_t firstBare = 0;   // the place in close of the first rule without a condition
    std::size_t conditions = 0;  // how many in close have one on the title
    bool textInClose = false;    // whether one in close has one on the window's text
    // By title: the place in close of the first title condition that it meets, or close.size().
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> firstMet;
  };
  ForProgram& RulesFor(const std::string& program) const;
  ForProgram WorkOut(const std::string& program) const;
  std::size_t FirstConditionMet(const ForProgram& forProgram, std::string_view title) const;
  DecidingRule Acting(std::uint32_t number) const;
  const Rule* RuleOn(int line) const;

  std::vector<Rule> rules_;  // in file order
  std::unordered_map<std::string, std::vector<std::uint32_t>> exact_;  // by folded name
  std::vector<std::uint32_t> wildcards_;
  mutable std::unordered_map<std::string, ForProgram> known_;  // by the name as given
  mutable std::size_t keptTitles_ = 0;                           // in all of known_
};

// The text of the rule that decided, as the record keeps it: a list entry as the list file
// holds it (ANSI), a rule by program as ShownProgramRule gives it (UTF-8).
std::string_view DecidingRuleText(const DecidingRule& rule, const FilterLists& lists,
                                  const ProgramRuleIndex& programRules);

}  // namespace quellix
