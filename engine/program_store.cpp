#include "engine/program_store.hpp"

#include <algorithm>
#include <utility>

namespace quellix {
namespace {

ProgramFileError FileFailure(ProgramFileError::Kind kind, const std::string& path, FileError cause) {
  ProgramFileError e;
  e.kind = kind;
  e.path = path;
  e.file = std::move(cause);
  return e;
}

}  // namespace

ProgramStore::ProgramStore(FileStore& files, const AnsiText& ansi, std::string path)
    : files_(files), ansi_(ansi), path_(std::move(path)) {}

std::optional<ProgramFileError> ProgramStore::Read() {
  auto read = files_.ReadWholeFile(path_);
  if (read.error) {
    if (read.error->kind == FileError::Kind::NotFound) {
      lines_.clear();
      index_ = ProgramRuleIndex();
      fileDamaged_ = false;
      return std::nullopt;
    }
    fileDamaged_ = true;
    return FileFailure(ProgramFileError::Kind::ReadFailed, path_, std::move(*read.error));
  }
  lines_ = ParseProgramFile(read.bytes);
  index_ = ProgramRuleIndex(lines_, ansi_);
  fileDamaged_ = std::any_of(lines_.begin(), lines_.end(), [](const ProgramLine& l) { return IsDamage(l.fault); });
  return std::nullopt;
}

std::optional<ProgramFileError> ProgramStore::CheckWritable() {
  // Under Wine the replace would succeed and drop the mark; Windows would refuse it.
  if (!files_.IsReadOnly(path_)) return std::nullopt;
  ProgramFileError e;
  e.kind = ProgramFileError::Kind::ReadOnly;
  e.path = path_;
  return e;
}

std::optional<ProgramFileError> ProgramStore::Write(const ProgramLines& lines) {
  auto text = FormatProgramFile(lines);
  if (text.error) {
    text.error->path = path_;
    return text.error;
  }
  if (auto refusal = CheckWritable()) return refusal;
  if (fileDamaged_) {
    const std::string backup = path_ + ".bak";
    if (auto error = files_.CopyWholeFile(path_, backup))
      if (error->kind != FileError::Kind::NotFound) return FileFailure(ProgramFileError::Kind::Backup, backup, *error);
  }
  if (auto error = files_.ReplaceWholeFile(path_, text.bytes))
    return FileFailure(ProgramFileError::Kind::WriteFailed, path_, std::move(*error));
  fileDamaged_ = false;
  return std::nullopt;
}

ProgramStore::SaveOutcome ProgramStore::WriteAndReadBack(const ProgramLines& lines) {
  if (auto error = Write(lines)) return {std::move(error), false};
  auto error = Read();
  fileDamaged_ = false;  // what the file holds now is what was written: its damaged lines were kept on purpose
  return {std::move(error), true};
}

}  // namespace quellix
