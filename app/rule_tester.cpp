#include "app/rule_tester.hpp"

#include <algorithm>
#include <utility>

#include "engine/button_finder.hpp"
#include "engine/close_log.hpp"
#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"

namespace quellix {
namespace {

std::string EveryTitleQuestion(ListKind list, std::size_t shortest) {
  std::string question = list == ListKind::WordList ? kEmptyWordQuestion : kAnyTitlePatternQuestion;
  if (shortest > kShortestJudgedTitle) {
    question.pop_back();  // the full stop
    question += " con un titolo di almeno " + IntegerText(static_cast<std::int64_t>(shortest)) + " caratteri.";
  }
  return question;
}

}  // namespace

std::optional<std::size_t> MatchesEveryTitleFrom(ListKind list, std::string_view entry) {
  if (list == ListKind::WordList) return entry.empty() ? std::optional<std::size_t>(0) : std::nullopt;
  if (list != ListKind::PatternList) return std::nullopt;
  std::size_t marks = 0;
  bool star = false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '*') star = true;
    else if (entry[i] == '?') ++marks;
    else if (entry.substr(i, 2) == "[]") ++i;
    else return std::nullopt;
  }
  return star ? std::optional(marks) : std::nullopt;
}

RuleTester::RuleTester(Desktop& desktop, const RuleSet& saved, ListContents edited, ProgramLines editedPrograms)
    : desktop_(desktop), saved_(saved), addedRules_(AloneIndex({})), editedPrograms_(std::move(editedPrograms)) {
  SetEdited(std::move(edited));
}

const ProgramRuleIndex& RuleTester::EditedProgramRules() const {
  if (!programIndex_) programIndex_.emplace(editedPrograms_, saved_.Ansi());
  return *programIndex_;
}

void RuleTester::SetEditedPrograms(ProgramLines lines) {
  editedPrograms_ = std::move(lines);
  programIndex_.reset();
}

void RuleTester::ForgetWindowsGone() const {
  // Every window that a pass judges was just asked: the others are gone. In manual mode no
  // pass may come to let their processes go.
  saved_.ForgetWindowsNotAsked();
}

void RuleTester::SetEdited(ListContents edited) {
  edited_ = std::move(edited);
  index_.reset();
  // The window keeps the saved entries in their order, some taken away, and adds new ones
  // at the end: one walk through both finds the new ones.
  for (std::size_t k = 0; k < added_.size(); ++k) {
    const auto& saved = saved_.Lists().Contents()[k];
    added_[k].clear();
    std::size_t next = 0;
    for (const auto& entry : edited_[k]) {
      std::size_t at = next;
      while (at < saved.size() && saved[at] != entry) ++at;
      if (at < saved.size())
        next = at + 1;
      else
        added_[k].push_back(entry);
    }
  }
  addedRules_ = AloneIndex(added_);
}

void RuleTester::Accept(ProposedEntry&& proposed) {
  const auto k = static_cast<std::size_t>(proposed.list);
  edited_[k].push_back(proposed.entry);
  added_[k].push_back(std::move(proposed.entry));
  index_.reset();
  addedRules_ = AloneIndex(added_);
}

const RuleIndex& RuleTester::EditedRules() const {
  if (!index_) index_.emplace(FilterLists(edited_));
  return *index_;
}

std::string RuleTester::VerdictOf(std::string_view typedUtf8, std::string_view programUtf8) const {
  return VerdictText(Judge(typedUtf8, programUtf8), EditedRuleSet());
}

std::vector<RuleTester::OpenTitle> RuleTester::ReadOpenTitles() const {
  std::vector<OpenTitle> open;
  desktop_.EnumerateTopLevelWindows([&](WindowHandle window) {
    WindowTitle read = ReadWindowTitle(desktop_, saved_.Ansi(), window);
    if (read.Judged()) open.push_back({window, std::move(read.text), std::move(read.title)});
  });
  return open;
}

