#include "app/rule_preview.hpp"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

#include "app/rule_trial.hpp"
#include "engine/button_finder.hpp"
#include "engine/close_log.hpp"
#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"
#include "engine/window_text_reader.hpp"

namespace quellix {
namespace {

// Each window's program as the snapshot read it: the rule sets judged beside it need a
// lookup, and this one never asks the desktop.
class SnapshotPrograms final : public ProgramLookup {
 public:
  const std::string* ProgramOf(WindowHandle window) override {
    const auto found = programs_.find(window);
    return found == programs_.end() ? nullptr : &found->second;
  }
  void Add(WindowHandle window, std::string program) { programs_.emplace(window, std::move(program)); }

 private:
  std::unordered_map<WindowHandle, std::string> programs_;
};

// The text inside the one window being judged, set before each decision: a decision asks
// only about the window that it judges.
class JudgedWindowText final : public WindowTextLookup {
 public:
  const std::string* text = nullptr;  // null: the window did not answer when read
  const std::string* TextOf(WindowHandle, std::string_view) override { return text; }
};

std::string WindowCount(int count) {
  return IntegerText(count) + (count == 1 ? " finestra" : " finestre");
}

}  // namespace

struct RulePreview::Snapshot {
  struct Window {
    WindowHandle handle;
    std::string title;  // normalised
    std::string name;   // as a message names it (UTF-8)
    bool shown = false;
    std::optional<std::string> program;
    std::optional<std::string> text;  // the text inside it; none when it did not answer
    ChildControls controls;           // as read, for the button of a "premi" rule
    bool actedOnBefore = false;       // by the other lines and the lists
  };
  std::vector<Window> windows;  // those that a pass judges, in the platform's order
  SnapshotPrograms programs;
  mutable JudgedWindowText texts;
  RuleIndex noLists = AloneIndex({});
  // The lines with a place for the rule, which each preview fills.
  mutable ProgramLines with;
  std::size_t ruleAt = 0;
};

RulePreview::RulePreview(Desktop& desktop, const RuleSet& rules, ProgramLines lines, std::optional<std::size_t> replacing)
    : desktop_(desktop), rules_(rules), lines_(std::move(lines)), replacing_(replacing) {
  if (replacing_ && *replacing_ >= lines_.size()) replacing_.reset();
  Refresh();
}

RulePreview::~RulePreview() = default;

void RulePreview::Refresh() {
  auto snapshot = std::make_unique<Snapshot>();
  const AnsiText& ansi = rules_.Ansi();
  snapshot->with = lines_;
  snapshot->ruleAt = replacing_ ? *replacing_ : lines_.size();
  if (replacing_) snapshot->with[*replacing_] = ProgramLine{};  // a comment: it decides nothing
  const ProgramRuleIndex others(snapshot->with, ansi);
  const RuleSet before(ansi, rules_.Index(), others, snapshot->programs, &snapshot->texts);
  if (!replacing_) snapshot->with.emplace_back();

  desktop_.EnumerateTopLevelWindows([&](WindowHandle handle) {
    WindowTitle read = ReadWindowTitle(desktop_, ansi, handle);
    if (!read.Judged()) return;
    Snapshot::Window& window = snapshot->windows.emplace_back();
    window.handle = handle;
    window.name = OneLineText(read.text, ansi, kLongestNamedTitle);
    window.title = std::move(read.title);
    window.shown = desktop_.IsWindowVisible(handle);
    const std::string* program = rules_.Programs().ProgramOf(handle);
    if (!program) return;  // no rule by program speaks of it
    window.program = *program;
    snapshot->programs.Add(handle, *program);
    // Read now, once for the snapshot, so that no keystroke waits on a window's program.
    window.controls = desktop_.ReadChildControls(handle);
    if (!window.controls.timedOut) window.text = WindowTextOf(window.controls, ansi);
    snapshot->texts.text = window.text ? &*window.text : nullptr;
    const Ruling ruling = before.Decide(&*window.program, window.title, WindowFacts::Known(handle, window.shown));
    window.actedOnBefore = ruling && ruling->Condemns();
  });
  // Every window that a pass judges was just asked its program: the others are gone. The
  // passes' texts were not asked, and stay as the passes keep them.
  rules_.Programs().ForgetWindowsNotAsked();
  snapshot_ = std::move(snapshot);
}

std::size_t RulePreview::OpenWindowCount() const { return snapshot_->windows.size(); }

RulePreviewText RulePreview::Preview(const ProgramRule& rule) const {
  RulePreviewText out;
  if (TrimSpaces(rule.program).empty()) {
    out.line = "Scrivi il nome del programma";
    return out;
  }
  Snapshot& snap = *snapshot_;
  const AnsiText& ansi = rules_.Ansi();
  const ProgramLine line = ProgramLineOf(rule);

  // The rule by itself, also when its line would not be used: which windows it speaks of.
  ProgramLines aloneLines;
  if (line.rule) aloneLines.push_back({line.text, line.rule, ProgramLineFault::None});
  const ProgramRuleIndex alone(aloneLines, ansi);
  snap.with[snap.ruleAt] = line;
  const ProgramRuleIndex withRule(snap.with, ansi);
  const RuleSet aloneSet(ansi, snap.noLists, alone, snap.programs, &snap.texts);
  const RuleSet full(ansi, rules_.Index(), withRule, snap.programs, &snap.texts);
  const int ruleLine = static_cast<int>(snap.ruleAt);

  std::vector<std::string> actedNames, newlyActed;
  int earlierLine = INT_MAX, neverLine = INT_MAX;
  int byEarlierLine = 0, byNeverLine = 0, byNeverList = 0;
  for (const auto& window : snap.windows) {
    if (!window.program || !line.rule) continue;
    snap.texts.text = window.text ? &*window.text : nullptr;
    const WindowFacts facts = WindowFacts::Known(window.handle, window.shown);
    if (!aloneSet.Decide(&*window.program, window.title, facts)) continue;
    ++out.concerned;
    const Ruling ruling = full.Decide(&*window.program, window.title, facts);
    if (!ruling) continue;
    if (ruling->ByProgram() && ruling->entry == ruleLine) {
      ++out.acted;
      actedNames.push_back(window.name);
      if (ruling->Action() == WindowAction::Press && !FindNamedButton(window.controls, rule.button, ansi))
        ++out.withoutButton;
      if (ruling->Condemns() && !window.actedOnBefore) newlyActed.push_back(window.name);
    } else if (!ruling->ByProgram()) {
      if (ruling->list == ListKind::NeverList) ++byNeverList;
    } else if (ruling->origin == RuleOrigin::NeverProgram && rule.action != ProgramAction::Never) {
      ++byNeverLine;
      neverLine = std::min(neverLine, ruling->entry);
    } else {
      ++byEarlierLine;
      earlierLine = std::min(earlierLine, ruling->entry);
    }
  }

  out.line = "Ora ";
  if (out.acted == 0)
    out.line += "non " + ProposedAction(rule) + " nessuna finestra aperta";
  else
    out.line += ProposedAction(rule) + " " + WindowCount(out.acted) + ": " + WindowNames(actedNames);
  if (out.withoutButton > 0)
    out.line += ". Il pulsante «" + rule.button + "» manca in " + IntegerText(out.withoutButton);
  if (byEarlierLine > 0) out.line += ". La riga " + IntegerText(earlierLine + 1) + " decide prima di questa";
  if (byNeverLine > 0)
    out.line += ". La riga " + IntegerText(neverLine + 1) + " ne protegge " + IntegerText(byNeverLine);
  if (byNeverList > 0)
    out.line += std::string(". La lista «") + ListCaption(ListKind::NeverList) + "» ne protegge " +
                IntegerText(byNeverList);

  std::vector<std::string> warnings;
  if (line.fault != ProgramLineFault::None)
    warnings.push_back(std::string("Non verrebbe usata: ") + ProgramLineFaultText(line.fault) + ".");
  if (std::string every = EveryProgramStatement(rule); !every.empty()) warnings.push_back(std::move(every));
  else if (newlyActed.size() >= 2) warnings.push_back(ManyWindowsStatement(rule, newlyActed));
  for (const auto& warning : warnings) out.warning += (out.warning.empty() ? "" : " ") + warning;
  return out;
}

}  // namespace quellix
