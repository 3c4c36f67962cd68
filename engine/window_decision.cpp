/*
 * Judges one window in stages, each of which can end the matter. Its handle is tried first, then
 * the length of its normalised title, then the rules. The text is read only once the handle has
 * passed, and both forms of it move into the result.
 */
#include "engine/window_decision.hpp"

#include <utility>

#include "engine/pass.hpp"
#include "engine/text_convert.hpp"

namespace quellix {

std::string NormalisedTitle(const AnsiText& ansi, std::string_view text) { return ansi.Lower(TrimSpaces(text)); }

void NormaliseTitleInto(const AnsiText& ansi, std::string_view text, std::string& title) {
  title.assign(TrimSpaces(text));
  ansi.LowerInPlace(title);
}

WindowTitle ReadWindowTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window) {
  if (desktop.IsOwnWindow(window) || desktop.IsShellWindow(window)) return {true, {}, {}};
  std::string text = desktop.WindowText(window);
  std::string title = NormalisedTitle(ansi, text);
  return {false, std::move(title), std::move(text)};
}

WindowDecision DecideWindow(Desktop& desktop, const RuleSet& rules, WindowHandle window) {
  using Verdict = WindowDecision::Verdict;
  WindowTitle read = ReadWindowTitle(desktop, rules.Ansi(), window);
  if (read.refused) return {Verdict::Refused, {}, {}, {}};
  // Spaces do not count: " a " trims to "a", one character against the least of 2, so no rule is
  // tried.
  if (!read.Judged()) return {Verdict::Untitled, std::move(read.title), std::move(read.text), {}};
  const std::string* program = rules.ByProgram() ? rules.Programs().ProgramOf(window) : nullptr;
  const Ruling rule = rules.Decide(program, read.title, WindowShown(desktop, window));
  // A window that no rule decides is spared.
  const Verdict verdict = rule && rule->Condemns() ? Verdict::Condemned : Verdict::Spared;
  return {verdict, std::move(read.title), std::move(read.text), rule};
}

}  // namespace quellix
