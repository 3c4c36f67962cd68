/*
 * Runs the closing pass over a simulated desktop and checks which windows are asked to close, what
 * the count says and which titles are collected. A table test first puts lower-cased titles
 * straight to the list decision, with no desktop. The fixture then feeds windows and lists into
 * RunPass and reads back the desktop, the title collection and the count. Those three outlive a
 * single pass, so a test can run several passes and see what carries over. The last test calls
 * RequestClose by itself to pin down the counting.
 */
#include "engine/pass.hpp"

#include <gtest/gtest.h>

#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"

namespace quellix {
namespace {

// The argument order is equal, word, pattern, never; all four have the same type, so a swapped
// pair would still compile.
ListContents Lists(ListEntries equal, ListEntries word, ListEntries pattern, ListEntries never) {
  return {std::move(equal), std::move(word), std::move(pattern), std::move(never)};
}

class PassTest : public ::testing::Test {
 protected:
  WindowHandle Open(const SimDesktop::NewWindow& window) { return desktop_.AddWindow(window); }
  WindowHandle Open(const std::string& title) { return Open(SimWindow(title)); }
  // The rules are built anew from the given lists at each call, while titles_ and killCount_ carry
  // on. The returned text therefore gives the total since the test began, not the closes of this
  // pass alone.
  std::string Pass(const FilterLists& lists) {
    const ListsOnly rules(desktop_, ansi_, lists);
    PassContext context{desktop_, rules, titles_, killCount_};
    RunPass(context);
    return StatusText(killCount_);
  }

