#include "engine/pass.hpp"

#include <utility>

#include "engine/program_cache.hpp"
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

std::size_t RunPass(PassContext& context) {
  CollectTitles(context.desktop, context.ansi, context.titles);
  std::size_t asked = 0;
  const ProgramRuleIndex* programRules =
      context.programs && context.programRules && context.programRules->InUse() ? context.programRules : nullptr;
  for (const auto& collected : context.titles) {
    Ruling rule;
    if (programRules) {
      // The program as known from the walk before, asking the system nothing; confirmed
      // before a window is asked to close, so that no close rests on a stale answer.
      const auto decide = [&](const std::string* program) {
        return programRules->Decide(context.rules, program, collected.title,
                                    WindowShown(context.desktop, collected.window));
      };
      const std::string* known = context.programs->KnownProgramOf(collected.window);
      rule = decide(known);
      if (rule && rule->Condemns())
        if (const std::string* confirmed = context.programs->ProgramOf(collected.window); confirmed != known)
          rule = decide(confirmed);
    } else {
      rule = context.rules.Decide(collected.title);
    }
    if (!rule || !rule->Condemns()) continue;
    if (RequestClose(context.desktop, collected.window, context.killCount, context.recorder,
                     {collected.text, *rule, DecidingRuleText(*rule, context.rules.Lists(), programRules)},
                     context.programs))
      ++asked;
  }
  if (context.programs) context.programs->ForgetWindowsNotAsked();
  return asked;
}

std::string StatusText(KillCount killCount) { return "Chiuse " + IntegerText(killCount) + " finestre moleste."; }

}  // namespace quellix