std::vector<JudgedWindow> RuleTester::OpenWindows() const {
  std::vector<JudgedWindow> windows;
  const RuleSet edited = EditedRuleSet();
  for (auto& open : ReadOpenTitles()) {
    const std::string* program = saved_.Programs().ProgramOf(open.window);
    // As a pass decides: a "chiudi" rule without a title condition spares hidden windows.
    const Ruling rule = edited.Decide(program, open.title, WindowShown(desktop_, open.window));
    TitleVerdict verdict{TitleVerdict::Kind::LeftAlone, rule};
    if (rule) verdict.kind = rule->Condemns() ? TitleVerdict::Kind::Condemned : TitleVerdict::Kind::Spared;
    // What the lists would close, were it not for this window's NeverList entry or "mai" rule.
    bool sparedFromClosing = false;
    if (verdict.kind == TitleVerdict::Kind::Spared) {
      if (rule->ByProgram()) {
        const Ruling byLists = EditedRules().Decide(open.title);
        sparedFromClosing = byLists && byLists->Condemns();
      } else {
        sparedFromClosing = EditedRules().CondemningRule(open.title).has_value();
      }
    }
    JudgedWindow& judged = windows.emplace_back(JudgedWindow{open.window, std::move(open.text), std::move(open.title),
                                                             program ? *program : std::string(), verdict,
                                                             sparedFromClosing, {}, ButtonState::NotAsked});
    if (rule && rule->Action() == WindowAction::Press) {
      judged.button = std::string(edited.ProgramIndex().Button(rule->entry));
      const ChildControls controls = desktop_.ReadChildControls(open.window);
      const ChildControl* found = FindNamedButton(controls, judged.button, saved_.Ansi());
      judged.buttonState = !found                                ? ButtonState::Missing
                           : found->enabled && found->visible ? ButtonState::Ready
                                                               : ButtonState::NotReady;
    }
  }
  ForgetWindowsGone();
  std::stable_partition(windows.begin(), windows.end(),
                        [](const JudgedWindow& w) { return w.verdict.kind == TitleVerdict::Kind::Condemned; });
  return windows;
}

ProposedEntry RuleTester::Propose(ListKind list, std::string entry) const {
  ProposedEntry proposed{list, entry, {}, 0};
  if (list == ListKind::NeverList) return proposed;  // it closes nothing

  ListContents alone;
  alone[static_cast<std::size_t>(list)] = {entry};
  const RuleIndex single = AloneIndex(std::move(alone));
  const DecidingRule added{list, 0};

  // The windows that this entry would close and that the lists leave alone: neither the
  // saved lists nor the entries added since decide them (close them, or spare them).
  std::vector<std::string> names;
  for (const auto& open : ReadOpenTitles()) {
    if (single.Decide(open.title) != added || saved_.Index().Decide(open.title) || addedRules_.Decide(open.title))
      continue;
    names.push_back(OneLineText(open.text, saved_.Ansi(), kLongestNamedTitle));
  }
  proposed.newlyClosed = static_cast<int>(names.size());

  if (const auto shortest = MatchesEveryTitleFrom(list, entry))
    proposed.question = EveryTitleQuestion(list, *shortest);
  else if (names.size() >= 2)
    proposed.question = "Questa voce chiuderebbe " + IntegerText(proposed.newlyClosed) + " finestre aperte: " +
                        WindowNames(names) + ".";
  if (!proposed.question.empty()) proposed.question += "\n\n" + std::string(kAddAnyway);
  return proposed;
}

ProposedProgramRule RuleTester::ProposeProgramRule(ProgramRule rule) const {
  ProposedProgramRule proposed{std::move(rule), {}, 0};
  if (proposed.rule.action == ProgramAction::Never) return proposed;  // it acts on nothing
  ProgramLines with = editedPrograms_;
  with.push_back(ProgramLineOf(proposed.rule));
  const ProgramRuleIndex withIndex(with, saved_.Ansi());
  const RuleSet edited = EditedRuleSet();
  const RuleSet withRule = saved_.With(edited.Index(), withIndex);
  // The windows that the rules as edited leave alone or spare and that the new rule acts on.
  std::vector<std::string> names;
  for (const auto& open : ReadOpenTitles()) {
    const std::string* program = saved_.Programs().ProgramOf(open.window);
    if (!program) continue;  // no rule by program speaks of it
    const WindowShown shown(desktop_, open.window);
    const Ruling after = withRule.Decide(program, open.title, shown);
    if (!after || !after->Condemns()) continue;
    const Ruling before = edited.Decide(program, open.title, shown);
    if (before && before->Condemns()) continue;
    names.push_back(OneLineText(open.text, saved_.Ansi(), kLongestNamedTitle));
  }
  ForgetWindowsGone();
  proposed.newlyClosed = static_cast<int>(names.size());
  proposed.question = EveryProgramStatement(proposed.rule);
  if (proposed.question.empty() && names.size() >= 2) proposed.question = ManyWindowsStatement(proposed.rule, names);
  if (!proposed.question.empty()) proposed.question += "\n\n" + std::string(kAddAnyway);
  return proposed;
}

int WindowsSparedByProgram(const std::vector<JudgedWindow>& windows, int line) {
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [&](const JudgedWindow& w) {
    return w.sparedFromClosing && w.verdict.rule && w.verdict.rule->origin == RuleOrigin::NeverProgram &&
           w.verdict.rule->entry == line;
  }));
}

int WindowsSpared(const std::vector<JudgedWindow>& windows, int neverEntry) {
  const DecidingRule rule{ListKind::NeverList, neverEntry};
  return static_cast<int>(std::count_if(windows.begin(), windows.end(), [&](const JudgedWindow& w) {
    return w.sparedFromClosing && w.verdict.rule == rule;
  }));
}

}  // namespace quellix
