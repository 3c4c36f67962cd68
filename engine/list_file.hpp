#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/filter_lists.hpp"
#include "platform/ansi_text.hpp"
#include "platform/file_store.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// Why the list file could not be read, written or changed, and where.
struct ListFileError {
  enum class Kind {
    ReadFailed,      // the file layer could not read it: see file
    WriteFailed,     // the file layer could not write it: see file
    Truncated,       // the file ends before the entries that its counts announce
    CountMissing,    // a count line that holds no number at all
    CountOutOfRange, // a count line below 0 or beyond the 16-bit range
    EntryHasReturn,  // an entry holds a CR, which would end its line in the file
    EmptyList,       // a list to be written holds no entry
    TooManyEntries,  // a list to be written holds more entries than its count can say
    ListFull,        // EqualList already holds as many entries as its count can say
    Backup,          // the unreadable old file could not be kept as ".bak"
    ReadOnly,        // the file is marked read-only, so nothing was written
  };
  Kind kind = Kind::ReadFailed;
  std::string path;            // the list file
  int line = 0;                // 1-based line of the file, for Truncated and the count lines
  ListKind list = ListKind::EqualList;  // for EntryHasReturn, EmptyList, TooManyEntries
  std::string text;            // the count line as read, or the offending entry
  std::optional<FileError> file;  // for ReadFailed, WriteFailed and Backup
  bool atStart = false;  // met by the first read of a run, which goes on with the built-in lists
};

struct ListFileParse {
  FilterLists lists;
  std::optional<ListFileError> error;  // lists is meaningless when set
};

// Reads the four sections of a list file's bytes. Lines end at CR LF or a lone CR; a lone
// LF is text; the last line may end at the end of the bytes. Only the four count lines and
// the entries they announce are read. A count line takes its leading number; one that holds
// no number at all (empty, or text first) makes the file damaged rather than a count of 0,
// which would shift every later entry into the wrong list.
ListFileParse ParseListFile(std::string_view bytes);

struct ListFileText {
  std::string bytes;
  std::optional<ListFileError> error;
};

// The bytes of a list file holding contents: each count line as the sign place, the digits
// and one space; every line ending in CR LF.
ListFileText FormatListFile(const ListContents& contents);

// The count line as the writer writes it, without its line end: " 12 ", "-1 ".
std::string CountLineText(int upperIndex);

// The message for the user, in Italian (UTF-8); the entry or line that it quotes is ANSI,
// and ansi turns it into UTF-8. A failed call is quoted in the system's words.
std::string DescribeListFileError(const ListFileError& error, const AnsiText& ansi, const SystemText& system);

// The name of the list file in the program folder.
inline constexpr const char* kListFileName = "Quellix.list";

// The lists delivered with the program, compiled in from resources/Quellix.list.
extern const std::string_view kDefaultListFileBytes;
FilterLists DefaultFilterLists();

}  // namespace quellix
