#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/keyword_automaton.hpp"
#include "engine/wildcard_pattern.hpp"

namespace quellix {

// The four lists arranged for asking about many titles: built once when the lists change,
// it gives the same ruling as trying every entry of every list in turn (PlainScan), at a
// cost that follows the title's length rather than the number of entries. It keeps its
// own copy of the lists, whose entries its tables point into, so it moves but does not
// copy. One thread asks it at a time.
class RuleIndex {
 public:
  explicit RuleIndex(const FilterLists& lists);
  RuleIndex(RuleIndex&&) noexcept = default;
  RuleIndex& operator=(RuleIndex&&) noexcept = default;
  RuleIndex(const RuleIndex&) = delete;
  RuleIndex& operator=(const RuleIndex&) = delete;

  // The rule that decides about a normalised title: the first NeverList entry equal to it,
  // which spares it; else the first EqualList entry, by index, that it equals (also with a
  // browser ending), else the first WordList entry that it holds, else the first
  // PatternList entry that it matches; or nothing.
  Ruling Decide(std::string_view normalisedTitle) const;
  bool Condemns(std::string_view normalisedTitle) const {
    const Ruling rule = Decide(normalisedTitle);
    return rule && rule->Condemns();
  }
  // The entry that would condemn the title were NeverList empty: what a NeverList entry
  // equal to it spares the title from.
  Ruling CondemningRule(std::string_view normalisedTitle) const;

  const FilterLists& Lists() const { return lists_; }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static constexpr int kNoEntry = std::numeric_limits<int>::max();  // above every index
  // The first NeverList and EqualList entries that a text equals.
  struct FirstEntries {
    int never = kNoEntry;
    int equal = kNoEntry;
  };
  using TextLists = std::unordered_map<std::string_view, FirstEntries, TextHash, std::equal_to<>>;
  // In the keyword automaton: a WordList entry's index with this bit, or the number of the
  // pattern that a required run stands for.
  static constexpr KeywordAutomaton::Value kWordEntry = KeywordAutomaton::Value{1} << 31;

  // Most texts equal no entry; a bit per length and ends of the text, set for each
  // entry, tells so before the text is hashed whole.
  static constexpr std::size_t kGlanceBits = std::size_t{1} << 16;
  static std::size_t Glance(std::string_view text);
  const FirstEntries* EntriesEqualTo(std::string_view text) const {
    const auto glance = Glance(text);
    if (!((glance_[glance / 64] >> (glance % 64)) & 1)) return nullptr;
    const auto found = whole_.find(text);
    return found == whole_.end() ? nullptr : &found->second;
  }
  bool PatternMatches(KeywordAutomaton::Value pattern, std::string_view title) const;
  // Decide after NeverList, with the entries that the title equals.
  Ruling Condemning(std::string_view title, const FirstEntries* whole) const;

  FilterLists lists_;                                 // first: the tables below point into it
  TextLists whole_;                                   // the entries of NeverList and EqualList
  std::vector<std::uint64_t> glance_;                 // kGlanceBits, set at the entries' glances
  int emptyWord_ = kNoEntry;                          // the first empty WordList entry, which every title holds
  std::vector<WildcardPattern> patterns_;             // each different working pattern once
  std::vector<int> patternEntry_;                     // by pattern: its first index in PatternList
  std::vector<KeywordAutomaton::Value> alwaysTried_;  // patterns without a required run, in index order
  KeywordAutomaton keywords_;                         // WordList entries and the patterns' required runs
};

}  // namespace quellix
