#include "engine/list_store.hpp"

#include <utility>

namespace quellix {

ListStore::ListStore(FileStore& files, std::string listFilePath)
    : file_(files, RuleFile::Lists, std::move(listFilePath)), lists_(DefaultFilterLists()), index_(lists_) {}

std::optional<RuleFileError> ListStore::ReadListFileAtStart() {
  auto read = file_.Read();
  if (read.Missing()) {
    WriteListFile(lists_.Contents());  // where it can; the defaults serve either way
    return std::nullopt;
  }
  auto error = Take(std::move(read));
  if (error) error->atStart = true;
  return error;
}

std::optional<RuleFileError> ListStore::ReadListFile() { return Take(file_.Read()); }

std::optional<RuleFileError> ListStore::Take(RuleFileRead read) {
  if (read.error) return std::move(read.error);
  auto parsed = ParseListFile(read.bytes);
  file_.MarkDamaged(parsed.error.has_value());
  if (parsed.error) return file_.Own(std::move(*parsed.error));
  lists_ = std::move(parsed.lists);
  index_ = RuleIndex(lists_);
  return std::nullopt;
}

std::optional<RuleFileError> ListStore::WriteListFile(const ListContents& contents) {
  return file_.Save(FormatListFile(contents));
}

std::optional<RuleFileError> ListStore::AppendEqualEntry(std::string text) {
  if (lists_.AppendEqual(std::move(text))) {
    index_ = RuleIndex(lists_);
    return std::nullopt;
  }
  RuleFileError e;
  e.kind = RuleFileError::Kind::ListFull;
  return file_.Own(std::move(e));
}

}  // namespace quellix
