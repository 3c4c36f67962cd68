/*
 * Runs MatchPattern over a table of texts and patterns, then with a browser ending as third
 * argument, then on shapes that are costly for a backtracking matcher. A pattern has to cover the
 * whole text, so "ab" does not match "abc".
 */
#include "engine/match_pattern.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/filter_lists.hpp"

namespace quellix {
namespace {

struct Case {
  const char* text;
  const char* pattern;
  bool matches;
};

// Comparison is by character code, so case counts. In "ad #*" against "ad 12 x" the # takes the 1
// and the star takes "2 x". A hyphen at the edge of a list is itself, and "[!]" excludes nothing,
// so it takes any one character.
TEST(MatchPattern, EveryElement) {
  const Case cases[] = {
      // plain characters, by code
      {"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false}, {"ab", "abc", false},
      {"abc", "ABC", false}, {"", "", true}, {"a", "", false},
      // ? and #
      {"abc", "a?c", true}, {"ac", "a?c", false}, {"a1c", "a#c", true}, {"abc", "a#c", false},
      {"a12", "a##", true}, {"a1", "a##", false},
      // *
      {"", "*", true}, {"abc", "*", true}, {"abc", "a*", true}, {"abc", "*c", true}, {"abc", "a*c", true},
      {"ac", "a*c", true}, {"abcb", "a*b", true}, {"abcd", "a*b", false}, {"ad 12 x", "ad #*", true},
      {"ab", "a**b", true},
      // lists
      {"b", "[abc]", true}, {"d", "[abc]", false}, {"d", "[!abc]", true}, {"a", "[!abc]", false},
      {"m", "[a-z]", true}, {"M", "[a-z]", false}, {"M", "[A-Z]", true}, {"5", "[0-9]", true},
      {"a", "[a-a]", true}, {"q", "[a-cx-z]", false}, {"y", "[a-cx-z]", true},
      {"-", "[-a]", true}, {"-", "[a-]", true}, {"b", "[a-]", false}, {"-", "[!-a]", false},
      {"!", "[a!]", true}, {"!", "[!!]", false}, {"x", "[!]", true},
      {"[", "[[]", true}, {"?", "[?]", true}, {"x", "[?]", false}, {"#", "[#]", true}, {"1", "[#]", false},
      {"*", "[*]", true}, {"xy", "[*]", false}, {"]", "]", true}, {"a]", "[a]]", true},
      // [] stands for the empty text
      {"ab", "a[]b", true}, {"a", "a[]", true}, {"", "[]", true}, {"x", "[]", false},
      // upper case inside a list can match, outside never in a lower-cased title
      {"hello", "h[A-Za-z]llo", true},
      // broken patterns match nothing
      {"[abc", "[abc", false}, {"a", "[a", false}, {"b", "[c-a]", false}, {"x", "x[", false},
      {"x", "*[", false},
  };
  // A broken pattern is an ordinary false, with no separate error to check.
  for (const auto& c : cases) EXPECT_EQ(MatchPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

TEST(MatchPattern, TheSuffixIsPlainText) {
  EXPECT_TRUE(MatchPattern("pub 1 - microsoft internet explorer", "pub #", BrowserSuffix));
  EXPECT_TRUE(MatchPattern("pub 1 - microsoft internet explorer - [non in linea]", "pub #", OfflineSuffix));
  // The bracketed part of the offline ending is text, not a list.
  EXPECT_FALSE(MatchPattern("pub 1 - microsoft internet explorer - n", "pub #", OfflineSuffix));
  // The star takes "x" and leaves the ending to the suffix.
  EXPECT_TRUE(MatchPattern("x - microsoft internet explorer", "*", BrowserSuffix));
  EXPECT_FALSE(MatchPattern("x - microsoft internet explorer", "x", OfflineSuffix));
  // A suffix does not rescue a pattern with an open bracket.
  EXPECT_FALSE(MatchPattern("x", "[x", BrowserSuffix));
}

TEST(MatchPattern, WorstCaseShapesStayPolynomial) {
  // Exponential backtracking would never finish these.
  const std::string text(5000, 'a');
  EXPECT_FALSE(MatchPattern(text, "*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchPattern(text + "b", "*a*a*a*a*a*a*a*a*a*a*b"));
  // Stars in a row mean the same as one, and must not multiply the work.
  EXPECT_FALSE(MatchPattern(text, std::string(200, '*') + "b"));
}

}  // namespace
}  // namespace quellix
