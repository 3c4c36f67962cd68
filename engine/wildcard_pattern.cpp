#include "engine/wildcard_pattern.hpp"

#include <algorithm>
#include <bitset>
#include <numeric>

#include "engine/match_pattern.hpp"

namespace quellix {
namespace {

unsigned char Code(char c) { return static_cast<unsigned char>(c); }

struct Element {
  std::bitset<256> takes;  // the characters that the element takes
  int plain = -1;          // the code of a plain character, which takes only itself
};
using Elements = std::vector<Element>;

// The pattern as runs of elements split at its stars: one run when it has no star.
struct ParsedPattern {
  std::vector<Elements> runs{1};
  bool broken = false;
};

ParsedPattern Parse(std::string_view pattern) {
  ParsedPattern parsed;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    Element element;
    if (c == '*') {
      parsed.runs.emplace_back();
      ++i;
      continue;
    }
    if (c == '?') {
      element.takes.set();
      ++i;
    } else if (c == '#') {
      for (char d = '0'; d <= '9'; ++d) element.takes.set(Code(d));
      ++i;
    } else if (c == '[') {
      const auto close = pattern.find(']', i + 1);
      if (close == std::string_view::npos) {
        parsed.broken = true;
        return parsed;
      }
      std::string_view list = pattern.substr(i + 1, close - i - 1);
      i = close + 1;
      if (list.empty()) continue;  // "[]" stands for the empty text
      const bool negated = list.front() == '!';
      if (negated) list.remove_prefix(1);
      for (std::size_t k = 0; k < list.size();) {
        // A hyphen between two characters joins them into a range; first or last it is itself.
        if (k + 2 < list.size() && list[k + 1] == '-') {
          const unsigned char from = Code(list[k]), to = Code(list[k + 2]);
          if (from > to) {
            parsed.broken = true;
            return parsed;
          }
          for (unsigned v = from; v <= to; ++v) element.takes.set(v);
          k += 3;
        } else {
          element.takes.set(Code(list[k]));
          ++k;
        }
      }
      if (negated) element.takes.flip();
    } else {
      element.takes.set(Code(c));
      element.plain = Code(c);
      ++i;
    }
    parsed.runs.back().push_back(element);
  }
  return parsed;
}

// The longest stretch of plain characters, as text.
std::string LongestPlainRun(const std::vector<Elements>& runs) {
  std::string best, current;
  for (const auto& run : runs) {
    current.clear();
    for (const auto& element : run) {
      if (element.plain < 0) {
        current.clear();
        continue;
      }
      current.push_back(static_cast<char>(element.plain));
      if (current.size() > best.size()) best = current;
    }
  }
  return best;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) { broken_ = !Compile(pattern); }

bool WildcardPattern::Compile(std::string_view pattern) {
  ParsedPattern parsed = Parse(pattern);
  if (parsed.broken) return false;
  starred_ = parsed.runs.size() > 1;
  requiredRun_ = LongestPlainRun(parsed.runs);

  // Keep the first and the last run (anchored at the ends of the text) and the middle runs
  // that are not empty: an empty run between two stars takes nothing.
  std::vector<Elements> runs;
  for (std::size_t r = 0; r < parsed.runs.size(); ++r)
    if (r == 0 || r + 1 == parsed.runs.size() || !parsed.runs[r].empty()) runs.push_back(std::move(parsed.runs[r]));

  for (const auto& run : runs) {
    segments_.push_back({static_cast<std::uint32_t>(words_), static_cast<std::uint32_t>(run.size())});
    words_ += (run.size() + kWordBits - 1) / kWordBits;
  }

  // A code that no element singles out (by taking it while leaving most codes, or by
  // leaving it while taking most) is treated like every other such code: they all share
  // the row of one of them. Each singled-out code gets a row of its own; then codes with
  // equal rows share one.
  std::bitset<256> singledOut;
  for (const auto& run : runs)
    for (const auto& element : run) {
      if (element.plain >= 0)
        singledOut.set(static_cast<std::size_t>(element.plain));
      else
        singledOut |= element.takes.count() <= 128 ? element.takes : ~element.takes;
    }
  std::vector<std::size_t> codes;  // the singled-out codes and one of the others
  bool commonAdded = false;
  std::size_t common = 0;  // its place in codes
  for (std::size_t code = 0; code < 256; ++code)
    if (singledOut[code] || !commonAdded) {
      if (!singledOut[code]) {
        commonAdded = true;
        common = codes.size();
      }
      codes.push_back(code);
    }
  std::vector<Word> byCode(codes.size() * words_, 0);
  for (std::size_t k = 0; k < codes.size(); ++k)
    for (std::size_t s = 0; s < runs.size(); ++s)
      for (std::size_t i = 0; i < runs[s].size(); ++i)
        if (runs[s][i].takes[codes[k]])
          byCode[k * words_ + segments_[s].firstWord + i / kWordBits] |= Word{1} << (i % kWordBits);

  const auto rowOf = [&](std::size_t k) { return byCode.begin() + static_cast<std::ptrdiff_t>(k * words_); };
  std::vector<std::size_t> order(codes.size());
  std::vector<std::uint8_t> rowClass(codes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::lexicographical_compare(rowOf(a), rowOf(a + 1), rowOf(b), rowOf(b + 1));
  });
  std::size_t classes = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k == 0 || !std::equal(rowOf(order[k]), rowOf(order[k] + 1), rowOf(order[k - 1]))) {
      masks_.insert(masks_.end(), rowOf(order[k]), rowOf(order[k] + 1));
      ++classes;
    }
    rowClass[order[k]] = static_cast<std::uint8_t>(classes - 1);
  }
  if (commonAdded) classOf_.fill(rowClass[common]);
  for (std::size_t k = 0; k < codes.size(); ++k) classOf_[codes[k]] = rowClass[k];
  return true;
}

