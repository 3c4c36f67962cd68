#include "engine/program_rule_index.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quellix {

ProgramRuleIndex::Condition::Condition(ListKind list, std::string text, bool onWindowText)
    : list_(list), onWindowText_(onWindowText), text_(std::move(text)) {
  if (list_ == ListKind::PatternList) pattern_.emplace(text_);
}

// As the lists match their entries (PlainScan): "Uguale a" and "Simile a" also with the
// browser's endings, "Con la parola" (and "Con il testo", in the window's text) anywhere.
bool ProgramRuleIndex::Condition::Matches(std::string_view title) const {
  switch (list_) {
    case ListKind::EqualList: {
      // Most titles are turned away by their length alone.
      const std::size_t n = text_.size();
      if (title.size() != n && title.size() != n + OfflineSuffix.size() && title.size() != n + BrowserSuffix.size())
        return false;
      if (!title.starts_with(text_)) return false;
      const auto rest = title.substr(n);
      return rest.empty() || rest == OfflineSuffix || rest == BrowserSuffix;
    }
    case ListKind::WordList: return title.find(text_) != std::string_view::npos;
    case ListKind::PatternList:
      if (pattern_->Matches(title)) return true;
      return !pattern_->EndsWithStar() && (pattern_->Matches(title, OfflineSuffix) || pattern_->Matches(title, BrowserSuffix));
    case ListKind::NeverList: break;
  }
  return false;
}

ProgramRuleIndex::ProgramRuleIndex(const ProgramLines& lines, const AnsiText& ansi) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].InUse()) continue;
    const ProgramRule& rule = *lines[i].rule;
    std::optional<Condition> condition;
    if (rule.condition)
      condition.emplace(rule.condition->list, ansi.Lower(ansi.FromUtf8(rule.condition->text)),
                        rule.condition->OnWindowText());
    rules_.push_back({static_cast<int>(i), rule.action, ProgramNamePattern(rule.program), std::move(condition),
                      ShownProgramRule(rule), rule.button});
    const auto number = static_cast<std::uint32_t>(rules_.size() - 1);
    const ProgramNamePattern& program = rules_.back().program;
    if (program.HasWildcard()) {
      wildcards_.push_back(number);
      continue;
    }
    exact_[program.Folded()].push_back(number);
    if (!program.HasDot()) exact_[program.Folded() + std::string(kFoldedExeSuffix)].push_back(number);
  }
}

ProgramRuleIndex::ForProgram ProgramRuleIndex::WorkOut(const std::string& program) const {
  const std::string name = FoldedProgramName(program);
  std::vector<std::uint32_t> wildcards;
  for (const auto number : wildcards_)
    if (rules_[number].program.MatchesFolded(name)) wildcards.push_back(number);
  // Both in file order: merged, they are in file order too.
  std::vector<std::uint32_t> matching;
  const auto found = exact_.find(name);
  if (found == exact_.end()) {
    matching = std::move(wildcards);
  } else {
    const auto& exact = found->second;
    matching.reserve(wildcards.size() + exact.size());
    std::merge(wildcards.begin(), wildcards.end(), exact.begin(), exact.end(), std::back_inserter(matching));
  }
  // No rule presses a button in a window of the system's programs, whatever its condition.
  const bool shell = IsShellProgramFolded(name);
  ForProgram verdict;
  for (const auto number : matching) {
    const Rule& rule = rules_[number];
    if (rule.action == ProgramAction::Never) {
      verdict.never.push_back(number);
      if (rule.condition) continue;
      verdict.close.clear();  // the program's windows are all spared
      return verdict;
    }
    if (rule.action == ProgramAction::Press && shell) continue;
    verdict.close.push_back(number);
  }
  verdict.firstBare = verdict.close.size();
  for (std::size_t at = 0; at < verdict.close.size(); ++at) {
    const auto& condition = rules_[verdict.close[at]].condition;
    if (!condition)
      verdict.firstBare = std::min(verdict.firstBare, at);
    else if (condition->OnWindowText())
      verdict.textInClose = true;
    else
      ++verdict.conditions;
  }
  return verdict;
}

