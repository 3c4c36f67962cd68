#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellix {

enum class ListKind : int { EqualList = 0, WordList = 1, PatternList = 2, NeverList = 3 };
inline constexpr std::array<ListKind, 4> kAllListKinds{ListKind::EqualList, ListKind::WordList,
                                                      ListKind::PatternList, ListKind::NeverList};

// The endings that the browser adds to its window titles, in lower case.
inline constexpr std::string_view OfflineSuffix = " - microsoft internet explorer - [non in linea]";
inline constexpr std::string_view BrowserSuffix = " - microsoft internet explorer";

// A list's upper index is a 16-bit signed number, so a list holds at most this many entries.
inline constexpr std::size_t kMaxListEntries = 32768;

using ListEntries = std::vector<std::string>;
using ListContents = std::array<ListEntries, 4>;  // in ListKind order

// Where the rule that decided stands: in one of the four lists, or on a line of the file
// of the rules by program.
enum class RuleOrigin : std::uint8_t {
  List,          // an entry of a list
  NeverProgram,  // a "mai" line: the window's program is never touched
  CloseProgram,  // a "chiudi" line: the window's program, and its title condition if any
  PressProgram,     // a "premi" line: the window's button named by the line is pressed
  MinimizeProgram,  // a "riduci" line: the window is minimised
};

// What a decision does to a window.
enum class WindowAction : std::uint8_t { None, Close, Press, Minimize };

// The rule that decided about a title, as a pass tries them: one entry of one list, or one
// line of the program file.
struct DecidingRule {
  ListKind list = ListKind::EqualList;  // for RuleOrigin::List
  int entry = 0;  // its index in the list, or the line's index in the program file (0 for the first)
  RuleOrigin origin = RuleOrigin::List;
  // Whether the rule acts on the window: a NeverList entry or a "mai" line spares it; any
  // other rule closes, presses or minimises, as Action() says.
  bool Condemns() const { return Action() != WindowAction::None; }
  bool ByProgram() const { return origin != RuleOrigin::List; }
  // What the rule does to the window it decides.
  WindowAction Action() const {
    switch (origin) {
      case RuleOrigin::List: return list == ListKind::NeverList ? WindowAction::None : WindowAction::Close;
      case RuleOrigin::NeverProgram: return WindowAction::None;
      case RuleOrigin::CloseProgram: return WindowAction::Close;
      case RuleOrigin::PressProgram: return WindowAction::Press;
      case RuleOrigin::MinimizeProgram: return WindowAction::Minimize;
    }
    return WindowAction::None;
  }
  friend bool operator==(const DecidingRule&, const DecidingRule&) = default;
};
// The rule that decided, or nothing: no rule spoke, and the title is left alone.
using Ruling = std::optional<DecidingRule>;

// A list by its tab caption in the options window: "Uguale a", "Con la parola", "Simile a",
// "Diverso da".
const char* ListCaption(ListKind kind);
// The list field that the record, the log and the verdicts show for a rule: its list's
// caption, or "Programma" for a rule by program.
const char* RuleCaption(const DecidingRule& rule);
inline constexpr const char* kProgramRuleCaption = "Programma";

// The user's four title-rule lists. Every list holds at least one entry; entries are
// kept exactly as read or appended (no trimming, no change of case, duplicates allowed).
class FilterLists {
 public:
  FilterLists();  // one empty entry in each list
  explicit FilterLists(ListContents contents);

  const ListEntries& operator[](ListKind kind) const { return contents_[Index(kind)]; }
  std::int16_t UpperIndex(ListKind kind) const {
    return static_cast<std::int16_t>((*this)[kind].size() - 1);
  }
  const ListContents& Contents() const { return contents_; }
  // The text of an entry, exactly as the list file holds it.
  const std::string& Entry(DecidingRule rule) const {
    return contents_[Index(rule.list)][static_cast<std::size_t>(rule.entry)];
  }

  // Adds text as the new last entry of EqualList; false, and nothing changed, when the
  // list already holds as many entries as its upper index can count.
  bool AppendEqual(std::string text);

  friend bool operator==(const FilterLists&, const FilterLists&) = default;

 private:
  static std::size_t Index(ListKind kind) { return static_cast<std::size_t>(kind); }
  ListContents contents_;
};

}  // namespace quellix
