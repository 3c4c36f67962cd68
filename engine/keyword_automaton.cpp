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
  std::vector<std::uint8_t> depth{0};  // up to kRowDepth + 1
  code_.assign(1, 0);
  std::vector<std::pair<State, Value>> ends;
  for (std::size_t d = 0; !active.empty(); ++d) {
    State previousParent = kNone;
    unsigned char previousCode = 0;
    for (const auto i : active) {
      const auto c = static_cast<unsigned char>(keywords[i].first[d]);
      if (at[i] != previousParent || c != previousCode) {
        parent.push_back(at[i]);
        code_.push_back(c);
        depth.push_back(static_cast<std::uint8_t>(std::min(d + 1, kRowDepth + 1)));
        previousParent = at[i];
        previousCode = c;
      }
      at[i] = static_cast<State>(code_.size() - 1);
      if (keywords[i].first.size() == d + 1) ends.emplace_back(at[i], keywords[i].second);
    }
    std::erase_if(active, [&](std::size_t i) { return keywords[i].first.size() == d + 1; });
  }
  const auto states = static_cast<State>(code_.size());

  firstValue_.assign(states + 1, 0);
  for (const auto& end : ends) ++firstValue_[end.first + 1];
  for (State s = 0; s < states; ++s) firstValue_[s + 1] += firstValue_[s];
  values_.resize(ends.size());
  {
    std::vector<std::uint32_t> next(firstValue_.begin(), firstValue_.end() - 1);
    for (const auto& [state, value] : ends) values_[next[state]++] = value;
  }

  // Codes that no keyword holds lead alike everywhere: they share one class.
  for (State v = 1; v < states; ++v) classOf_[code_[v]] = 1;
  classes_ = 1;
  for (auto& c : classOf_)
    if (c) c = static_cast<std::uint16_t>(classes_++);

  firstChild_.assign(states + 1, 0);
  for (State v = 1; v < states; ++v) ++firstChild_[parent[v] + 1];
  firstChild_[0] = 1;
  for (State s = 0; s < states; ++s) firstChild_[s + 1] += firstChild_[s];
  while (rowStates_ < states && depth[rowStates_] <= kRowDepth) ++rowStates_;

  // In breadth-first order a state's failure link, shallower than the state, is complete
  // before the state is reached. Where a state with a row has no child for a class, it
  // goes where its link goes.
  rows_.assign(std::size_t{rowStates_} * classes_, kRoot);
  fail_.assign(states, kRoot);
  report_.assign(states, kNone);
  const auto row = [&](State s) { return rows_.begin() + static_cast<std::ptrdiff_t>(std::size_t{s} * classes_); };
  for (State v = 0; v < states; ++v) {
    if (v != kRoot) {
      const State u = parent[v];
      fail_[v] = u == kRoot ? kRoot : Next(fail_[u], code_[v]) & kStateBits;
      report_[v] = firstValue_[v] != firstValue_[v + 1] ? v : report_[fail_[v]];
    }
    if (v >= rowStates_) continue;
    if (v != kRoot) std::copy_n(row(fail_[v]), classes_, row(v));
    for (State child = firstChild_[v]; child < firstChild_[v + 1]; ++child) row(v)[classOf_[code_[child]]] = child;
  }
  for (auto& target : rows_) target = Marked(target & kStateBits);
  seen_.assign(states, 0);
}

}  // namespace quellix
