#pragma once
#include <optional>
#include <string>

#include "engine/filter_lists.hpp"
#include "engine/guarded_file.hpp"
#include "engine/list_file.hpp"
#include "engine/rule_index.hpp"
#include "platform/file_store.hpp"

namespace quellix {

// The four lists of the whole run, the list file that holds them, and their index.
class ListStore {
 public:
  // The lists start as the delivered defaults until a read replaces them.
  ListStore(FileStore& files, std::string listFilePath);

  const FilterLists& Lists() const { return lists_; }
  // The lists arranged for a pass; rebuilt whenever the lists change.
  const RuleIndex& Index() const { return index_; }
  const std::string& ListFilePath() const { return file_.Path(); }

  // The first read of a run: a missing list file is created with the lists in memory
  // (the defaults), and the run goes on with them even where it cannot be created. Any
  // other error is marked atStart: the run goes on with the defaults.
  std::optional<RuleFileError> ReadListFileAtStart();

  // Replaces all four lists with the file's contents. On any error the lists stay as they
  // were and the file is left untouched; a file that could not be read is damaged.
  std::optional<RuleFileError> ReadListFile();

  // Writes contents to the list file through its guard (GuardedFile). The lists in use
  // change only by reading the file back.
  std::optional<RuleFileError> WriteListFile(const ListContents& contents);

  // The file on disk, for a change of it together with another file.
  GuardedFile& File() { return file_; }

  // Adds text as the new last entry of EqualList; a full list changes nothing.
  std::optional<RuleFileError> AppendEqualEntry(std::string text);

 private:
  // The lists of what was read, or the read's error.
  std::optional<RuleFileError> Take(RuleFileRead read);

  GuardedFile file_;
  FilterLists lists_;
  RuleIndex index_;  // always of lists_
};

}  // namespace quellix
