#include "engine/rule_index.hpp"

#include <utility>

namespace quellix {

RuleIndex::RuleIndex(const FilterLists& lists) {
  glance_.assign(kGlanceBits / 64, 0);
  for (const auto& e : lists[ListKind::NeverList]) whole_[e] |= kInNever;
  for (const auto& e : lists[ListKind::EqualList]) whole_[e] |= kInEqual;
  for (const auto& [entry, kinds] : whole_) glance_[Glance(entry) / 64] |= std::uint64_t{1} << (Glance(entry) % 64);

  std::vector<std::pair<std::string, KeywordAutomaton::Value>> keywords;
  for (const auto& w : lists[ListKind::WordList]) {
    if (w.empty()) emptyWord_ = true;
    keywords.emplace_back(w, kWordEntry);
  }
  TextLists seenPatterns;  // the same kind of table as whole_, which keeps the program small
  for (const auto& p : lists[ListKind::PatternList]) {
    if (!seenPatterns.emplace(p, 0).second) continue;
    WildcardPattern pattern(p);
    if (pattern.IsBroken()) continue;  // it matches nothing
    const auto number = static_cast<KeywordAutomaton::Value>(patterns_.size());
    if (pattern.RequiredRun().empty())
      alwaysTried_.push_back(number);
    else
      keywords.emplace_back(pattern.RequiredRun(), number);
    patterns_.push_back(std::move(pattern));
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

bool RuleIndex::PatternCondemns(KeywordAutomaton::Value number, std::string_view title) const {
  const WildcardPattern& p = patterns_[number];
  if (p.Matches(title)) return true;
  return !p.EndsWithStar() && (p.Matches(title, OfflineSuffix) || p.Matches(title, BrowserSuffix));
}

bool RuleIndex::Condemns(std::string_view title) const {
  const auto lists = ListsEqualTo(title);
  if (lists & kInNever) return false;
  if ((lists & kInEqual) || emptyWord_) return true;
  for (const std::string_view suffix : {OfflineSuffix, BrowserSuffix})
    if (title.ends_with(suffix) && (ListsEqualTo(title.substr(0, title.size() - suffix.size())) & kInEqual))
      return true;
  // Which list condemns makes no difference to the verdict, so the WordList entries and
  // the patterns whose required run the title holds come out of one reading of the title.
  const bool found = keywords_.Scan(title, [&](std::span<const KeywordAutomaton::Value> values) {
    for (const auto v : values)
      if (v == kWordEntry || PatternCondemns(v, title)) return true;
    return false;
  });
  if (found) return true;
  for (const auto number : alwaysTried_)
    if (PatternCondemns(number, title)) return true;
  return false;
}

}  // namespace quellix
