#pragma once
#include <optional>
#include <string>

#include "engine/filter_lists.hpp"
#include "platform/ansi_text.hpp"
#include "platform/file_store.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// The files of the rules, as their messages name them.
enum class RuleFile {
  Lists,     // "Quellix.list", the four lists
  Programs,  // "Quellix.prog", the rules by program
};

// Why a file of the rules could not be read, written or changed, and where.
struct RuleFileError {
  enum class Kind {
    ReadFailed,      // the file layer could not read it: see file
    WriteFailed,     // the file layer could not write it: see file
    Backup,          // the damaged old file could not be kept as ".bak"
    ReadOnly,        // the file is marked read-only, so nothing was written
    // The list file's own
    Truncated,       // the file ends before the entries that its counts announce
    CountMissing,    // a count line that holds no number at all
    CountOutOfRange, // a count line below 0 or beyond the 16-bit range
    EntryHasReturn,  // an entry holds a CR, which would end its line in the file
    EmptyList,       // a list to be written holds no entry
    TooManyEntries,  // a list to be written holds more entries than its count can say
    ListFull,        // EqualList already holds as many entries as its count can say
    // The program file's own
    LineHasBreak,    // a line to be written holds a LF, which would make two lines of it
  };
  Kind kind = Kind::ReadFailed;
  RuleFile of = RuleFile::Lists;
  std::string path;            // the file; for Backup, the ".bak" beside it
  int line = 0;                // 1-based line: Truncated, the count lines, LineHasBreak
  ListKind list = ListKind::EqualList;  // for EntryHasReturn, EmptyList, TooManyEntries
  std::string text;            // the count line as read, or the offending entry
  std::optional<FileError> file;  // for ReadFailed, WriteFailed and Backup
  bool atStart = false;  // met by the first read of a run, which goes on with the built-in lists
};

// A file's bytes as its writer made them, or why it could not.
struct RuleFileText {
  std::string bytes;
  std::optional<RuleFileError> error;  // bytes is meaningless when set
};

// The message for the user, in Italian (UTF-8). The entry or line that it quotes is ANSI,
// and ansi turns it into UTF-8; a failed call is quoted in the system's words.
std::string DescribeRuleFileError(const RuleFileError& error, const AnsiText& ansi, const SystemText& system);

}  // namespace quellix
