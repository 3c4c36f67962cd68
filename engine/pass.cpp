#include "engine/pass.hpp"

#include <utility>

#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"

namespace quellix {

void CollectTitles(Desktop& desktop, const AnsiText& ansi, TitleCollection& titles) {
  // Each slot keeps its strings from the last pass: over the same windows a pass reads
  // every title into room it already has, and asks for no memory.
  std::size_t used = 0;
  const auto collect = [&](WindowHandle window) {
    if (used == titles.size()) titles.emplace_back();
    CollectedTitle& slot = titles[used];
    slot.window = window;
    desktop.ReadWindowText(window, slot.text);
    NormaliseTitleInto(ansi, slot.text, slot.title);
    if (slot.title.size() >= kShortestJudgedTitle) ++used;
  };
  desktop.EnumerateTopLevelWindows(collect);  // lent, not copied: nothing is allocated
  titles.resize(used);
}

std::optional<CloseOutcome> RequestClose(Desktop& desktop, ProgramLookup& programs, WindowHandle window,
                                         KillCount& killCount, CloseRecorder* recorder, const CloseReason& reason,
                                         Answer answer) {
  if (!window || desktop.IsOwnWindow(window) || desktop.IsShellWindow(window)) return std::nullopt;
  // A new record names the window's program, which is read while the window still exists.
  std::string program;
  if (recorder && !recorder->HasRecord(window, reason.titleAsRead))
    if (const std::string* known = programs.ProgramOf(window)) program = *known;
  const CloseOutcome outcome = desktop.PostCloseRequest(window);
  ++killCount;
  if (recorder) recorder->Record(window, reason, answer, outcome, std::move(program));
  return outcome;
}

std::size_t RunPass(PassContext& context) {
  const RuleSet& rules = context.rules;
  const RuleIndex& lists = rules.Index();
  const ProgramRuleIndex& programRules = rules.ProgramIndex();
  ProgramLookup& programs = rules.Programs();
  // A pass on its own knows nothing of the passes before.
  std::optional<WindowRequests> alone;
  WindowRequests& requests = context.requests ? *context.requests : alone.emplace(context.desktop);
  CollectTitles(context.desktop, rules.Ansi(), context.titles);
  std::size_t asked = 0;
  const bool byProgram = programRules.InUse();
  for (const auto& collected : context.titles) {
    Ruling rule;
    if (byProgram) {
      // The program as known from the walk before, asking the system nothing; confirmed
      // before anything is done to a window, so that nothing rests on a stale answer.
      const auto decide = [&](const std::string* program) {
        return rules.Decide(program, collected.title, WindowShown(context.desktop, collected.window));
      };
      const std::string* known = programs.KnownProgramOf(collected.window);
      rule = decide(known);
      if (rule && rule->Action() != WindowAction::None)
        if (const std::string* confirmed = programs.ProgramOf(collected.window); confirmed != known)
          rule = decide(confirmed);
    } else {
      rule = lists.Decide(collected.title);
    }
    if (!rule || rule->Action() == WindowAction::None) continue;
    const WindowToAnswer judged{collected.window, collected.title, collected.text, *rule, rules.RuleText(*rule),
                              ButtonOf(rules, *rule)};
    if (requests.CarryOut(rules, judged, context.killCount, context.recorder)) ++asked;
  }
  requests.ForgetWindowsNotJudged(context.recorder);
  if (alone) alone->ForgetAll(context.recorder);
  rules.ForgetWindowsNotAsked();
  return asked;
}

std::string_view ButtonOf(const RuleSet& rules, const DecidingRule& rule) {
  return rule.Action() == WindowAction::Press ? rules.ProgramIndex().Button(rule.entry) : std::string_view();
}

std::string StatusText(KillCount killCount) { return "Chiuse " + IntegerText(killCount) + " finestre moleste."; }

}  // namespace quellix
