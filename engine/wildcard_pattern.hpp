#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

// A wildcard pattern read once, to be matched against many titles (see MatchPattern).
// Matching takes time linear in the text for a given pattern, whatever its shape.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);

  bool Matches(std::string_view text, std::string_view literalSuffix = {}) const;
  bool IsBroken() const { return broken_; }
  // A pattern that ends with a star matches every text that it matches with a suffix.
  bool EndsWithStar() const { return starred_ && segments_.back().length == 0; }

  // The longest run of plain characters that every matching text holds as it stands
  // (empty when the pattern has none, or is broken): a cheap test of whether a text can
  // match at all.
  const std::string& RequiredRun() const { return requiredRun_; }

 private:
  // The elements between two stars; each takes exactly one character. Element i of a
  // segment is bit i % 64 of word firstWord + i / 64 in a row of masks_.
  struct Segment {
    std::uint32_t firstWord;
    std::uint32_t length;
  };
  using Word = std::uint64_t;
  static constexpr std::size_t kWordBits = 64;
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  bool Compile(std::string_view pattern);
  bool MatchesWhole(std::string_view text) const;
  const Word* Row(char c) const { return &masks_[classOf_[static_cast<unsigned char>(c)] * words_]; }
  bool TakesAt(const Segment& segment, std::string_view text, std::size_t at) const;
  // The end of the leftmost place in text[from, to) where segment matches, or kNotFound.
  std::size_t FindEnd(const Segment& segment, std::string_view text, std::size_t from, std::size_t to) const;

  // Characters that every element treats alike share one row of masks_: a row holds, for
  // each element, whether the element takes those characters.
  std::array<std::uint8_t, 256> classOf_{};
  std::vector<Word> masks_;
  std::size_t words_ = 0;  // words in one row
  std::vector<Segment> segments_;  // first, the middle ones (none empty), last
  bool starred_ = false;           // with no star there is one segment, matched whole
  bool broken_ = false;
  std::string requiredRun_;
};

}  // namespace quellix
