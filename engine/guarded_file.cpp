#include "engine/guarded_file.hpp"

#include <utility>

namespace quellix {

GuardedFile::GuardedFile(FileStore& files, RuleFile of, std::string path)
    : files_(files), of_(of), path_(std::move(path)) {}

RuleFileError GuardedFile::Own(RuleFileError error) const {
  error.of = of_;
  error.path = path_;
  return error;
}

RuleFileError GuardedFile::Failure(RuleFileError::Kind kind, std::string path, FileError cause) const {
  RuleFileError e;
  e.kind = kind;
  e.of = of_;
  e.path = std::move(path);
  e.file = std::move(cause);
  return e;
}

RuleFileRead GuardedFile::Read() {
  auto read = files_.ReadWholeFile(path_);
  if (!read.error) return {std::move(read.bytes), std::nullopt};
  if (read.error->kind != FileError::Kind::NotFound) damaged_ = true;
  return {{}, Failure(RuleFileError::Kind::ReadFailed, path_, std::move(*read.error))};
}

std::optional<RuleFileError> GuardedFile::CheckWritable() {
  // Under Wine the replace would succeed and drop the mark; Windows would refuse it.
  if (!files_.IsReadOnly(path_)) return std::nullopt;
  RuleFileError e;
  e.kind = RuleFileError::Kind::ReadOnly;
  return Own(std::move(e));
}

std::optional<RuleFileError> GuardedFile::Check(const RuleFileText& text) {
  if (text.error) return Own(*text.error);
  return CheckWritable();
}

std::optional<RuleFileError> GuardedFile::Save(const RuleFileText& text) {
  if (auto refusal = Check(text)) return refusal;
  if (damaged_) {
    std::string backup = path_ + ".bak";
    if (auto error = files_.CopyWholeFile(path_, backup))
      if (error->kind != FileError::Kind::NotFound)
        return Failure(RuleFileError::Kind::Backup, std::move(backup), std::move(*error));
  }
  if (auto error = files_.ReplaceWholeFile(path_, text.bytes))
    return Failure(RuleFileError::Kind::WriteFailed, path_, std::move(*error));
  damaged_ = false;
  return std::nullopt;
}

GuardedFile::Before GuardedFile::Snapshot() {
  auto read = files_.ReadWholeFile(path_);
  if (read.error) return {std::nullopt, damaged_};
  return {std::move(read.bytes), damaged_};
}

bool GuardedFile::PutBack(const Before& before) {
  if (!before.bytes || files_.ReplaceWholeFile(path_, *before.bytes)) return false;
  damaged_ = before.damaged;
  return true;
}

PairSave SaveTogether(GuardedFile& first, const RuleFileText& firstText, GuardedFile& second,
                      const RuleFileText& secondText) {
  using Outcome = PairSave::Outcome;
  if (auto refusal = first.Check(firstText)) return {Outcome::Refused, std::move(refusal)};
  if (auto refusal = second.Check(secondText)) return {Outcome::Refused, std::move(refusal)};
  const GuardedFile::Before before = first.Snapshot();
  if (auto error = first.Save(firstText)) return {Outcome::FirstNotWritten, std::move(error)};
  if (auto error = second.Save(secondText)) return {Outcome::SecondNotWritten, std::move(error), first.PutBack(before)};
  return {};
}

}  // namespace quellix
