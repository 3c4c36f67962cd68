#pragma once
#include <string>

#include "app/topic.hpp"
#include "engine/close_record.hpp"
#include "engine/list_store.hpp"
#include "engine/program_store.hpp"
#include "engine/rule_set.hpp"
#include "platform/ansi_text.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// What a change of the rules came to, with the user's message (Italian, UTF-8) when
// something went wrong.
struct RuleChange {
  enum class Outcome {
    Applied,      // the files hold the new rules, and they were read back from them
    Refused,      // nothing changed anywhere (a full EqualList, an entry that is gone, a read-only file)
    NotWritten,   // the files are as they were; the picker's entry stays in memory all the same
    NotReadBack,  // the files hold the new rules, but reading them back failed
  };
  Outcome outcome = Outcome::Applied;
  std::string message;
  bool Written() const { return outcome == Outcome::Applied || outcome == Outcome::NotReadBack; }
};

// The messages of the start's read, one for each file (Italian, UTF-8); empty when the file
// was read whole.
struct RulesAtStart {
  std::string listFileMessage;
  std::string programFileMessage;
};

// The rules' home: the four lists and the list file that holds them, the rules by program
// and their file "Quellix.prog", the indexes that a pass, an event and the watch decide by,
// and every change of them as one transaction: both files checked before either is
// written, each written in one step and read back, the indexes rebuilt, one outcome with
// its message, and the views that joined ListsReplaced told.
class RuleBook {
 public:
  // programs and texts: each window's program and the text inside it, as the rule set in
  // force asks them; they outlive the book (texts null: no window is judged by its text).
  RuleBook(FileStore& files, const AnsiText& ansi, const SystemText& system, ProgramLookup& programs,
           std::string listFilePath, std::string programFilePath, WindowTextLookup* texts = nullptr);

  // The first read of a run.
  RulesAtStart ReadAtStart();

  const FilterLists& Lists() const { return lists_.Lists(); }
  // The lists made ready for the decisions; the same object for the whole run, rebuilt in
  // place whenever the lists change.
  const RuleIndex& Index() const { return lists_.Index(); }
  const std::string& ListFilePath() const { return lists_.ListFilePath(); }
  // The program file's lines as read, comments and lines not used too.
  const ProgramLines& Programs() const { return programs_.Lines(); }
  // The rules by program in use; the same object for the whole run, like Index().
  const ProgramRuleIndex& ProgramIndex() const { return programs_.Index(); }
  const std::string& ProgramFilePath() const { return programs_.Path(); }
  // What every judge takes: the indexes above, the code page and the windows' programs;
  // the same object for the whole run, like the indexes.
  const RuleSet& InForce() const { return inForce_; }

  // The picker's new EqualList entry.
  RuleChange AppendPickedTitle(std::string entry);
  // The options window's four lists, the rules by program as they were.
  RuleChange ReplaceLists(const ListContents& contents);
  // The options window's four lists and program file lines, in one transaction. The
  // program file is written only when its lines changed.
  RuleChange ReplaceRules(const ListContents& contents, const ProgramLines& programLines);
  // The record's title, trimmed and lower-cased as a pass takes it, as a new NeverList
  // entry. A title that is there already changes nothing.
  RuleChange NeverCloseAgain(const CloseRecord& record);
  // The entry that decided the record, taken out of its list. Refused when it is no longer
  // there, or is the list's only entry.
  RuleChange RemoveRule(const CloseRecord& record);
  // "mai" with the record's program. Refused when the record has no program; a rule that
  // is there already changes nothing.
  RuleChange NeverCloseProgram(const CloseRecord& record);
  // The list entry that decided the record, taken out of its list and added as a "chiudi"
  // rule of the record's program with that title condition. Refused when the record has no
  // program, was decided by a rule by program, or its entry cannot be taken out.
  RuleChange CloseOnlyInProgram(const CloseRecord& record);
  // A rule by program added at the end of the program file, every other line kept as it
  // is; the rule written in the form "Regola" opened from a record.
  RuleChange AddProgramRule(const ProgramRule& rule);

  // The lists or the rules by program in memory were read again from their files.
  Joinable<>& ListsReplaced() { return listsReplaced_; }

 private:
  std::string Describe(const RuleFileError& error) const;
  RuleChange ReadBack(RuleChange::Outcome failure);
  // Where the record's entry stands in contents' list, or a refusal.
  std::optional<RuleChange> TakeOutEntry(const CloseRecord& record, ListContents& contents) const;
  void Told(const RuleChange& change);

  const AnsiText& ansi_;
  const SystemText& system_;
  ProgramLookup& programLookup_;
  WindowTextLookup* texts_;
  ListStore lists_;
  ProgramStore programs_;
  RuleSet inForce_{ansi_, lists_.Index(), programs_.Index(), programLookup_, texts_};
  Topic<> listsReplaced_;
};

// The questions of the Registro's actions on a record's program (Italian, UTF-8).
std::string NeverProgramQuestion(const CloseRecord& record);
std::string OnlyInProgramQuestion(const CloseRecord& record, const AnsiText& ansi);
inline constexpr const char* kNoProgramMessage =
    "Quellix non ha potuto leggere il programma di questa finestra: non può fare una regola per il suo programma.";
inline constexpr const char* kDecidedByProgramMessage =
    "Questa finestra è stata chiusa da una regola per programma, non da una voce delle liste: non c'è una voce da "
    "spostare. La regola si cambia nella pagina \"Programmi\" delle opzioni.";

// The rule that the Registro makes of a record: "mai" with its program; "chiudi" with its
// program and its list entry as the title condition.
ProgramRule NeverRuleOf(const CloseRecord& record);
ProgramRule OnlyInProgramRuleOf(const CloseRecord& record, const AnsiText& ansi);

}  // namespace quellix
