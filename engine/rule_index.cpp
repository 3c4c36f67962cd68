#include "engine/rule_index.hpp"

#include <algorithm>
#include <utility>

namespace quellix {

RuleIndex::RuleIndex(const FilterLists& lists) : lists_(lists) {
  glance_.assign(kGlanceBits / 64, 0);
  const auto& never = lists_[ListKind::NeverList];
  const auto& equal = lists_[ListKind::EqualList];
  // Entries are taken from the last to the first, so that the first of equal ones stays.
  for (int i = static_cast<int>(never.size()) - 1; i >= 0; --i) whole_[never[static_cast<std::size_t>(i)]].never = i;
  for (int i = static_cast<int>(equal.size()) - 1; i >= 0; --i) whole_[equal[static_cast<std::size_t>(i)]].equal = i;
  for (const auto& [entry, first] : whole_) glance_[Glance(entry) / 64] |= std::uint64_t{1} << (Glance(entry) % 64);

  std::vector<std::pair<std::string, KeywordAutomaton::Value>> keywords;
  const auto& words = lists_[ListKind::WordList];
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].empty()) emptyWord_ = std::min(emptyWord_, static_cast<int>(i));
    keywords.emplace_back(words[i], kWordEntry | static_cast<KeywordAutomaton::Value>(i));
  }
  TextLists seenPatterns;  // the same kind of table as whole_, which keeps the program small
  const auto& patterns = lists_[ListKind::PatternList];
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (!seenPatterns.emplace(patterns[i], FirstEntries{}).second) continue;  // the first one decides first
    WildcardPattern pattern(patterns[i]);
    if (pattern.IsBroken()) continue;  // it matches nothing
    const auto number = static_cast<KeywordAutomaton::Value>(patterns_.size());
    if (pattern.RequiredRun().empty())
      alwaysTried_.push_back(number);
    else
      keywords.emplace_back(pattern.RequiredRun(), number);
    patterns_.push_back(std::move(pattern));
    patternEntry_.push_back(static_cast<int>(i));
  }
  keywords_ = KeywordAutomaton(std::move(keywords));
}

std::size_t RuleIndex::Glance(std::string_view text) {
  const std::size_t n = text.size();
  const auto at = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(text[i])}; };
  const std::uint32_t ends = n == 0 ? 0 : at(0) | at(n / 2) << 8 | at(n - 1) << 16 | (n > 1 ? at(n - 2) : 0) << 24;
  const std::uint64_t mixed = (std::uint64_t{ends} * 0x9E3779B97F4A7C15u) ^ (n * 0xC2B2AE3D27D4EB4Fu);
  return static_cast<std::size_t>(mixed >> 48) % kGlanceBits;
}

bool RuleIndex::PatternMatches(KeywordAutomaton::Value number, std::string_view title) const {
  const WildcardPattern& p = patterns_[number];
  if (p.Matches(title)) return true;
  return !p.EndsWithStar() && (p.Matches(title, OfflineSuffix) || p.Matches(title, BrowserSuffix));
}

Ruling RuleIndex::Decide(std::string_view title) const {
  const FirstEntries* whole = EntriesEqualTo(title);
  if (whole && whole->never != kNoEntry) return DecidingRule{ListKind::NeverList, whole->never};
  return Condemning(title, whole);
}

Ruling RuleIndex::CondemningRule(std::string_view title) const { return Condemning(title, EntriesEqualTo(title)); }

Ruling RuleIndex::Condemning(std::string_view title, const FirstEntries* whole) const {
  // The title and the title without an ending may both equal entries: the lower index decides.
  int equal = whole ? whole->equal : kNoEntry;
  for (const std::string_view suffix : {OfflineSuffix, BrowserSuffix})
    if (title.ends_with(suffix))
      if (const auto* bare = EntriesEqualTo(title.substr(0, title.size() - suffix.size())))
        equal = std::min(equal, bare->equal);
  if (equal != kNoEntry) return DecidingRule{ListKind::EqualList, equal};

  // One reading of the title finds the WordList entries that it holds and the patterns
  // whose required run it holds. Any WordList entry comes before every pattern, and among
  // several the lowest index decides; a pattern is tried only while it could still decide.
  int word = emptyWord_;
  int pattern = kNoEntry;
  if (word != 0) {
    keywords_.Scan(title, [&](std::span<const KeywordAutomaton::Value> values) {
      for (const auto v : values) {
        if (v & kWordEntry)
          word = std::min(word, static_cast<int>(v & ~kWordEntry));
        else if (word == kNoEntry && patternEntry_[v] < pattern && PatternMatches(v, title))
          pattern = patternEntry_[v];
      }
      return word == 0;  // no entry comes before the first
    });
  }
  if (word != kNoEntry) return DecidingRule{ListKind::WordList, word};
  for (const auto number : alwaysTried_) {
    if (patternEntry_[number] >= pattern) break;  // in index order: none of the rest comes first
    if (PatternMatches(number, title)) pattern = patternEntry_[number];
  }
  if (pattern != kNoEntry) return DecidingRule{ListKind::PatternList, pattern};
  return std::nullopt;
}

}  // namespace quellix