bool WildcardPattern::TakesAt(const Segment& segment, std::string_view text, std::size_t at) const {
  for (std::size_t i = 0; i < segment.length; ++i)
    if (!((Row(text[at + i])[segment.firstWord + i / kWordBits] >> (i % kWordBits)) & 1)) return false;
  return true;
}

std::size_t WildcardPattern::FindEnd(const Segment& segment, std::string_view text, std::size_t from,
                                     std::size_t to) const {
  // Shift-and: bit i of the state says that the first i + 1 elements match the text
  // ending at the current character. One step per character of the text.
  const std::size_t m = segment.length;
  if (to - from < m) return kNotFound;
  const std::size_t topWord = (m - 1) / kWordBits;
  const Word topBit = Word{1} << ((m - 1) % kWordBits);
  if (topWord == 0) {
    Word state = 0;
    for (std::size_t j = from; j < to; ++j) {
      state = ((state << 1) | 1) & Row(text[j])[segment.firstWord];
      if (state & topBit) return j + 1;
    }
    return kNotFound;
  }
  std::vector<Word> state(topWord + 1, 0);
  for (std::size_t j = from; j < to; ++j) {
    const Word* row = Row(text[j]) + segment.firstWord;
    Word carry = 1;
    for (std::size_t w = 0; w <= topWord; ++w) {
      const Word out = state[w] >> (kWordBits - 1);
      state[w] = ((state[w] << 1) | carry) & row[w];
      carry = out;
    }
    if (state[topWord] & topBit) return j + 1;
  }
  return kNotFound;
}

bool WildcardPattern::MatchesWhole(std::string_view text) const {
  const std::size_t n = text.size();
  const Segment& first = segments_.front();
  if (!starred_) return n == first.length && TakesAt(first, text, 0);
  // Stars between fixed-length runs: the first run at the start, the last at the end, and
  // each middle run at its leftmost place after the one before. Every character of the
  // text is read once or twice.
  const Segment& last = segments_.back();
  if (std::size_t{first.length} + last.length > n) return false;
  const std::size_t limit = n - last.length;
  if (!TakesAt(first, text, 0) || !TakesAt(last, text, limit)) return false;
  std::size_t at = first.length;
  for (std::size_t s = 1; s + 1 < segments_.size(); ++s) {
    at = FindEnd(segments_[s], text, at, limit);
    if (at == kNotFound) return false;
  }
  return true;
}

bool WildcardPattern::Matches(std::string_view text, std::string_view suffix) const {
  if (broken_) return false;
  // The suffix is plain text after the part that the pattern matches.
  if (!text.ends_with(suffix)) return false;
  return MatchesWhole(text.substr(0, text.size() - suffix.size()));
}

bool MatchPattern(std::string_view text, std::string_view pattern, std::string_view literalSuffix) {
  return WildcardPattern(pattern).Matches(text, literalSuffix);
}

}  // namespace quellix
