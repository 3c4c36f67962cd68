#pragma once
#include <optional>
#include <string>

#include "engine/filter_lists.hpp"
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
  const std::string& ListFilePath() const { return path_; }

  // The first read of a run: a missing list file is created with the lists in memory
  // (the defaults), and the run goes on with them even where it cannot be created. Any
  // other error is marked atStart: the run goes on with the defaults.
  std::optional<ListFileError> ReadListFileAtStart();

  // Replaces all four lists with the file's contents. On any error the lists stay as they
  // were and the file is left untouched.
  std::optional<ListFileError> ReadListFile();

  // Writes contents to the list file in one step. On any error the old file stays whole.
  // A file marked read-only is refused before anything is written; a file that could not
  // be read is first kept beside it as ".bak".
  std::optional<ListFileError> WriteListFile(const ListContents& contents);

  // Adds text as the new last entry of EqualList; a full list changes nothing.
  std::optional<ListFileError> AppendEqualEntry(std::string text);

 private:
  FileStore& files_;
  std::string path_;
  FilterLists lists_;
  RuleIndex index_;  // always of lists_
  bool fileUnreadable_ = false;  // the file exists but its last read failed
};

}  // namespace quellix
