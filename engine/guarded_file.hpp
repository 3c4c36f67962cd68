#pragma once
#include <optional>
#include <string>

#include "engine/rule_file_error.hpp"
#include "platform/file_store.hpp"

namespace quellix {

// A file's bytes as read, or why they could not be.
struct RuleFileRead {
  std::string bytes;
  std::optional<RuleFileError> error;  // ReadFailed with the file layer's cause
  bool Missing() const { return error && error->file && error->file->kind == FileError::Kind::NotFound; }
};

// One file of the rules on disk, read and saved under the same guard whatever it holds:
// a save refuses a file marked read-only before anything is written, first keeps a file
// that was damaged at its last read beside it as ".bak", and puts the new bytes in its
// place in one step (a temporary file beside it, flushed, then put in the place of the
// old one), so that on any error the old file stays whole. Its store reads it back
// through Read after a save.
class GuardedFile {
 public:
  GuardedFile(FileStore& files, RuleFile of, std::string path);

  const std::string& Path() const { return path_; }

  // The file's bytes. A file that exists but cannot be read is damaged from now on; a
  // missing one leaves that as it was.
  RuleFileRead Read();
  // The store's verdict on the bytes it read: a damaged file is kept as ".bak" before the
  // first save over it.
  void MarkDamaged(bool damaged) { damaged_ = damaged; }

  // What would refuse a save of text before anything is written: its writer's error, or
  // the file's read-only mark.
  std::optional<RuleFileError> Check(const RuleFileText& text);
  std::optional<RuleFileError> CheckWritable();
  // Puts text's bytes in the place of the file, as the class says.
  std::optional<RuleFileError> Save(const RuleFileText& text);

  // The file as it is now, so that a change of several files can undo a save.
  struct Before {
    std::optional<std::string> bytes;  // nothing when they could not be read
    bool damaged = false;
  };
  Before Snapshot();
  // Writes the kept bytes back in one step; false when there were none or the write failed.
  bool PutBack(const Before& before);

  // error, made this file's.
  RuleFileError Own(RuleFileError error) const;

 private:
  RuleFileError Failure(RuleFileError::Kind kind, std::string path, FileError cause) const;

  FileStore& files_;
  RuleFile of_;
  std::string path_;
  bool damaged_ = false;  // the file exists, and its last read failed or met damage
};

// What saving two files as one change came to.
struct PairSave {
  enum class Outcome {
    Saved,             // both files hold their new bytes
    Refused,           // something found before either was written: both are as they were
    FirstNotWritten,   // both are as they were
    SecondNotWritten,  // the first was written; firstPutBack says whether it is as it was again
  };
  Outcome outcome = Outcome::Saved;
  std::optional<RuleFileError> error;  // of the file that refused or failed
  bool firstPutBack = false;
};

// Saves two files as one change: both are checked before either is written, the first is
// saved, then the second; should the second fail, the first gets its old bytes back. The
// stores read back what was saved.
PairSave SaveTogether(GuardedFile& first, const RuleFileText& firstText, GuardedFile& second,
                      const RuleFileText& secondText);

}  // namespace quellix
