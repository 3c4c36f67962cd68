#pragma once
#include <array>
#include <string>
#include <string_view>

namespace quellix {

// The simple upper case of a code point, as the system compares file names without regard
// to case; the code point itself when it has none.
char32_t SimpleUpperCase(char32_t c);

// A program's file name as the rules compare it: its code points in simple upper case, in
// UTF-8. A byte that begins no UTF-8 character stands for itself, as one of the code points
// U+DC80 to U+DCFF (written as UTF-8 writes them), which no character of a UTF-8 text can
// be; so the folded text is well formed, and a character's bytes are never taken for
// another's.
std::string FoldedProgramName(std::string_view utf8);

// Whether every byte of the text belongs to a well-formed UTF-8 character.
bool IsWellFormedUtf8(std::string_view text);

// The program of a rule, as the file writes it: a file name without a folder in which "*"
// stands for any run of characters, the empty one too, and "?" for any one character. It
// is compared with a window's program without regard to case; one without a dot also
// matches the name with ".exe" after it ("annunci*" matches "Annunci2.EXE").
class ProgramNamePattern {
 public:
  explicit ProgramNamePattern(std::string_view utf8);

  bool MatchesFolded(std::string_view foldedName) const;
  bool Matches(std::string_view name) const { return MatchesFolded(FoldedProgramName(name)); }

  bool HasWildcard() const { return wildcard_; }
  bool HasDot() const { return dot_; }
  // The pattern folded as names are: for one without wildcards, the one name it matches
  // (and, without a dot, that name with ".EXE").
  const std::string& Folded() const { return folded_; }

 private:
  bool MatchesWhole(std::string_view name) const;

  std::string folded_;
  bool wildcard_ = false;
  bool dot_ = false;
};

// ".EXE" as FoldedProgramName gives it.
inline constexpr std::string_view kFoldedExeSuffix = ".EXE";

// The shell's and the system's programs, and this one, whose windows are not the user's
// to close: a "chiudi" rule without a title condition is never used for them.
inline constexpr std::array<std::string_view, 13> kShellPrograms{
    "explorer.exe",     "Quellix.exe",       "dwm.exe",
    "csrss.exe",        "winlogon.exe",      "consent.exe",
    "ApplicationFrameHost.exe", "sihost.exe", "ShellExperienceHost.exe",
    "StartMenuExperienceHost.exe", "SearchHost.exe", "TextInputHost.exe",
    "LogonUI.exe"};

// Whether the pattern matches any of kShellPrograms: a wildcard that could take one of
// them ("*.exe", "e*") counts as naming it.
bool MatchesShellProgram(const ProgramNamePattern& pattern);
// Whether a program's name, folded as FoldedProgramName folds it, is one of kShellPrograms.
bool IsShellProgramFolded(std::string_view foldedName);

}  // namespace quellix
