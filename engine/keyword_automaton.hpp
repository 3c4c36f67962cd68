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
      s = Next(s, static_cast<unsigned char>(c));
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

  // States this near the root, where a reading spends most of its steps, hold a whole row
  // of transitions; deeper ones hold their own edges and fall back along failure links.
  static constexpr std::size_t kRowDepth = 3;

  State Child(State s, unsigned char c) const;
  State Next(State s, unsigned char c) const {
    for (;;) {
      if (const auto row = row_[s]; row != kNone) return rows_[row * classes_ + classOf_[c]];
      if (const State child = Child(s, c); child != kNone) return child;
      s = fail_[s];
    }
  }

  std::array<std::uint16_t, 256> classOf_{};  // codes that no keyword holds share class 0
  std::size_t classes_ = 0;
  std::vector<State> row_;              // per state, its row in rows_, or kNone
  std::vector<State> rows_;             // the next state by class
  std::vector<std::uint32_t> firstEdge_;  // per state, then one past the last edge
  std::vector<unsigned char> edgeCode_;   // edges of a state, by rising code
  std::vector<State> edgeTarget_;
  std::vector<State> fail_;             // the longest proper suffix that is a place in the trie
  std::vector<State> report_;           // the state or the nearest on its failure chain that ends a keyword
  std::vector<std::uint32_t> firstValue_;  // per state, then one past the last value
  std::vector<Value> values_;
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t reading_ = 0;
};

}  // namespace quellix
