#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/rule_trial.hpp"
#include "engine/filter_lists.hpp"
#include "engine/program_file.hpp"
#include "engine/program_rule_index.hpp"
#include "engine/rule_index.hpp"
#include "engine/rule_set.hpp"
#include "engine/title_verdict.hpp"
#include "platform/ansi_text.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// The questions before "Aggiungi" adds an entry that closes too much (UTF-8).
inline constexpr const char* kEmptyWordQuestion = "Una voce vuota chiude tutte le finestre.";
inline constexpr const char* kAnyTitlePatternQuestion = "Uno schema fatto solo di * e ? chiude tutte le finestre.";
inline constexpr const char* kAddAnyway = "Aggiungerla lo stesso?";

// Whether the button that a "premi" rule names is in the window, and can be pressed now.
enum class ButtonState { NotAsked, Missing, NotReady, Ready };

// One window now open, as a pass would see it, and what the edited lists would do to it.
struct JudgedWindow {
  WindowHandle window;
  std::string text;      // as read (ANSI)
  std::string title;     // normalised
  std::string program;   // its file name (UTF-8); empty when it cannot be read
  TitleVerdict verdict;  // Condemned (acted on: closed, pressed or minimised), Spared or LeftAlone
  // Spared by its NeverList entry from an entry that would close it.
  bool sparedFromClosing = false;
  // For a press: the button as the rule names it (UTF-8), and what the window holds of it.
  std::string button;
  ButtonState buttonState = ButtonState::NotAsked;
};

// An entry that "Aggiungi" is about to add, with the lists that it would make, built once:
// kept when the user agrees, dropped when not.
struct ProposedEntry {
  ListKind list;
  std::string entry;
  std::string question;   // for Toolkit::Ask; empty: add it without asking
  int newlyClosed = 0;    // windows now open that it alone would close
};

// A rule by program that "Aggiungi" of the page "Programmi" is about to add, with the
// question to ask first.
struct ProposedProgramRule {
  ProgramRule rule;
  std::string question;  // for Toolkit::Ask; empty: add it without asking
  int newlyClosed = 0;   // windows now open that it would act on and the rules leave alone
};

// The options window's lists as they stand, not yet saved, tried before they act: a title
// judged as a pass would judge it, the windows now open judged the same way, and the
// questions before an entry that closes too much. Nothing is asked to close. The lists are
// made ready after a change of an entry when they are next needed (the Prova page makes
// them ready when it shows), never for a keystroke: at 10,000 entries a list that takes
// tens of milliseconds, which "Aggiungi" and "Cancella" do not wait for.
class RuleTester {
 public:
  // saved: the rules that the passes use now, whose lookup tells each open window's
  // program; what it refers to and desktop outlive the tester. editedPrograms are the
  // program file's lines as the window holds them.
  RuleTester(Desktop& desktop, const RuleSet& saved, ListContents edited, ProgramLines editedPrograms = {});

  const FilterLists& Edited() const { return EditedRules().Lists(); }
  // The edited lists made ready, now if a change came since they last were.
  const RuleIndex& EditedRules() const;
  // After an entry was removed, or the lists changed otherwise.
  void SetEdited(ListContents edited);

  // The edited rules by program made ready, now if they changed since they last were.
  const ProgramRuleIndex& EditedProgramRules() const;
  void SetEditedPrograms(ProgramLines lines);
  // The edited lists and rules by program, both made ready, as the judges take them.
  RuleSet EditedRuleSet() const { return saved_.With(EditedRules(), EditedProgramRules()); }

  // The verdict on what the user typed, as a window of the typed program would have it
  // (empty: a window whose program is not known), and its text.
  TitleVerdict Judge(std::string_view typedUtf8, std::string_view programUtf8 = {}) const {
    return JudgeTypedTitle(EditedRuleSet(), typedUtf8, programUtf8);
  }
  std::string VerdictOf(std::string_view typedUtf8, std::string_view programUtf8 = {}) const;

  // Every top-level window that a pass would judge (neither the program's own nor the
  // shell's, a title of two characters or more), those that would be acted on first, each
  // group in the platform's order. A window that a "premi" rule decides has its controls
  // read once, to tell whether the button is there.
  std::vector<JudgedWindow> OpenWindows() const;

  // What adding entry at the end of list would do, and the question to ask first: an
  // entry that matches every title, or one that would close two windows now open or more
  // that the saved lists leave alone. One such window, the pop-up that the entry is
  // written for, needs no question.
  ProposedEntry Propose(ListKind list, std::string entry) const;
  // The proposed entry joins the edited lists.
  void Accept(ProposedEntry&& proposed);

  // What adding rule at the end of the program file would do, and the question to ask
  // first: a "chiudi" rule for every program without a title condition, or one that would
  // close, press in or minimise two windows now open or more that the rules as edited
  // leave alone. A "mai" rule acts on nothing.
  ProposedProgramRule ProposeProgramRule(ProgramRule rule) const;

 private:
  struct OpenTitle {
    WindowHandle window;
    std::string text, title;
  };
  // After a walk that asked the program of every window a pass judges.
  void ForgetWindowsGone() const;
  std::vector<OpenTitle> ReadOpenTitles() const;

  Desktop& desktop_;
  RuleSet saved_;
  ListContents edited_;
  mutable std::optional<RuleIndex> index_;  // of edited_, made when first needed
  // The entries of the edited lists that the saved ones lack, ready to judge: a question
  // leaves out the windows that they decide already.
  ListContents added_;
  RuleIndex addedRules_;
  ProgramLines editedPrograms_;
  mutable std::optional<ProgramRuleIndex> programIndex_;  // of editedPrograms_, made when first needed
};

// How many of the windows a "mai" line (by its index in the file) keeps from the lists'
// closing.
int WindowsSparedByProgram(const std::vector<JudgedWindow>& windows, int line);

// How many of the windows a NeverList entry (by its index) keeps from being closed.
int WindowsSpared(const std::vector<JudgedWindow>& windows, int neverEntry);

// The length from which an entry of list matches every title, if it does: the empty
// WordList entry (0), and a pattern made only of "*" and "?" (and "[]", which stands for
// nothing) with one star at least, which takes every title as long as its question marks.
std::optional<std::size_t> MatchesEveryTitleFrom(ListKind list, std::string_view entry);

}  // namespace quellix
