#include "engine/window_decision.hpp"

#include <utility>

#include "engine/pass.hpp"
#include "engine/text_convert.hpp"

namespace quellix {

std::string NormalisedTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window) {
  const std::string text = desktop.WindowText(window);
  return ansi.Lower(TrimSpaces(text));
}

WindowTitle ReadWindowTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window) {
  if (desktop.IsOwnWindow(window) || desktop.IsShellWindow(window)) return {true, {}};
  return {false, NormalisedTitle(desktop, ansi, window)};
}

WindowDecision DecideWindow(Desktop& desktop, const AnsiText& ansi, const RuleIndex& rules, WindowHandle window) {
  using Verdict = WindowDecision::Verdict;
  WindowTitle read = ReadWindowTitle(desktop, ansi, window);
  if (read.refused) return {Verdict::Refused, {}};
  if (!read.Judged()) return {Verdict::Untitled, std::move(read.title)};
  const Verdict verdict = rules.Condemns(read.title) ? Verdict::Condemned : Verdict::Spared;
  return {verdict, std::move(read.title)};
}

}  // namespace quellix
