#include "engine/pass.hpp"

#include <algorithm>
#include <utility>

#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"

namespace quellix {

PlainScan::PlainScan(const FilterLists& lists) : lists_(lists) {
  const auto& patterns = lists[ListKind::PatternList];
  patterns_.reserve(patterns.size());
  for (const auto& p : patterns) patterns_.emplace_back(p);
}

bool PlainScan::Condemns(std::string_view t) const {
  const auto& never = lists_[ListKind::NeverList];
  if (std::find(never.begin(), never.end(), t) != never.end()) return false;
  for (const auto& e : lists_[ListKind::EqualList])
    if (t.starts_with(e)) {
      const auto rest = t.substr(e.size());
      if (rest.empty() || rest == OfflineSuffix || rest == BrowserSuffix) return true;
    }
  for (const auto& w : lists_[ListKind::WordList])
    if (t.find(w) != std::string_view::npos) return true;
  for (const auto& p : patterns_)
    if (p.Matches(t) || p.Matches(t, OfflineSuffix) || p.Matches(t, BrowserSuffix)) return true;
  return false;
}

void CollectTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window, TitleCollection& titles) {
  std::string title = NormalisedTitle(desktop, ansi, window);
  if (title.size() >= kShortestJudgedTitle) titles.push_back({window, std::move(title)});
}

bool IsCondemned(const FilterLists& lists, std::string_view title) { return PlainScan(lists).Condemns(title); }

bool Spara(Desktop& desktop, WindowHandle window, KillCount& killCount) {
  if (!window || desktop.IsOwnWindow(window) || desktop.IsShellWindow(window)) return false;
  if (!desktop.PostCloseRequest(window)) return false;
  ++killCount;
  return true;
}

std::string RunPass(PassContext& context) {
  context.titles.clear();
  context.desktop.EnumerateTopLevelWindows(
      [&](WindowHandle window) { CollectTitle(context.desktop, context.ansi, window, context.titles); });
  for (const auto& collected : context.titles)
    if (context.rules.Condemns(collected.title)) Spara(context.desktop, collected.window, context.killCount);
  return StatusText(context.killCount);
}

std::string StatusText(KillCount killCount) { return "Chiuse " + IntegerText(killCount) + " finestre moleste."; }

}  // namespace quellix
