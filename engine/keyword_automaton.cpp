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

  // Failure links breadth first, so that a state's link is known before its children's.
  rootNext_.fill(kRoot);
  fail_.assign(states, kRoot);
  report_.assign(states, kNone);
  std::vector<State> queue;
  queue.reserve(states);
  for (auto at = firstEdge_[kRoot]; at < firstEdge_[kRoot + 1]; ++at) {
    rootNext_[edgeCode_[at]] = edgeTarget_[at];
    queue.push_back(edgeTarget_[at]);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const State u = queue[head];
    report_[u] = firstValue_[u] != firstValue_[u + 1] ? u : report_[fail_[u]];
    for (auto at = firstEdge_[u]; at < firstEdge_[u + 1]; ++at) {
      const State v = edgeTarget_[at];
      fail_[v] = Next(fail_[u], edgeCode_[at]);
      queue.push_back(v);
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
