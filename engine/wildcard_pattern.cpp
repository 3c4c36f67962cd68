#include "engine/wildcard_pattern.hpp"

#include "engine/match_pattern.hpp"

namespace quellix {

WildcardPattern::WildcardPattern(std::string_view pattern) { broken_ = !Parse(pattern); }

bool WildcardPattern::Parse(std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    Element element{Element::Kind::OneOf, {}};
    if (c == '*') {
      element.kind = Element::Kind::Star;
      ++i;
    } else if (c == '?') {
      element.chars.set();
      ++i;
    } else if (c == '#') {
      for (char d = '0'; d <= '9'; ++d) element.chars.set(Code(d));
      ++i;
    } else if (c == '[') {
      const auto close = pattern.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      std::string_view list = pattern.substr(i + 1, close - i - 1);
      i = close + 1;
      if (list.empty()) continue;  // "[]" stands for the empty text
      const bool negated = list.front() == '!';
      if (negated) list.remove_prefix(1);
      for (std::size_t k = 0; k < list.size();) {
        // A hyphen between two characters joins them into a range; first or last it is itself.
        if (k + 2 < list.size() && list[k + 1] == '-') {
          const unsigned char from = Code(list[k]), to = Code(list[k + 2]);
          if (from > to) return false;
          for (unsigned v = from; v <= to; ++v) element.chars.set(v);
          k += 3;
        } else {
          element.chars.set(Code(list[k]));
          ++k;
        }
      }
      if (negated) element.chars.flip();
    } else {
      element.chars.set(Code(c));
      ++i;
    }
    elements_.push_back(element);
  }
  return true;
}

bool WildcardPattern::Matches(std::string_view text, std::string_view suffix) const {
  if (broken_) return false;
  // Every element but the star takes exactly one character, so going back to the latest
  // star is enough: the work is bounded by text length x pattern length.
  const std::size_t count = elements_.size() + suffix.size();
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t t = 0, p = 0, starAt = kNone, starText = 0;
  while (t < text.size()) {
    if (IsStar(p)) {
      starAt = p++;
      starText = t;
    } else if (p < count && ElementTakes(p, text[t], suffix)) {
      ++p;
      ++t;
    } else if (starAt != kNone) {
      p = starAt + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (IsStar(p)) ++p;
  return p == count;
}

bool MatchPattern(std::string_view text, std::string_view pattern, std::string_view literalSuffix) {
  return WildcardPattern(pattern).Matches(text, literalSuffix);
}

}  // namespace quellix
