// The rule index and the wildcard matcher against plain, obvious references, on many cases
// generated from a fixed seed.
#include "engine/rule_index.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/list_store.hpp"
#include "engine/match_pattern.hpp"
#include "engine/pass.hpp"
#include "platform/sim/std_file_store.hpp"

namespace quellix {
namespace {

// Pieces that find faults: few letters so that entries meet titles, digits, every wildcard
// character, spaces, the words of the endings, bytes of 0x80 and above, and capitals.
const std::vector<std::string> kPieces = {
    "a", "b", "c", "ab", "1", "2", "*", "?", "#", "[", "]", "!", "-", " ", " - ", "microsoft", "internet",
    "explorer", "[non in linea]", "\xE0", "\xC9", "\xFF", "A", "B", "[a-c]", "[!a]", "[]", "[A-Z]", "[c-a]"};

// Every value comes from one random stream, so an added, removed or reordered draw changes all the
// cases that follow it. A failure is reproduced by running the same test again from its seed, not
// by jumping to a case.
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  // n must be at least 1: for 0, n - 1 wraps round to the largest size_t and the result is no
  // valid index. Callers check for emptiness before they draw.
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

  // Joins 0 to maxPieces pieces, so the result may be empty, and it may be longer than maxPieces
  // characters because a piece can be a whole word.
  std::string Text(std::size_t maxPieces) {
    std::string text;
    for (std::size_t n = Below(maxPieces + 1); n > 0; --n) text += kPieces[Below(kPieces.size())];
    return text;
  }

  // A text that the pattern is likely to match: each wildcard replaced by a fitting character
  // most of the time, and sometimes a character changed.
  std::string Instance(std::string_view pattern) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const char c = pattern[i];
      if (c == '*') {
        text += Text(2);
      } else if (c == '?') {
        text += static_cast<char>('a' + Below(3));
      } else if (c == '#') {
        text += static_cast<char>('0' + Below(10));
      } else if (c == '[') {
        const auto close = pattern.find(']', i);
        // An unclosed list ends the text here. No text can match such a pattern, so the rest would
        // add nothing.
        if (close == std::string_view::npos) break;
        // Draws from the raw characters between the brackets, so some draws miss on purpose:
        // "[a-c]" yields 'a', '-' or 'c', and '-' is outside the range. For "[]" nothing is added,
        // which fits a list that takes no character.
        if (close > i + 1 && !OneIn(3)) text += pattern[i + 1 + Below(close - i - 1)];
        i = close;
      } else {
        text += c;
      }
    }
    if (!text.empty() && OneIn(8)) text[Below(text.size())] = 'b';
    return text;
  }

  // Mixes four sources evenly: loose pieces, a text made to fit a pattern entry, an exact entry of
  // one of the lists, and a word entry inside other text. One title in three then gets an ending.
  // Each list must hold at least one entry, as Lists() ensures.
  std::string Title(const FilterLists& lists) {
    std::string title;
    switch (Below(4)) {
      case 0: title = Text(8); break;
      case 1: title = Instance(Pick(lists[ListKind::PatternList])); break;
      case 2: title = Pick(lists[static_cast<ListKind>(Below(4))]); break;
      default: title = Text(3) + Pick(lists[ListKind::WordList]) + Text(3); break;
    }
    if (OneIn(3)) title += OneIn(2) ? OfflineSuffix : BrowserSuffix;
    return title;
  }

  FilterLists Lists() {
    ListContents contents;
    for (auto& list : contents) {
      for (std::size_t n = 1 + Below(6); n > 0; --n) {
        // The emptiness test comes first because Below(0) is not allowed; the first entry of a
        // list is therefore always a fresh one. Duplicates matter because the index must name the
        // same one of the equal entries as the plain scan.
        if (!list.empty() && OneIn(6))
          list.push_back(list[Below(list.size())]);  // a duplicate
        else if (!list.empty() && OneIn(8))  // another entry with an ending: both may match
          list.push_back(list[Below(list.size())] + std::string(OneIn(2) ? OfflineSuffix : BrowserSuffix));
        else
          list.push_back(OneIn(10) ? std::string() : Text(4));
      }
    }
    return FilterLists(std::move(contents));
  }

 private:
  const std::string& Pick(const ListEntries& list) { return list[Below(list.size())]; }
  std::mt19937 random_;
};

