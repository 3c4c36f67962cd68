// The verdict on a typed title, checked against what a pass over the simulated desktop does
// with a window of that title.
#include "engine/title_verdict.hpp"

#include <gtest/gtest.h>

#include "engine/close_log_reader.hpp"
#include "engine/pass.hpp"
#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"

namespace quellix {
namespace {

using Kind = TitleVerdict::Kind;
// Short names that keep each row of the case tables below on a line or two.
constexpr auto E = ListKind::EqualList, W = ListKind::WordList, P = ListKind::PatternList, N = ListKind::NeverList;

// One row: the typed title and what is expected of it. A rule of {} stands for a verdict that no
// entry decided, so CheckAgainstAPass reads the rule's value only in rows of Kind::Condemned.
struct Case {
  std::string typed;  // UTF-8, as the field holds it
  Kind kind;
  Ruling rule;
  std::string text;
};

// The verdict, its text, and a pass over a window of the typed title: closed exactly when
// condemned, and recorded under the verdict's own entry.
void CheckAgainstAPass(const FilterLists& lists, const std::vector<Case>& cases) {
  const Cp1252Text ansi;
  for (const auto& c : cases) {
    // The trace is cut at 60 bytes because one row's title is over 64 KiB long and would flood a
    // failure's output.
    SCOPED_TRACE(c.typed.substr(0, 60));
    // Desktop, recorder, titles and count are new for every row. That is why the checks below can
    // expect an absolute count of 0 or 1 and look at record 0.
    SimDesktop desktop;
    const ListsOnly rules(desktop, ansi, lists);
    const TitleVerdict verdict = JudgeTypedTitle(rules, c.typed);
    EXPECT_EQ(verdict, (TitleVerdict{c.kind, c.rule}));
    EXPECT_EQ(VerdictText(verdict, rules), c.text);
    // An empty field has a verdict and a text to check, but no window title to run a pass over.
    if (c.kind == Kind::Empty) continue;

    SimLocalClock clock;
    CloseRecorder recorder(clock);
    TitleCollection titles;
    KillCount count = 0;
    // A window holds the text in the code page, up to its first NUL.
    desktop.AddWindow(SimWindow(ansi.FromUtf8(c.typed.substr(0, c.typed.find('\0')))));
    PassContext pass{desktop, rules, titles, count, &recorder};
    RunPass(pass);
    EXPECT_EQ(count, c.kind == Kind::Condemned ? 1 : 0);
    if (c.kind == Kind::Condemned) {
      // The next line indexes the records, so a wrong size must stop here. ASSERT returns from
      // this helper only; the calling test goes on after it.
      ASSERT_EQ(recorder.Records().size(), 1u);
      EXPECT_EQ(recorder.Records()[0].rule, *c.rule);
    }
  }
}

TEST(TitleVerdict, IsThePassOwnOverEveryList) {
  // The lists stand in the order equal, word, pattern, never, and their bytes are in the code
  // page, while the typed titles are UTF-8. A rule's number is the entry's place from zero, and
  // empty or broken entries keep their places: "finestra ?" is pattern 3, after "[abc" and "".
  const FilterLists lists({ListEntries{"offerta speciale", "Offerta Maiuscola", ""},
                           {"vinto", "Pubblicit\xe0", "citt\xe0", "premio"},
                           {"annuncio n. #*", "[abc", "", "finestra ?", "[z-a]*"},
                           {"posta in arrivo", "Documento Importante", "vinto un premio"}});
  // The only word that matches stands at the very end, after 65,544 other bytes and in capitals,
  // so a search that stopped early in a long title would miss it.
  const std::string paste = "Offerta " + std::string(64 * 1024, 'a') + " PREMIO";
  // The rows pair near misses. The browser's suffix does not count, yet "offerta speciale!" is not
  // equal to its entry. "Vinto un premio" holds two listed words, but never entry 2 goes first.
  // One character left after trimming is too short, while the two of "ab" are judged.
  CheckAgainstAPass(lists, {
      {"Offerta speciale", Kind::Condemned, DecidingRule{E, 0}, "Chiusa da «Uguale a»: offerta speciale"},
      {"  OFFERTA speciale - Microsoft Internet Explorer ", Kind::Condemned, DecidingRule{E, 0},
       "Chiusa da «Uguale a»: offerta speciale"},
      {"offerta speciale - microsoft internet explorer - [non in linea]", Kind::Condemned, DecidingRule{E, 0},
       "Chiusa da «Uguale a»: offerta speciale"},
      {"offerta speciale!", Kind::LeftAlone, {}, kLeftAloneVerdict},
      {"Offerta Maiuscola", Kind::LeftAlone, {}, kLeftAloneVerdict},  // an entry with capitals never matches
      {" - microsoft internet explorer", Kind::LeftAlone, {}, kLeftAloneVerdict},  // the empty entry, never
      {"Hai VINTO!", Kind::Condemned, DecidingRule{W, 0}, "Chiusa da «Con la parola»: vinto"},
      {"Vinto un premio", Kind::Spared, DecidingRule{N, 2}, "Mai chiusa: «Diverso da»: vinto un premio"},
      {"Posta in arrivo", Kind::Spared, DecidingRule{N, 0}, "Mai chiusa: «Diverso da»: posta in arrivo"},
      {"Documento Importante", Kind::LeftAlone, {}, kLeftAloneVerdict},  // protects nothing either
      {"PUBBLICITÀ", Kind::LeftAlone, {}, kLeftAloneVerdict},
      {"CITTÀ di Roma", Kind::Condemned, DecidingRule{W, 2}, "Chiusa da «Con la parola»: città"},
      {"Annuncio n. 42", Kind::Condemned, DecidingRule{P, 0}, "Chiusa da «Simile a»: annuncio n. #*"},
      {"Finestra 7 - Microsoft Internet Explorer", Kind::Condemned, DecidingRule{P, 3},
       "Chiusa da «Simile a»: finestra ?"},
      {"[abc", Kind::LeftAlone, {}, kLeftAloneVerdict},  // broken patterns match nothing
      {"zebra", Kind::LeftAlone, {}, kLeftAloneVerdict},
      {"ab", Kind::LeftAlone, {}, kLeftAloneVerdict},
      {"x", Kind::TooShort, {}, kTooShortVerdict},
      {"   x  ", Kind::TooShort, {}, kTooShortVerdict},
      {"   ", Kind::TooShort, {}, kTooShortVerdict},
      {std::string("ab\0vinto", 8), Kind::LeftAlone, {}, kLeftAloneVerdict},
      {"", Kind::Empty, {}, ""},
      {paste, Kind::Condemned, DecidingRule{W, 3}, "Chiusa da «Con la parola»: premio"},
  });
}

// The empty word is found in every title and stands at place 0, so "hai vinto" is put down to it
// and not to "vinto" at place 1. "Casa" is still spared, and "z" is still too short to be judged.
TEST(TitleVerdict, TheEmptyWordClosesEveryTitleThatNeverListLeaves) {
  const FilterLists lists({ListEntries{""}, {"", "vinto"}, {""}, {"casa"}});
  CheckAgainstAPass(lists, {
      {"Qualsiasi finestra", Kind::Condemned, DecidingRule{W, 0}, "Chiusa da «Con la parola»: (voce vuota)"},
      {"hai vinto", Kind::Condemned, DecidingRule{W, 0}, "Chiusa da «Con la parola»: (voce vuota)"},
      {"Casa", Kind::Spared, DecidingRule{N, 0}, "Mai chiusa: «Diverso da»: casa"},
      {"z", Kind::TooShort, {}, kTooShortVerdict},
  });
}

// The verdict is built by hand, so only its wording is tested. The entry has 303 characters; the
// text shows the first 120, which are "a b" with the tab turned into a space and 117 times c, and
// then the ellipsis.
TEST(TitleVerdict, ALongEntryIsNamedOnOneLineAndCut) {
  const Cp1252Text ansi;
  SimDesktop desktop;
  const ListsOnly rules(desktop, ansi, FilterLists({ListEntries{"x"}, {"a\tb" + std::string(300, 'c')}, {"x"}, {"x"}}));
  const std::string text = VerdictText({Kind::Condemned, DecidingRule{W, 0}}, rules);
  EXPECT_EQ(text, "Chiusa da «Con la parola»: a b" + std::string(117, 'c') + "…");
}

// A line has exactly six fields parted by tabs: time, list, entry, title, program and outcome. The
// record key is the line without its last field, so two lines that differ only in their outcome
// share one key.
TEST(CloseLogReader, ReadsTheWritersLinesAndSkipsMalformedOnes) {
  const std::string good = "2026-12-25 14:03:07\tUguale a\tofferta\tOfferta - X\tannunci.exe\tchiesta";
  const auto read = ReadCloseLogLine(good);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->time, (LocalTime{2026, 12, 25, 14, 3, 7}));
  EXPECT_EQ(read->list, ListKind::EqualList);
  EXPECT_EQ(read->entry, "offerta");
  EXPECT_EQ(read->title, "Offerta - X");
  EXPECT_EQ(read->program, "annunci.exe");
  EXPECT_EQ(read->outcome, CloseOutcome::Kind::Posted);
  EXPECT_EQ(read->recordKey, "2026-12-25 14:03:07\tUguale a\tofferta\tOfferta - X\tannunci.exe");
  // Entry, title and program may be empty as long as their tabs are there.
  EXPECT_EQ(ReadCloseLogLine("2026-12-25 14:03:07\tSimile a\t\t\t\tgià chiusa")->outcome, CloseOutcome::Kind::Gone);
  // A rule by program: its list field "Programma", its entry the rule as the user reads it.
  const auto byProgram =
      ReadCloseLogLine("2026-12-25 14:03:07\tProgramma\tupdater.exe, Con la parola: x\tX 2\tupdater.exe\tchiesta");
  ASSERT_TRUE(byProgram);
  EXPECT_TRUE(byProgram->byProgram);
  EXPECT_EQ(byProgram->entry, "updater.exe, Con la parola: x");
  EXPECT_FALSE(read->byProgram);
  // From the fourth row on the program is empty, which is allowed, as seen above. Those rows fail
  // for a time without seconds, month 13, a T between date and time, a list that closes nothing, a
  // small first letter, and an outcome that is not known.
  for (const std::string bad : {
           "",
           "2026-12-25 14:03:07\tUguale a\tofferta\tOfferta - X\tannunci.exe",           // five fields
           "2026-12-25 14:03:07\tUguale a\tofferta\tOfferta\t- X\tannunci.exe\tchiesta",  // seven
           "2026-12-25 14:03\tUguale a\tofferta\tOfferta - X\t\tchiesta",
           "2026-13-25 14:03:07\tUguale a\tofferta\tOfferta - X\t\tchiesta",
           "2026-12-25T14:03:07\tUguale a\tofferta\tOfferta - X\t\tchiesta",
           "2026-12-25 14:03:07\tDiverso da\tofferta\tOfferta - X\t\tchiesta",  // spares, never logged
           "2026-12-25 14:03:07\tuguale a\tofferta\tOfferta - X\t\tchiesta",
           "2026-12-25 14:03:07\tUguale a\tofferta\tOfferta - X\t\tchiusa",
       })
    EXPECT_FALSE(ReadCloseLogLine(bad)) << bad;

  std::vector<std::string> titles;
  // Lines may end in CRLF or in LF alone. The rubbish and the blank line are skipped without
  // ending the walk, and so is the tail of 30 characters, which breaks off after the first letter
  // of the entry. Two titles remain.
  ForEachLoggedClose(good + "\r\nrubbish\r\n\r\n" + good + "\n" + good.substr(0, 30),
                     [&](const LoggedClose& l) { titles.emplace_back(l.title); });
  EXPECT_EQ(titles, (std::vector<std::string>{"Offerta - X", "Offerta - X"}));
}

}  // namespace
}  // namespace quellix
