#pragma once
#include <bitset>
#include <string_view>
#include <vector>

namespace quellix {

// A wildcard pattern read once, to be matched against many titles (see MatchPattern).
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);

  bool Matches(std::string_view text, std::string_view literalSuffix = {}) const;
  bool IsBroken() const { return broken_; }

 private:
  struct Element {
    enum class Kind : unsigned char { Star, OneOf } kind;
    std::bitset<256> chars;  // for OneOf: the characters that it takes
  };

  static unsigned char Code(char c) { return static_cast<unsigned char>(c); }
  bool Parse(std::string_view pattern);
  // Pattern elements followed by the suffix, one character each; index < ElementCount.
  bool IsStar(std::size_t index) const {
    return index < elements_.size() && elements_[index].kind == Element::Kind::Star;
  }
  bool ElementTakes(std::size_t index, char c, std::string_view suffix) const {
    if (index < elements_.size()) return elements_[index].chars.test(Code(c));
    return suffix[index - elements_.size()] == c;
  }

  std::vector<Element> elements_;
  bool broken_ = false;
};

}  // namespace quellix
