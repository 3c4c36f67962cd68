#include "engine/keyword_automaton.hpp"

#include <algorithm>

namespace quellix {

KeywordAutomaton::KeywordAutomaton(std::vector<std::pair<std::string, Value>> keywords) {
  std::erase_if(keywords, [](const auto& k) { return k.first.empty(); });
  if (keywords.empty()) return;
  // Sorted, the keywords that share a prefix are neighbours: one depth at a time, each
  // run of equal prefixes makes one state, children after their parents and by rising code.
  std::sort(keywords.begin(), keywords.end());

  // States are numbered breadth first: the children of a state are neighbours, after it.
  std::vector<State> at(keywords.size(), kRoot);  // each keyword's state at the current depth
  std::vector<std::size_t> active(keywords.size());
  for (std::size_t i = 0; i < active.size(); ++i) active[i] = i;
  std::vector<State> parent{kRoot};
  std::vector<unsigned char> code{0};  // the code that leads to each state
  std::vector<std::pair<State, Value>> ends;
  for (std::size_t d = 0; !active.empty(); ++d) {
    State previousParent = kNone;
    unsigned char previousCode = 0;
    for (const auto i : active) {
      const auto c = static_cast<unsigned char>(keywords[i].first[d]);
      if (at[i] != previousParent || c != previousCode) {
        parent.push_back(at[i]);
        code.push_back(c);
        previousParent = at[i];
        previousCode = c;
      }
      at[i] = static_cast<State>(code.size() - 1);
      if (keywords[i].first.size() == d + 1) ends.emplace_back(at[i], keywords[i].second);
    }
    std::erase_if(active, [&](std::size_t i) { return keywords[i].first.size() == d + 1; });
  }
  const auto states = static_cast<State>(code.size());

  firstValue_.assign(states + 1, 0);
  for (const auto& end : ends) ++firstValue_[end.first + 1];
  for (State s = 0; s < states; ++s) firstValue_[s + 1] += firstValue_[s];
  values_.resize(ends.size());
  {
    std::vector<std::uint32_t> next(firstValue_.begin(), firstValue_.end() - 1);
    for (const auto& [state, value] : ends) values_[next[state]++] = value;
  }

  // Codes that no keyword holds lead alike everywhere: they share one class.
  for (State v = 1; v < states; ++v) classOf_[code[v]] = 1;
  classes_ = 1;
  for (auto& c : classOf_)
    if (c) c = static_cast<std::uint16_t>(classes_++);

  std::vector<State> firstChild(states + 1, 0);  // per state, then one past the last state
  for (State v = 1; v < states; ++v) ++firstChild[parent[v] + 1];
  firstChild[0] = 1;
  for (State s = 0; s < states; ++s) firstChild[s + 1] += firstChild[s];

  // In breadth-first order a state's failure link, shallower than the state, has its row
  // complete before the state is reached. Where a state has no child for a class, it goes
  // where its link goes.
  rows_.assign(std::size_t{states} * classes_, kRoot);
  fail_.assign(states, kRoot);
  report_.assign(states, kNone);
  const auto row = [&](State s) { return rows_.begin() + static_cast<std::ptrdiff_t>(std::size_t{s} * classes_); };
  for (State v = 0; v < states; ++v) {
    if (v != kRoot) {
      const State u = parent[v];
      fail_[v] = u == kRoot ? kRoot : row(fail_[u])[classOf_[code[v]]] & kStateBits;
      report_[v] = firstValue_[v] != firstValue_[v + 1] ? v : report_[fail_[v]];
      std::copy_n(row(fail_[v]), classes_, row(v));
    }
    for (State child = firstChild[v]; child < firstChild[v + 1]; ++child) row(v)[classOf_[code[child]]] = child;
  }
  for (auto& target : rows_)
    if (report_[target] != kNone) target |= kEndsKeyword;
  seen_.assign(states, 0);
}

}  // namespace quellix
