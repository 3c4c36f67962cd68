#include "engine/list_store.hpp"

#include <utility>

namespace quellix {
namespace {

ListFileError FileFailure(ListFileError::Kind kind, const std::string& path, FileError cause) {
  ListFileError e;
  e.kind = kind;
  e.path = path;
  e.file = std::move(cause);
  return e;
}

}  // namespace

ListStore::ListStore(FileStore& files, std::string listFilePath)
    : files_(files), path_(std::move(listFilePath)), lists_(DefaultFilterLists()), index_(lists_) {}

std::optional<ListFileError> ListStore::ReadListFileAtStart() {
  auto error = ReadListFile();
  if (error && error->kind == ListFileError::Kind::ReadFailed && error->file && error->file->kind == FileError::Kind::NotFound) {
    WriteListFile(lists_.Contents());  // where it can; the defaults serve either way
    return std::nullopt;
  }
  if (error) error->atStart = true;
  return error;
}

std::optional<ListFileError> ListStore::ReadListFile() {
  auto read = files_.ReadWholeFile(path_);
  if (read.error) {
    if (read.error->kind != FileError::Kind::NotFound) fileUnreadable_ = true;
    return FileFailure(ListFileError::Kind::ReadFailed, path_, std::move(*read.error));
  }
  auto parsed = ParseListFile(read.bytes);
  if (parsed.error) {
    fileUnreadable_ = true;
    parsed.error->path = path_;
    return parsed.error;
  }
  lists_ = std::move(parsed.lists);
  index_ = RuleIndex(lists_);
  fileUnreadable_ = false;
  return std::nullopt;
}

std::optional<ListFileError> ListStore::WriteListFile(const ListContents& contents) {
  auto text = FormatListFile(contents);
  if (text.error) {
    text.error->path = path_;
    return text.error;
  }
  // Under Wine the replace would succeed and drop the mark; Windows would refuse it.
  if (files_.IsReadOnly(path_)) {
    ListFileError e;
    e.kind = ListFileError::Kind::ReadOnly;
    e.path = path_;
    return e;
  }
  if (fileUnreadable_) {
    const std::string backup = path_ + ".bak";
    if (auto error = files_.CopyWholeFile(path_, backup))
      if (error->kind != FileError::Kind::NotFound) return FileFailure(ListFileError::Kind::Backup, backup, *error);
  }
  if (auto error = files_.ReplaceWholeFile(path_, text.bytes))
    return FileFailure(ListFileError::Kind::WriteFailed, path_, std::move(*error));
  fileUnreadable_ = false;
  return std::nullopt;
}

std::optional<ListFileError> ListStore::AppendEqualEntry(std::string text) {
  if (lists_.AppendEqual(std::move(text))) {
    index_ = RuleIndex(lists_);
    return std::nullopt;
  }
  ListFileError e;
  e.kind = ListFileError::Kind::ListFull;
  e.path = path_;
  return e;
}

}  // namespace quellix
