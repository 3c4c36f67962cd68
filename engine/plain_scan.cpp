// PlainScan, the rule that the rule index keeps to, in a file of its own: the tests and the
// benchmarks compare the index with it, and a pass never asks it, so the program's
// executable leaves it out.
#include "engine/pass.hpp"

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

bool IsCondemned(const FilterLists& lists, std::string_view title) { return PlainScan(lists).Condemns(title); }

}  // namespace quellix