std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (const char c : text) {
    // The cast keeps bytes of 0x80 and above from being negative where char is signed, which would
    // spoil the comparison and the digit index. 0xC9 gives digits[12] and digits[9], shown as
    // \xc9.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x80 || code < 0x20) {
      const char* digits = "0123456789abcdef";
      shown += "\\x";
      shown += digits[code >> 4];
      shown += digits[code & 15];
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

std::string Shown(const FilterLists& lists) {
  std::string shown;
  // Indexed by the numeric value of ListKind, so the names must stay in the order of its values,
  // here and in the overload for a ruling.
  const char* names[] = {"equal", "word", "pattern", "never"};
  for (const ListKind kind : kAllListKinds) {
    shown += names[static_cast<int>(kind)];
    shown += ":";
    for (const auto& e : lists[kind]) shown += " " + Shown(e);
    shown += "\n";
  }
  return shown;
}

// The index and the plain scan are compared through this text, so two rulings count as equal when
// list and entry agree; a ruling's origin is not shown.
std::string Shown(const Ruling& rule) {
  if (!rule) return "nothing";
  const char* names[] = {"equal", "word", "pattern", "never"};
  return std::string(names[static_cast<int>(rule->list)]) + " " + std::to_string(rule->entry);
}

TEST(RuleIndex, NamesThePlainScansDecidingEntryOnGeneratedListsAndTitles) {
  constexpr std::uint32_t kSeed = 20261224;
  Generator generate(kSeed);
  int condemned = 0, cases = 0;
  std::array<int, 4> decidedByLaterEntry{};  // by list: decided by an entry after the first
  for (int set = 0; set < 3000; ++set) {
    const FilterLists lists = generate.Lists();
    const RuleIndex index(lists);
    const PlainScan plain(lists);
    for (int t = 0; t < 40; ++t, ++cases) {
      const std::string title = generate.Title(lists);
      const Ruling expected = plain.Decide(title);
      condemned += expected && expected->Condemns();
      if (expected && expected->entry > 0) ++decidedByLaterEntry[static_cast<std::size_t>(expected->list)];
      // Stops at the first difference; the message carries the title and all four lists, enough to
      // rebuild the case by hand.
      ASSERT_EQ(Shown(index.Decide(title)), Shown(expected))
          << "seed " << kSeed << ", case " << cases << ": title " << Shown(title) << "\n" << Shown(lists);
    }
  }
  // The generator is only of use while it finds titles of both kinds, and titles that a
  // later entry of each list decides, with the first entry of the list often matching too.
  EXPECT_GT(condemned, cases / 10);
  EXPECT_LT(condemned, cases * 9 / 10);
  // With 3000 sets of 40 titles there are 120000 cases, so each list must decide more than 600 of
  // them by an entry other than its first.
  for (const int n : decidedByLaterEntry) EXPECT_GT(n, cases / 200);
}

TEST(RuleIndex, FindsEntriesAmongMany) {
  ListContents contents;
  for (int i = 0; i < 2000; ++i) {
    const std::string n = std::to_string(i);
    contents[0].push_back("equal " + n);
    contents[1].push_back("word" + n + "x");
    contents[2].push_back("pattern " + n + " #*[a-c]?");
    contents[3].push_back("never " + n);
  }
  // The same text is entry 77 of the word list, so the title "word77x" meets two lists and tests
  // which of them takes precedence.
  contents[3].push_back("word77x");
  const FilterLists lists(std::move(contents));
  const RuleIndex index(lists);
  // Near misses stand beside hits, but not each odd-looking title is a miss: in "pattern 17 5 and
  // ad" the list takes 'a' and "?" takes 'd', and the last title fits pattern 5 through its final
  // "a]".
  const std::string titles[] = {"equal 1999",
                                "equal 1999 - microsoft internet explorer",
                                "equal 19999",
                                "a word1234x in it",
                                "word1234",
                                "pattern 17 5 and ab",
                                "pattern 17 5 and ad",
                                "pattern 17 x and ab",
                                "word77x",
                                "never 5",
                                "pattern 5 0b - microsoft internet explorer - [non in linea]"};
  const PlainScan plain(lists);
  for (const auto& title : titles) EXPECT_EQ(Shown(index.Decide(title)), Shown(plain.Decide(title))) << title;
}

// Whether text matches pattern followed by suffix, read straight from the rules, one
// character at a time, trying every length for a star.
class ReferenceMatcher {
 public:
  // Keeps views only, so the three strings must outlive the matcher. The memo has one extra row
  // and column for the positions at the end of the text and of the pattern.
  ReferenceMatcher(std::string_view text, std::string_view pattern, std::string_view suffix)
      : text_(text), pattern_(pattern), suffix_(suffix), memo_((text.size() + 1) * (pattern.size() + 1), kUnknown) {}

  // Broken() has to run first: Decide() uses the position of the closing bracket without checking
  // that there is one.
  bool Matches() { return !Broken() && From(0, 0); }

 private:
  enum : char { kUnknown, kNo, kYes };

  // One unclosed list or one falling range such as "[c-a]" makes the whole pattern match nothing,
  // even if matching would never reach it. The first ']' after '[' closes the list, so "[]" is an
  // empty list.
  bool Broken() const {
    for (std::size_t p = 0; p < pattern_.size(); ++p) {
      if (pattern_[p] != '[') continue;
      const auto close = pattern_.find(']', p + 1);
      if (close == std::string_view::npos) return true;
      const std::string_view list = pattern_.substr(p + 1, close - p - 1);
      for (std::size_t k = list.starts_with('!') ? 1 : 0; k + 2 < list.size(); ++k)
        if (list[k + 1] == '-') {
          if (static_cast<unsigned char>(list[k]) > static_cast<unsigned char>(list[k + 2])) return true;
          k += 2;
        }
      p = close;
    }
    return false;
  }

  // A '-' makes a range only with a character on both sides that no earlier range has used:
  // "a-c-e" holds a to c, then '-' and 'e' as plain characters. A list of "!" alone excludes
  // nothing and takes any one character.
  static bool ListHolds(std::string_view list, unsigned char c) {
    const bool negated = list.starts_with('!');
    bool holds = false;
    for (std::size_t k = negated ? 1 : 0; k < list.size(); ++k) {
      if (k + 2 < list.size() && list[k + 1] == '-') {
        holds = holds || (static_cast<unsigned char>(list[k]) <= c && c <= static_cast<unsigned char>(list[k + 2]));
        k += 2;
      } else {
        holds = holds || static_cast<unsigned char>(list[k]) == c;
      }
    }
    return holds != negated;
  }

  // Remembers the answer for each pair of positions, which keeps several stars from multiplying
  // the work. The recursion ends because each step moves forward in the text or the pattern. The
  // reference stays valid since memo_ is never resized.
  bool From(std::size_t t, std::size_t p) {
    char& known = memo_[t * (pattern_.size() + 1) + p];
    if (known == kUnknown) known = Decide(t, p) ? kYes : kNo;
    return known == kYes;
  }

  bool Decide(std::size_t t, std::size_t p) {
    // The suffix is compared as plain text, so a '[' in it opens no list. For text "a1!", pattern
    // "a#" and suffix "!", the pattern ends at position 2 and the rest, "!", equals the suffix.
    if (p == pattern_.size()) return text_.substr(t) == suffix_;
    const char c = pattern_[p];
    // The star either takes nothing and gives way to the next element, or takes one character and
    // stays in place.
    if (c == '*') return From(t, p + 1) || (t < text_.size() && From(t + 1, p));
    if (c == '[') {
      const auto close = pattern_.find(']', p + 1);
      const std::string_view list = pattern_.substr(p + 1, close - p - 1);
      if (list.empty()) return From(t, close + 1);
      return t < text_.size() && ListHolds(list, static_cast<unsigned char>(text_[t])) && From(t + 1, close + 1);
    }
    // Only a star or an empty list can match at the end of the text, and both are handled above.
    // This check also guards the read of text_[t] below.
    if (t == text_.size()) return false;
    const char x = text_[t];
    // In a pattern '#' stands for a digit alone, so a '#' in the text does not match it.
    const bool takes = c == '?' || (c == '#' ? x >= '0' && x <= '9' : x == c);
    return takes && From(t + 1, p + 1);
  }

  std::string_view text_, pattern_, suffix_;
  std::vector<char> memo_;
};

TEST(WildcardPattern, AgreesWithTheRulesReadOneCharacterAtATime) {
  constexpr std::uint32_t kSeed = 7;
  Generator generate(kSeed);
  int matched = 0, cases = 0;
  for (; cases < 60000; ++cases) {
    std::string pattern = generate.Text(6);
    // Runs longer than 64 elements between stars, so that the search spans several words.
    if (generate.OneIn(10))
      for (std::size_t n = 30 + generate.Below(60); n > 0; --n) pattern += generate.OneIn(2) ? "a" : "?";
    if (generate.OneIn(4)) pattern += generate.Text(3);
    std::string text = generate.OneIn(3) ? generate.Text(8) : generate.Instance(pattern);
    const std::string_view suffix = generate.OneIn(3) ? (generate.OneIn(2) ? OfflineSuffix : BrowserSuffix) : "";
    // One time in four the ending is left off, so that a missing suffix is tested as well.
    if (!suffix.empty() && !generate.OneIn(4)) text += suffix;
    const bool expected = ReferenceMatcher(text, pattern, suffix).Matches();
    matched += expected;
    ASSERT_EQ(WildcardPattern(pattern).Matches(text, suffix), expected)
        << "seed " << kSeed << ", case " << cases << ": text " << Shown(text) << ", pattern " << Shown(pattern)
        << ", suffix " << Shown(suffix);
  }
  EXPECT_GT(matched, cases / 10);
}

// The text is almost all 'a', so nearly every start position fits a long way before it fails. In
// the last case the star must take 3896 of the 4097 letters, leaving one for 'a' and 200 for the
// question marks.
TEST(WildcardPattern, LongRunsAfterAStarAreFoundWherePartOfThemRepeats) {
  // The shapes that cost a backtracking matcher text length x run length.
  const std::string run(1000, 'a');
  const std::string text(4096, 'a');
  EXPECT_FALSE(MatchPattern(text, "*" + run + "b"));
  EXPECT_TRUE(MatchPattern(text + "b", "*" + run + "b"));
  EXPECT_TRUE(MatchPattern(text + "b" + text, "*" + run + "b*"));
  EXPECT_FALSE(MatchPattern(text + "c" + text, "*" + run + "b*"));
  EXPECT_TRUE(MatchPattern("x" + text + "ab", "x*a" + std::string(200, '?') + "b"));
}

TEST(RuleIndex, TheEnginesIndexFollowsItsLists) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "quellix-rule-index";
  // The folder name is fixed, so whatever a stopped run left behind is cleared first; a failed
  // ASSERT returns before the removal at the end.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "Quellix.list").string();
  StdFileStore files;
  ListStore engine(files, path);
  EXPECT_EQ(engine.Index().Condemns("pop"), IsCondemned(engine.Lists(), "pop"));

  // The store's calls return something that tests true on failure, hence ASSERT_FALSE for success.
  ASSERT_FALSE(engine.WriteListFile({ListEntries{"pop"}, {"casino"}, {"ad #"}, {"x"}}));
  ASSERT_FALSE(engine.ReadListFile());
  EXPECT_TRUE(engine.Index().Condemns("pop"));
  EXPECT_TRUE(engine.Index().Condemns("ad 1"));
  EXPECT_FALSE(engine.Index().Condemns("nuova"));

  ASSERT_FALSE(engine.AppendEqualEntry("nuova"));
  // Checked without another ReadListFile(): the append alone must bring the index up to date.
  EXPECT_TRUE(engine.Index().Condemns("nuova"));

  // A read that fails keeps the lists, and their index, as they were.
  std::ofstream(path, std::ios::binary) << "-3 \r\n";
  // The temporary stream above is closed at the end of its statement, so the bad contents are in
  // the file before this read.
  ASSERT_TRUE(engine.ReadListFile());
  EXPECT_TRUE(engine.Index().Condemns("nuova"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quellix