ProgramRuleIndex::ForProgram& ProgramRuleIndex::RulesFor(const std::string& program) const {
  if (known_.size() >= kKeptPrograms || keptTitles_ >= kKeptTitles) {
    known_.clear();
    keptTitles_ = 0;
  }
  if (const auto found = known_.find(program); found != known_.end()) return found->second;
  return known_.emplace(program, WorkOut(program)).first->second;
}

std::size_t ProgramRuleIndex::FirstConditionMet(const ForProgram& forProgram, std::string_view title) const {
  for (std::size_t at = 0; at < forProgram.close.size(); ++at) {
    const auto& condition = rules_[forProgram.close[at]].condition;
    if (condition && !condition->OnWindowText() && condition->Matches(title)) return at;
  }
  return forProgram.close.size();
}

DecidingRule ProgramRuleIndex::Acting(std::uint32_t number) const {
  const Rule& rule = rules_[number];
  RuleOrigin origin = RuleOrigin::CloseProgram;
  if (rule.action == ProgramAction::Press) origin = RuleOrigin::PressProgram;
  if (rule.action == ProgramAction::Minimize) origin = RuleOrigin::MinimizeProgram;
  return {ListKind::EqualList, rule.line, origin};
}

Ruling ProgramRuleIndex::Decide(const RuleIndex& lists, const std::string* program, std::string_view title,
                                const WindowFacts& window) const {
  ForProgram* forProgram = program ? &RulesFor(*program) : nullptr;
  const auto sparing = [&](std::uint32_t number) {
    return DecidingRule{ListKind::EqualList, rules_[number].line, RuleOrigin::NeverProgram};
  };
  // The window's text, read the first time a condition on it could decide.
  const std::string* text = nullptr;
  bool textAsked = false;
  const auto holds = [&](const Condition& condition) {
    if (!condition.OnWindowText()) return condition.Matches(title);
    if (!textAsked) {
      text = window.Text(title);
      textAsked = true;
    }
    return text && condition.Matches(*text);
  };
  if (forProgram)
    for (const auto number : forProgram->never)
      if (const auto& condition = rules_[number].condition; !condition || holds(*condition)) return sparing(number);
  const Ruling byLists = lists.Decide(title);
  if (!forProgram || (byLists && byLists->Action() == WindowAction::None)) return byLists;
  if (const auto& close = forProgram->close; !close.empty()) {
    // The rules without a condition all ask the same: whether the window is shown. Before
    // the first of them only conditions can decide; after it, once the window is known to
    // be hidden, only conditions again.
    std::size_t met = close.size();
    if (forProgram->conditions >= kConditionsWorthKeeping) {
      auto found = forProgram->firstMet.find(title);
      if (found == forProgram->firstMet.end()) {
        found = forProgram->firstMet.emplace(std::string(title), FirstConditionMet(*forProgram, title)).first;
        ++keptTitles_;
      }
      met = found->second;
    } else if (forProgram->conditions > 0) {
      met = FirstConditionMet(*forProgram, title);
    }
    if (forProgram->firstBare < met && window.Ask()) met = forProgram->firstBare;
    // A condition on the window's text before that rule in file order decides first.
    if (forProgram->textInClose)
      for (std::size_t at = 0; at < met; ++at)
        if (const auto& condition = rules_[close[at]].condition;
            condition && condition->OnWindowText() && holds(*condition)) {
          met = at;
          break;
        }
    if (met < close.size()) return Acting(close[met]);
  }
  return byLists;
}

std::string_view ProgramRuleIndex::Button(int line) const {
  const Rule* rule = RuleOn(line);
  return rule ? std::string_view(rule->button) : std::string_view();
}

const ProgramRuleIndex::Rule* ProgramRuleIndex::RuleOn(int line) const {
  const auto found = std::lower_bound(rules_.begin(), rules_.end(), line,
                                      [](const Rule& rule, int at) { return rule.line < at; });
  return found == rules_.end() || found->line != line ? nullptr : &*found;
}

std::string_view ProgramRuleIndex::ShownRule(int line) const {
  const Rule* rule = RuleOn(line);
  return rule ? std::string_view(rule->shown) : std::string_view();
}

std::string_view DecidingRuleText(const DecidingRule& rule, const FilterLists& lists,
                                  const ProgramRuleIndex& programRules) {
  if (!rule.ByProgram()) return lists.Entry(rule);
  return programRules.ShownRule(rule.entry);
}

}  // namespace quellix
