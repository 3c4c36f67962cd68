#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/rule_file_error.hpp"

namespace quellix {

// The file of the rules by program, in the program folder beside the list file.
inline constexpr const char* kProgramFileName = "Quellix.prog";

// What a rule by program does with the windows of its program: "mai" or "chiudi".
enum class ProgramAction { Never, Close, Press, Minimize };

// A "chiudi" rule's title condition: the list whose words and matching it takes
// (EqualList, WordList or PatternList) and its text as the file writes it (UTF-8).
struct TitleCondition {
  ListKind list = ListKind::WordList;
  std::string text;
  friend bool operator==(const TitleCondition&, const TitleCondition&) = default;
};

// One rule of the file, its fields as the file writes them (UTF-8, the spaces at both ends
// of the first three fields left out).
struct ProgramRule {
  ProgramAction action = ProgramAction::Never;
  std::string program;                      // a file name, "*" and "?" as wildcards
  std::optional<TitleCondition> condition;  // only for ProgramAction::Close
  std::string button;                       // only for ProgramAction::Press: the button's text as the file writes it
  friend bool operator==(const ProgramRule&, const ProgramRule&) = default;
};

// Why a line of the file is kept but not used.
enum class ProgramLineFault {
  None,
  TooLong,               // kLongestProgramLine bytes or more
  HoldsNul,              // a NUL byte
  NotUtf8,               // bytes that are not UTF-8 text
  UnknownAction,         // the first word is neither "mai" nor "chiudi"
  NoProgram,             // the program's field is missing or empty
  ProgramHasFolder,      // the program holds "\", "/" or ":"
  NeverWithCondition,    // "mai" with more fields after the program
  UnknownCondition,      // the third field is none of the captions
  ConditionWithoutText,  // a caption without the text, or with an empty one
  TooManyFields,         // more than four fields
  ShellProgram,          // "chiudi" without a title condition for a program of kShellPrograms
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

// The line that the writer writes for a rule: its fields joined by tabs, "mai" or "chiudi",
// the condition's caption as the options window writes it. A tab or line end inside a
// field becomes a space, so a rule always takes one line.
ProgramLine ProgramLineOf(const ProgramRule& rule);

// The bytes of the file: every line's text followed by CR LF, no byte-order mark.
RuleFileText FormatProgramFile(const ProgramLines& lines);

// The reason a line is not used, for the user: "la prima parola non è «mai» né «chiudi»".
const char* ProgramLineFaultText(ProgramLineFault fault);

// The one message, told at start, about the lines that are not used, with their numbers
// by reason; empty when every line is sound.
std::string DescribeProgramLineFaults(const std::string& path, const ProgramLines& lines);

// The rule as the record and the log name it: "annunci*.exe",
// "updater.exe, Con la parola: aggiornamento".
std::string ShownProgramRule(const ProgramRule& rule);
// The rule as the options window lists it: "Mai: keepass.exe",
// "Chiudi: updater.exe, Con la parola: aggiornamento".
std::string ProgramRuleListText(const ProgramRule& rule);

}  // namespace quellix
