#include "engine/pass.hpp"

#include <utility>

#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"

namespace quellix {

PlainScan::PlainScan(const FilterLists& lists) : lists_(lists) {
  const auto& patterns = lists[ListKind::PatternList];
  patterns_.reserve(patterns.size());
  for (const auto& p : patterns) patterns_.emplace_back(p);
}

Ruling PlainScan::Decide(std::string_view t) const {
  // The first entry of a list, in index order, for which holds says so.
  const auto first = [&](ListKind kind, auto holds) -> Ruling {
    const auto& list = lists_[kind];
    for (std::size_t i = 0; i < list.size(); ++i)
      if (holds(i, list[i])) return DecidingRule{kind, static_cast<int>(i)};
    return std::nullopt;
  };
  if (auto r = first(ListKind::NeverList, [&](std::size_t, const std::string& e) { return t == e; })) return r;
  if (auto r = first(ListKind::EqualList, [&](std::size_t, const std::string& e) {
        if (!t.starts_with(e)) return false;
        const auto rest = t.substr(e.size());
        return rest.empty() || rest == OfflineSuffix || rest == BrowserSuffix;
      }))
    return r;
  if (auto r = first(ListKind::WordList, [&](std::size_t, const std::string& w) { return t.find(w) != t.npos; }))
    return r;
  return first(ListKind::PatternList, [&](std::size_t i, const std::string&) {
    const auto& p = patterns_[i];
    return p.Matches(t) || p.Matches(t, OfflineSuffix) || p.Matches(t, BrowserSuffix);
  });
}

void CollectTitle(Desktop& desktop, const AnsiText& ansi, WindowHandle window, TitleCollection& titles) {
  std::string text = desktop.WindowText(window);
  std::string title = NormalisedTitle(ansi, text);
  if (title.size() >= kShortestJudgedTitle) titles.push_back({window, std::move(title), std::move(text)});
}

bool IsCondemned(const FilterLists& lists, std::string_view title) { return PlainScan(lists).Condemns(title); }

std::optional<CloseOutcome> Spara(Desktop& desktop, WindowHandle window, KillCount& killCount,
                                  CloseRecorder* recorder, const CloseReason& reason) {
  if (!window || desktop.IsOwnWindow(window) || desktop.IsShellWindow(window)) return std::nullopt;
  // A new record names the window's program, which is read while the window still exists.
  std::string program;
  if (recorder && !recorder->HasRecord(window, reason.titleAsRead)) program = desktop.ProgramFileName(window);
  const CloseOutcome outcome = desktop.PostCloseRequest(window);
  ++killCount;
  if (recorder) recorder->Record(window, reason, outcome, std::move(program));
  return outcome;
}

std::string RunPass(PassContext& context) {
  context.titles.clear();
  context.desktop.EnumerateTopLevelWindows(
      [&](WindowHandle window) { CollectTitle(context.desktop, context.ansi, window, context.titles); });
  for (const auto& collected : context.titles) {
    const Ruling rule = context.rules.Decide(collected.title);
    if (!rule || !rule->Condemns()) continue;
    Spara(context.desktop, collected.window, context.killCount, context.recorder,
          {collected.text, *rule, context.rules.Lists().Entry(*rule)});
  }
  return StatusText(context.killCount);
}

std::string StatusText(KillCount killCount) { return "Chiuse " + IntegerText(killCount) + " finestre moleste."; }

}  // namespace quellix
