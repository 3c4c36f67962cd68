#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/keyword_automaton.hpp"
#include "engine/wildcard_pattern.hpp"

namespace quellix {

// The four lists arranged for asking about many titles: built once when the lists change,
// it gives the same verdict as trying every entry of every list in turn (PlainScan), at a
// cost that follows the title's length rather than the number of entries. It keeps its
// own copy of what it needs from the lists. One thread asks it at a time.
class RuleIndex {
 public:
  explicit RuleIndex(const FilterLists& lists);

  // Whether a normalised title is to be closed: NeverList protects it; otherwise EqualList,
  // WordList or PatternList condemns it.
  bool Condemns(std::string_view normalisedTitle) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The lists that a title equals, as bits: NeverList, EqualList.
  enum : unsigned char { kInNever = 1, kInEqual = 2 };
  using TextLists = std::unordered_map<std::string, unsigned char, TextHash, std::equal_to<>>;
  // In the keyword automaton: a WordList entry, or the pattern that a required run stands for.
  static constexpr KeywordAutomaton::Value kWordEntry = static_cast<KeywordAutomaton::Value>(-1);

  // Most texts equal no entry; a bit per length and ends of the text, set for each
  // entry, tells so before the text is hashed whole.
  static constexpr std::size_t kGlanceBits = std::size_t{1} << 16;
  static std::size_t Glance(std::string_view text);
  unsigned char ListsEqualTo(std::string_view text) const {
    const auto glance = Glance(text);
    if (!((glance_[glance / 64] >> (glance % 64)) & 1)) return 0;
    const auto found = whole_.find(text);
    return found == whole_.end() ? 0 : found->second;
  }
  bool PatternCondemns(KeywordAutomaton::Value pattern, std::string_view title) const;

  TextLists whole_;                                   // the entries of NeverList and EqualList
  std::vector<std::uint64_t> glance_;                 // kGlanceBits, set at the entries' glances
  bool emptyWord_ = false;                            // an empty WordList entry occurs in every title
  std::vector<WildcardPattern> patterns_;             // each different working pattern once
  std::vector<KeywordAutomaton::Value> alwaysTried_;  // patterns without a required run
  KeywordAutomaton keywords_;                         // WordList entries and the patterns' required runs
};

}  // namespace quellix
