#include "engine/pass.hpp"

#include <utility>

#include "engine/program_cache.hpp"
#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"

namespace quellix {

void CollectTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window, TitleCollection& titles) {
  std::string text = desktop.WindowText(window);
  std::string title = NormalisedTitle(ansi, text);
  if (title.size() >= kShortestJudgedTitle) titles.push_back({window, std::move(title), std::move(text)});
}

std::optional<CloseOutcome> RequestClose(Desktop& desktop, WindowHandle window, KillCount& killCount,
                                         CloseRecorder* recorder, const CloseReason& reason, ProgramLookup* programs) {
  if (!window || desktop.IsOwnWindow(window) || desktop.IsShellWindow(window)) return std::nullopt;
  // A new record names the window's program, which is read while the window still exists.
  std::string program;
  if (recorder && !recorder->HasRecord(window, reason.titleAsRead)) {
    if (!programs) {
      program = ReadProgramOnce(desktop, window);
    } else if (const std::string* known = programs->ProgramOf(window)) {
      program = *known;
    }
  }
  const CloseOutcome outcome = desktop.PostCloseRequest(window);
  ++killCount;
  if (recorder) recorder->Record(window, reason, outcome, std::move(program));
  return outcome;
}

std::string RunPass(PassContext& context) {
  context.titles.clear();
  context.desktop.EnumerateTopLevelWindows(
      [&](WindowHandle window) { CollectTitle(context.desktop, context.ansi, window, context.titles); });
  const ProgramRuleIndex* programRules =
      context.programs && context.programRules && context.programRules->InUse() ? context.programRules : nullptr;
  for (const auto& collected : context.titles) {
    const Ruling rule =
        programRules ? programRules->Decide(context.rules, context.programs->ProgramOf(collected.window),
                                            collected.title, WindowShown(context.desktop, collected.window))
                     : context.rules.Decide(collected.title);
    if (!rule || !rule->Condemns()) continue;
    RequestClose(context.desktop, collected.window, context.killCount, context.recorder,
                 {collected.text, *rule, DecidingRuleText(*rule, context.rules.Lists(), programRules)},
                 context.programs);
  }
  if (context.programs) context.programs->ForgetWindowsNotAsked();
  return StatusText(context.killCount);
}

std::string StatusText(KillCount killCount) { return "Chiuse " + IntegerText(killCount) + " finestre moleste."; }

}  // namespace quellix
