#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quellix {

// Finds which of many keywords occur in a text in one reading of the text, however many
// keywords there are (a trie with failure links). Each keyword carries a value given by
// its owner; equal keywords share one place and hold all their values.
class KeywordAutomaton {
 public:
  using Value = std::uint32_t;

  KeywordAutomaton() = default;
  // keywords: the texts with their values; empty keywords are left out.
  explicit KeywordAutomaton(std::vector<std::pair<std::string, Value>> keywords);

  // Calls found with the values of each keyword that occurs in text, once per keyword
  // text, until found returns true; true when it did. The automaton keeps marks of the
  // keywords seen in the current reading, so one thread reads at a time.
  template <class Found>
  bool Scan(std::string_view text, Found&& found) const {
    if (fail_.empty()) return false;
    if (++reading_ == 0) {  // the marks wrapped round: clear them
      std::fill(seen_.begin(), seen_.end(), 0);
      reading_ = 1;
    }
    State s = kRoot;
    for (const char c : text) {
      const State next = Next(s, static_cast<unsigned char>(c));
      s = next & kStateBits;
      if (!(next & kEndsKeyword)) continue;
      for (State k = report_[s]; k != kNone && seen_[k] != reading_; k = report_[fail_[k]]) {
        seen_[k] = reading_;
        if (found(std::span<const Value>(values_.data() + firstValue_[k], firstValue_[k + 1] - firstValue_[k])))
          return true;
      }
    }
    return false;
  }

 private:
  using State = std::uint32_t;
  static constexpr State kRoot = 0;
  static constexpr State kNone = static_cast<State>(-1);
  // A transition's target carries whether a keyword ends there or along its failure links.
  static constexpr State kEndsKeyword = State{1} << 31;
  static constexpr State kStateBits = kEndsKeyword - 1;

  // States are numbered breadth first, so the children of a state are neighbours and the
  // states near the root come first. Those hold a whole row of transitions, one for each
  // class of codes; deeper ones, which a reading meets less often, hold only their
  // children and fall back along failure links, which keeps the automaton small.
  static constexpr std::size_t kRowDepth = 6;

  State Marked(State s) const { return report_[s] != kNone ? s | kEndsKeyword : s; }
  State Child(State s, unsigned char c) const {
    const auto* begin = code_.data() + firstChild_[s];
    const auto* end = code_.data() + firstChild_[s + 1];
    const auto* found = end - begin <= 8 ? std::find(begin, end, c) : std::lower_bound(begin, end, c);
    return found != end && *found == c ? static_cast<State>(found - code_.data()) : kNone;
  }
  // The next state, marked where a keyword ends: a look-up in a row where there is one.
  State Next(State s, unsigned char c) const {
    return s < rowStates_ ? rows_[s * classes_ + classOf_[c]] : NextFromDeep(s, c);
  }
  State NextFromDeep(State s, unsigned char c) const {
    for (;;) {
      if (s < rowStates_) return rows_[s * classes_ + classOf_[c]];
      if (const State child = Child(s, c); child != kNone) return Marked(child);
      s = fail_[s];
    }
  }

  std::array<std::uint16_t, 256> classOf_{};  // codes that no keyword holds share class 0
  std::size_t classes_ = 0;
  State rowStates_ = 0;                    // states below this hold a row in rows_
  std::vector<State> rows_;                // the next state by class, marked
  std::vector<unsigned char> code_;        // the code that leads to each state
  std::vector<State> firstChild_;          // per state, then one past the last state
  std::vector<State> fail_;                // the longest proper suffix that is a place in the trie
  std::vector<State> report_;              // the state or the nearest on its failure chain that ends a keyword
  std::vector<std::uint32_t> firstValue_;  // per state, then one past the last value
  std::vector<Value> values_;
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t reading_ = 0;
};

}  // namespace quellix
