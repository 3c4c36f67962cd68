#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/rule_file_error.hpp"

namespace quellix {

// The file of the rules by program, in the program folder beside the list file.
inline constexpr const char* kProgramFileName = "Quellix.prog";

// What a rule by program does with the windows of its program: "mai", "chiudi", "premi"
// (presses a button of the window) or "riduci" (minimises it).
enum class ProgramAction { Never, Close, Press, Minimize };

// What a condition looks at: the window's title, or the texts of the controls inside it.
enum class ConditionSubject : std::uint8_t { Title, WindowText };

// A rule's condition: on the title, the list whose words and matching it takes (EqualList,
// WordList or PatternList); on the window's text ("Con il testo"), always WordList: the
// controls' texts hold it. Its text as the file writes it (UTF-8).
struct TitleCondition {
  ListKind list = ListKind::WordList;
  std::string text;
  ConditionSubject subject = ConditionSubject::Title;
  bool OnWindowText() const { return subject == ConditionSubject::WindowText; }
  friend bool operator==(const TitleCondition&, const TitleCondition&) = default;
};
// The condition on the window's text, as the file writes it.
inline constexpr const char* kWindowTextCaption = "Con il testo";
inline TitleCondition WindowTextCondition(std::string text) {
  return {ListKind::WordList, std::move(text), ConditionSubject::WindowText};
}
// The condition's caption: "Uguale a", "Con la parola", "Simile a" or "Con il testo".
const char* ConditionCaption(const TitleCondition& condition);

// One rule of the file, its fields as the file writes them (UTF-8, the spaces at both ends
// of the first three fields left out).
struct ProgramRule {
  ProgramAction action = ProgramAction::Never;
  std::string program;                      // a file name, "*" and "?" as wildcards
  std::optional<TitleCondition> condition;  // always for ProgramAction::Press, optional for the others
  std::string button;                       // only for ProgramAction::Press: the button's text as the file writes it
  friend bool operator==(const ProgramRule&, const ProgramRule&) = default;
};

// Why a line of the file is kept but not used.
enum class ProgramLineFault {
  None,
  TooLong,               // kLongestProgramLine bytes or more
  HoldsNul,              // a NUL byte
  NotUtf8,               // bytes that are not UTF-8 text
  UnknownAction,         // the first word is none of "mai", "chiudi", "premi", "riduci"
  NoProgram,             // the program's field is missing or empty
  ProgramHasFolder,      // the program holds "\", "/" or ":"
  UnknownCondition,      // the third field is none of the captions
  ConditionWithoutText,  // a caption without the text, or with an empty one
  TooManyFields,         // more than four fields, five for "premi"
  ShellProgram,          // "chiudi" or "riduci" without a condition for a program of kShellPrograms
  PressWithoutCondition,  // "premi" with the program alone
  NoButton,               // "premi" without the button's field, or with an empty one
  PressShellProgram,      // "premi" naming a program of kShellPrograms without wildcards
};
// Lines of this many bytes or more are not read as rules.
inline constexpr std::size_t kLongestProgramLine = 64 * 1024;

// Whether the fault is one of the file's bytes (damage) rather than of its rules.
inline bool IsDamage(ProgramLineFault fault) {
  return fault == ProgramLineFault::TooLong || fault == ProgramLineFault::HoldsNul ||
         fault == ProgramLineFault::NotUtf8;
}

// One line of the file, kept as it was read so that an unchanged file is written back
// byte for byte, and a line that cannot be used is written back as it was.
struct ProgramLine {
  std::string text;                 // the bytes of the line without its line end
  std::optional<ProgramRule> rule;  // what it says, also for a rule kept for ShellProgram
  ProgramLineFault fault = ProgramLineFault::None;

  bool IsComment() const { return !rule && fault == ProgramLineFault::None; }
  bool InUse() const { return rule && fault == ProgramLineFault::None; }
  friend bool operator==(const ProgramLine&, const ProgramLine&) = default;
};
using ProgramLines = std::vector<ProgramLine>;

// Reads one line (without its line end).
ProgramLine ParseProgramLine(std::string_view text);

// Reads a file's bytes: an optional UTF-8 byte-order mark (or several), lines ending in CR LF or a lone
// LF, the last one perhaps without an end. Every line is kept, whatever it holds.
ProgramLines ParseProgramFile(std::string_view bytes);

// The line that the writer writes for a rule: its fields joined by tabs, its verb ("mai",
// "chiudi", "premi", "riduci"), the condition's caption as the options window writes it,
// then a press's button. A tab or line end inside a
// field becomes a space, so a rule always takes one line.
ProgramLine ProgramLineOf(const ProgramRule& rule);

// The bytes of the file: every line's text followed by CR LF, no byte-order mark.
RuleFileText FormatProgramFile(const ProgramLines& lines);

// The reason a line is not used, for the user: "manca il programma".
const char* ProgramLineFaultText(ProgramLineFault fault);

// The one message, told at start, about the lines that are not used, with their numbers
// by reason; empty when every line is sound.
std::string DescribeProgramLineFaults(const std::string& path, const ProgramLines& lines);

// The rule as the record and the log name it: "annunci*.exe",
// "updater.exe, Con la parola: aggiornamento", a press's with its button:
// "updater.exe, Con la parola: aggiornamento disponibile → «Più tardi»".
std::string ShownProgramRule(const ProgramRule& rule);
// The rule as the options window lists it: "Mai: keepass.exe",
// "Chiudi: updater.exe, Con la parola: aggiornamento", "Riduci: chat.exe",
// "Premi: updater.exe, Con la parola: aggiornamento disponibile → «Più tardi»".
std::string ProgramRuleListText(const ProgramRule& rule);

}  // namespace quellix
