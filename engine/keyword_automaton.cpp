#include "engine/keyword_automaton.hpp"

#include <algorithm>

namespace quellix {

KeywordAutomaton::KeywordAutomaton(std::vector<std::pair<std::string, Value>> keywords) {
  std::erase_if(keywords, [](const auto& k) { return k.first.empty(); });
  if (keywords.empty()) return;
  // In sorted order each keyword shares its longest common prefix with the one before, so
  // the trie grows along one path and the children of a state come by rising code.
  std::sort(keywords.begin(), keywords.end());

  struct Edge {
    State parent;
    unsigned char code;
    State child;
  };
  std::vector<Edge> edges;
  std::vector<std::pair<State, Value>> ends;
  std::vector<State> path{kRoot};  // the states along the previous keyword
  State states = 1;
  std::string_view previous;
  for (const auto& [keyword, value] : keywords) {
    std::size_t shared = 0;
    while (shared < previous.size() && shared < keyword.size() && previous[shared] == keyword[shared]) ++shared;
    path.resize(shared + 1);
    for (std::size_t d = shared; d < keyword.size(); ++d) {
      edges.push_back({path.back(), static_cast<unsigned char>(keyword[d]), states});
      path.push_back(states++);
    }
    ends.emplace_back(path.back(), value);
    previous = keyword;
  }

  // Edges grouped by parent, keeping their order of creation (rising code).
  firstEdge_.assign(states + 1, 0);
  for (const auto& e : edges) ++firstEdge_[e.parent + 1];
  for (State s = 0; s < states; ++s) firstEdge_[s + 1] += firstEdge_[s];
  edgeCode_.resize(edges.size());
  edgeTarget_.resize(edges.size());
  {
    std::vector<std::uint32_t> next(firstEdge_.begin(), firstEdge_.end() - 1);
    for (const auto& e : edges) {
      const auto at = next[e.parent]++;
      edgeCode_[at] = e.code;
      edgeTarget_[at] = e.child;
    }
  }

  firstValue_.assign(states + 1, 0);
  for (const auto& end : ends) ++firstValue_[end.first + 1];
  for (State s = 0; s < states; ++s) firstValue_[s + 1] += firstValue_[s];
  values_.resize(ends.size());
  {
    std::vector<std::uint32_t> next(firstValue_.begin(), firstValue_.end() - 1);
    for (const auto& [state, value] : ends) values_[next[state]++] = value;
  }

  // Codes that no keyword holds lead alike everywhere: they share one class.
  for (const auto code : edgeCode_) classOf_[code] = 1;
  classes_ = 1;
  for (auto& c : classOf_)
    if (c) c = static_cast<std::uint16_t>(classes_++);

  // Failure links and rows breadth first, so that a state's failure link is known, and
  // holds its row where it is near the root, before the state's children are reached.
  fail_.assign(states, kRoot);
  report_.assign(states, kNone);
  row_.assign(states, kNone);
  std::vector<std::uint8_t> depth(states, 0);
  std::vector<State> queue{kRoot};
  queue.reserve(states);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const State u = queue[head];
    if (u != kRoot) report_[u] = firstValue_[u] != firstValue_[u + 1] ? u : report_[fail_[u]];
    for (auto at = firstEdge_[u]; at < firstEdge_[u + 1]; ++at) {
      const State v = edgeTarget_[at];
      fail_[v] = u == kRoot ? kRoot : Next(fail_[u], edgeCode_[at]);
      depth[v] = static_cast<std::uint8_t>(std::min<std::size_t>(depth[u] + 1, kRowDepth + 1));
      queue.push_back(v);
    }
    if (depth[u] <= kRowDepth) {
      const State row = static_cast<State>(rows_.size() / classes_);
      rows_.resize(rows_.size() + classes_);
      // Where u has no edge for a class, it goes where its failure link goes.
      for (std::size_t c = 0; c < classes_; ++c)
        rows_[row * classes_ + c] = u == kRoot ? kRoot : rows_[row_[fail_[u]] * classes_ + c];
      for (auto at = firstEdge_[u]; at < firstEdge_[u + 1]; ++at) rows_[row * classes_ + classOf_[edgeCode_[at]]] = edgeTarget_[at];
      row_[u] = row;
    }
  }
  seen_.assign(states, 0);
}

KeywordAutomaton::State KeywordAutomaton::Child(State s, unsigned char c) const {
  const auto* begin = edgeCode_.data() + firstEdge_[s];
  const auto* end = edgeCode_.data() + firstEdge_[s + 1];
  const auto* at = end - begin <= 8 ? std::find(begin, end, c) : std::lower_bound(begin, end, c);
  return at != end && *at == c ? edgeTarget_[static_cast<std::size_t>(at - edgeCode_.data())] : kNone;
}

}  // namespace quellix
