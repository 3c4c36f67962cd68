#pragma once
#include <string>

#include "app/topic.hpp"
#include "engine/close_record.hpp"
#include "engine/list_store.hpp"
#include "platform/ansi_text.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// What a change of the rules came to, with the user's message (Italian, UTF-8) when
// something went wrong.
struct RuleChange {
  enum class Outcome {
    Applied,      // the file holds the new rules, and they were read back from it
    Refused,      // nothing changed anywhere (a full EqualList, an entry that is gone)
    NotWritten,   // the file is as it was; the picker's entry stays in memory all the same
    NotReadBack,  // the file holds the new rules, but reading them back failed
  };
  Outcome outcome = Outcome::Applied;
  std::string message;
  bool Written() const { return outcome == Outcome::Applied || outcome == Outcome::NotReadBack; }
};

// The rules' home: the four lists and the list file that holds them, the index that a pass,
// an event and the watch decide by, and every change of them as one transaction: the file
// written in one step, read back, the index rebuilt, one outcome with its message, and the
// views that joined ListsReplaced told.
class RuleBook {
 public:
  RuleBook(FileStore& files, const AnsiText& ansi, const SystemText& system, std::string listFilePath);

  // The first read of a run; the user's message, empty when the file was read (or made).
  std::string ReadAtStart();

  const FilterLists& Lists() const { return lists_.Lists(); }
  // The lists made ready for the decisions; the same object for the whole run, rebuilt in
  // place whenever the lists change.
  const RuleIndex& Index() const { return lists_.Index(); }
  const std::string& ListFilePath() const { return lists_.ListFilePath(); }

  // The picker's new EqualList entry.
  RuleChange AppendPickedTitle(std::string entry);
  // The options window's four lists.
  RuleChange ReplaceLists(const ListContents& contents);
  // The record's title, trimmed and lower-cased as a pass takes it, as a new NeverList
  // entry. A title that is there already changes nothing.
  RuleChange NeverCloseAgain(const CloseRecord& record);
  // The entry that decided the record, taken out of its list. Refused when it is no longer
  // there, or is the list's only entry.
  RuleChange RemoveRule(const CloseRecord& record);

  // The lists in memory were read again from the list file.
  Joinable<>& ListsReplaced() { return listsReplaced_; }

 private:
  std::string Describe(const ListFileError& error) const;
  RuleChange ReadBack(RuleChange::Outcome failure);
  void Told(const RuleChange& change);

  const AnsiText& ansi_;
  const SystemText& system_;
  ListStore lists_;
  Topic<> listsReplaced_;
};

}  // namespace quellix
