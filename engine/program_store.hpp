#pragma once
#include <optional>
#include <string>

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
  const std::string& Path() const { return path_; }

  // Replaces the rules with the file's lines: every line is kept, the sound ones used. A
  // missing file is no rules. When the file cannot be read the rules stay as they were.
  std::optional<ProgramFileError> Read();
  // The message about the lines not used, told once at start; empty when all are sound.
  std::string LineFaultsMessage() const { return DescribeProgramLineFaults(path_, lines_); }

  // Why a write would be refused before anything is written (the file is read-only), so
  // that one change of the lists and the rules can be refused whole.
  std::optional<ProgramFileError> CheckWritable();

  // Writes lines in one step; on any error the old file stays whole. A read-only file is
  // refused; a file that was damaged or unreadable at its last read is first kept beside
  // it as ".bak". The rules in use change only by reading the file back.
  std::optional<ProgramFileError> Write(const ProgramLines& lines);

  // Write, then Read: what the application calls for a change of the rules.
  struct SaveOutcome {
    std::optional<ProgramFileError> error;
    bool written = false;  // the file holds the new lines, whether or not the read-back worked
  };
  SaveOutcome WriteAndReadBack(const ProgramLines& lines);

 private:
  FileStore& files_;
  const AnsiText& ansi_;
  std::string path_;
  ProgramLines lines_;
  ProgramRuleIndex index_;
  bool fileDamaged_ = false;  // the file exists, and its last read failed or met damaged lines
};

}  // namespace quellix
