#pragma once
#include <optional>
#include <string>

#include "engine/guarded_file.hpp"
#include "engine/program_file.hpp"
#include "engine/program_rule_index.hpp"
#include "platform/ansi_text.hpp"
#include "platform/file_store.hpp"

namespace quellix {

// The rules by program for the whole run: the lines of the program file as read, and the
// index of the rules in use.
class ProgramStore {
 public:
  // No rules until a read.
  ProgramStore(FileStore& files, const AnsiText& ansi, std::string path);

  const ProgramLines& Lines() const { return lines_; }
  const ProgramRuleIndex& Index() const { return index_; }
  const std::string& Path() const { return file_.Path(); }

  // Replaces the rules with the file's lines: every line is kept, the sound ones used. A
  // missing file is no rules. When the file cannot be read the rules stay as they were.
  // A file that cannot be read or holds damaged lines is damaged.
  std::optional<RuleFileError> Read();
  // Read, after a save: what the file holds now is what was written, its damaged lines
  // kept on purpose.
  std::optional<RuleFileError> ReadBack();
  // The message about the lines not used, told once at start; empty when all are sound.
  std::string LineFaultsMessage() const { return DescribeProgramLineFaults(Path(), lines_); }

  // Why a write would be refused before anything is written (the file is read-only).
  std::optional<RuleFileError> CheckWritable() { return file_.CheckWritable(); }

  // Writes lines through the file's guard (GuardedFile). The rules in use change only by
  // reading the file back.
  std::optional<RuleFileError> Write(const ProgramLines& lines);

  // The file on disk, for a change of it together with another file.
  GuardedFile& File() { return file_; }

  // Write, then ReadBack.
  struct SaveOutcome {
    std::optional<RuleFileError> error;
    bool written = false;  // the file holds the new lines, whether or not the read-back worked
  };
  SaveOutcome WriteAndReadBack(const ProgramLines& lines);

 private:
  GuardedFile file_;
  const AnsiText& ansi_;
  ProgramLines lines_;
  ProgramRuleIndex index_;
};

}  // namespace quellix