  SimDesktop desktop_;
  Cp1252Text ansi_;
  TitleCollection titles_;
  KillCount killCount_ = 0;
};

TEST(IsCondemned, TheListsDecideInTheirOrder) {
  // Titles arrive lower-cased and entries are compared as written: "Pop" in the never list does
  // not spare "pop", and [A-Z] does not match the x of "hxi". The # takes a digit, so "ad 7"
  // matches and "ad x" does not. The empty equal and pattern entries condemn nothing, or "popcorn"
  // would be true.
  const FilterLists lists(Lists({"pop", ""}, {"casino", "Upper"}, {"ad #*", "h[A-Z]i", ""}, {"casino royale", "Pop"}));
  struct Case {
    const char* title;
    bool condemned;
  } cases[] = {
      {"pop", true},
      {"pop - microsoft internet explorer", true},
      {"pop - microsoft internet explorer - [non in linea]", true},
      {"pop - microsoft internet explorer - [offline]", false},
      {"popcorn", false},
      {"casino royale", false},  // NeverList wins over WordList
      {"big casino", true},
      {"upper", false},          // an upper-case WordList entry never matches a lower-cased title
      {"ad 7", true},
      {"ad 7 - microsoft internet explorer", true},
      {"ad x", false},
      {"hxi", false},
      {"hi", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCondemned(lists, c.title), c.condemned) << c.title;

  // An empty word entry is contained in any title, so here only the never list can spare one.
  const FilterLists everything(Lists({"x"}, {""}, {"x"}, {"keep me"}));
  EXPECT_TRUE(IsCondemned(everything, "any title at all"));
  EXPECT_FALSE(IsCondemned(everything, "keep me"));
}

TEST_F(PassTest, ClosesCondemnedWindowsAndReportsTheCount) {
  // Two spaces stand before the dash: one belongs to the browser's suffix, the other stays in the
  // title and is matched by the trailing space of the entry "offerta ".
  const auto ad = Open("Offerta  - Microsoft Internet Explorer");
  const auto keep = Open("Documento - Blocco note");
  // These are code page 1252 bytes: \xC9 and \xC8 must be lowered to \xE9 and \xE8 for the word
  // entry to match. The title also contains an n, yet the never entry "n" does not spare it,
  // because that list compares whole titles.
  const auto accented = Open("\xC9V\xC8NEMENT GRATUIT");
  const FilterLists lists(Lists({"offerta "}, {"\xE9v\xE8nement"}, {"x"}, {"n"}));
  EXPECT_EQ(Pass(FilterLists(Lists({"none"}, {"none"}, {"none"}, {"none"}))), "Chiuse 0 finestre moleste.");
  EXPECT_EQ(Pass(lists), "Chiuse 2 finestre moleste.");
  EXPECT_EQ(desktop_.CloseRequestsTo(ad), 1u);
  EXPECT_EQ(desktop_.CloseRequestsTo(accented), 1u);
  EXPECT_TRUE(desktop_.Exists(keep));
  EXPECT_EQ(desktop_.CloseRequestsTo(keep), 0u);
}

// Only spaces are trimmed: "  A  " shrinks to one character and is left out, while the tabs stay.
// The window opened last is enumerated first, so "bb" precedes the tab title.
TEST_F(PassTest, CollectsNormalisedTitlesOfTwoCharactersOrMoreInPlatformOrder) {
  Open("  A  ");
  Open("\tTab\t");
  Open("");
  const auto b = Open(" Bb ");
  Pass(FilterLists());
  ASSERT_EQ(titles_.size(), 2u);
  EXPECT_EQ(titles_[0].title, "bb");
  EXPECT_EQ(titles_[0].window, b);
  EXPECT_EQ(titles_[1].title, "\ttab\t");
}

// A waiting pass reads the same windows again: each title goes into the room that the last
// pass left, an untitled window's slot is used by the next title, and a window that went
// leaves nothing of its own behind.
TEST_F(PassTest, APassOverTheSameWindowsReadsEveryTitleIntoTheRoomItHad) {
  const auto first = Open("Finestra di prova numero uno");
  Open("");
  const auto second = Open("  Finestra di prova numero DUE  ");
  const FilterLists lists(Lists({"none"}, {"none"}, {"none"}, {"none"}));
  Pass(lists);
  ASSERT_EQ(titles_.size(), 2u);
  // Equal addresses after the next pass show that the strings were refilled in place, for the
  // normalised title and for the text as the window gave it.
  const char* room[] = {titles_[0].title.data(), titles_[0].text.data(), titles_[1].title.data(),
                        titles_[1].text.data()};
  Pass(lists);
  ASSERT_EQ(titles_.size(), 2u);
  EXPECT_EQ(titles_[0].title.data(), room[0]);
  EXPECT_EQ(titles_[0].text.data(), room[1]);
  EXPECT_EQ(titles_[1].title.data(), room[2]);
  EXPECT_EQ(titles_[1].text.data(), room[3]);
  for (const auto& t : titles_)
    EXPECT_EQ(t.title, t.window == second ? "finestra di prova numero due" : "finestra di prova numero uno");

  // A shorter title keeps the room of the longer one (a new string would have its size).
  desktop_.SetTitle(first, "Finestra di prova n. 1");
  Pass(lists);
  ASSERT_EQ(titles_.size(), 2u);
  for (const auto& t : titles_) {
    if (t.window != first) continue;
    EXPECT_EQ(t.title, "finestra di prova n. 1");
    // The new title has 22 characters, the old one 28; a capacity of at least 28 means the old
    // buffer is still there.
    EXPECT_GE(t.title.capacity(), std::string("finestra di prova numero uno").size());
  }

  // The second window was enumerated first, so the remaining one now moves into a slot that held
  // another title; both its strings must be its own.
  desktop_.RemoveWindow(second);
  Pass(lists);
  ASSERT_EQ(titles_.size(), 1u);
  EXPECT_EQ(titles_[0].window, first);
  EXPECT_EQ(titles_[0].title, "finestra di prova n. 1");
  EXPECT_EQ(titles_[0].text, "Finestra di prova n. 1");
}

TEST_F(PassTest, AnEmptyWordEntryClosesAllButTheProtected) {
  const auto one = Open("uno");
  const auto two = Open("due");
  // One character is too short to be collected, so this window survives although the empty word
  // entry would match it.
  const auto shortTitle = Open("x");
  Pass(FilterLists(Lists({"a"}, {""}, {"a"}, {"due"})));
  EXPECT_FALSE(desktop_.Exists(one));
  EXPECT_TRUE(desktop_.Exists(two));
  EXPECT_TRUE(desktop_.Exists(shortTitle));
  EXPECT_EQ(killCount_, 1);
}

TEST_F(PassTest, EachWindowOfASharedTitleGetsItsOwnRequest) {
  // Ignoring windows stay open after the request, so a second pass finds all three again and the
  // count goes from 3 to 6.
  const auto first = Open(SimWindow("Pop").Ignores());
  const auto second = Open(SimWindow("pop").Ignores());
  const auto padded = Open(SimWindow(" pop ").Ignores());
  const FilterLists lists(Lists({"pop"}, {"zz"}, {"zz"}, {"zz"}));
  Pass(lists);
  EXPECT_EQ(desktop_.CloseRequestsTo(first), 1u);
  EXPECT_EQ(desktop_.CloseRequestsTo(second), 1u);
  EXPECT_EQ(desktop_.CloseRequestsTo(padded), 1u);
  EXPECT_EQ(killCount_, 3);
  // Windows that ignore the request are asked, and counted, again at every pass.
  Pass(lists);
  EXPECT_EQ(desktop_.CloseRequestsTo(first), 2u);
  EXPECT_EQ(killCount_, 6);
}

TEST_F(PassTest, NeverAsksTheProgramsOwnWindowsNorTheShells) {
  const auto panel = Open(SimWindow("Quellix!").Own());
  const auto dialog = Open(SimWindow("Aggiungi").Own());
  const auto desk = desktop_.AddWindow(SimWindow("Program Manager").Shell());
  // This window shares its title with the program's own dialog and is closed, which shows that the
  // exemption goes by owner and not by title.
  const auto other = Open("Aggiungi");
  Pass(FilterLists(Lists({"quellix!"}, {""}, {"x"}, {"x"})));
  EXPECT_TRUE(desktop_.Exists(panel));
  EXPECT_TRUE(desktop_.Exists(dialog));
  EXPECT_TRUE(desktop_.Exists(desk));
  EXPECT_FALSE(desktop_.Exists(other));
  EXPECT_EQ(killCount_, 1);
}

TEST_F(PassTest, EveryRequestCountsWhateverBecameOfIt) {
  using Kind = CloseOutcome::Kind;
  KillCount count = 0;
  UncachedPrograms programs(desktop_);
  EXPECT_FALSE(RequestClose(desktop_, programs, WindowHandle{}, count));  // the null handle: nothing is asked
  EXPECT_EQ(count, 0);
  EXPECT_EQ(RequestClose(desktop_, programs, WindowHandle{0xdead}, count), (CloseOutcome{Kind::Gone, SimDesktop::kInvalidWindowHandle}));
  EXPECT_EQ(RequestClose(desktop_, programs, Open(SimWindow("x").Refuses()), count), (CloseOutcome{Kind::Refused, SimDesktop::kAccessDenied}));
  EXPECT_EQ(count, 2);
  // One more request must give 32768, a value that a signed 16-bit counter could not hold.
  count = 32767;
  EXPECT_EQ(RequestClose(desktop_, programs, Open("x"), count), CloseOutcome{});
  EXPECT_EQ(count, 32768);
  EXPECT_EQ(StatusText(count), "Chiuse 32768 finestre moleste.");
}

}  // namespace
}  // namespace quellix
