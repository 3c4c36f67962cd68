#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/close_record.hpp"
#include "engine/rolling_file.hpp"
#include "platform/ansi_text.hpp"
#include "platform/file_store.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// The log file in the program folder, beside the list file.
inline constexpr const char* kCloseLogFileName = "Quellix.log";
// What a full log file is renamed to, in place of an older one.
inline std::string RolledLogPath(const std::string& path) { return RolledPath(path); }

// Why the log file could not be written or emptied.
struct CloseLogError {
  enum class Kind {
    NotWritten,     // a record's line could not be added
    NotRolledOver,  // the full file could not be renamed to make room
    NotEmptied,
  };
  Kind kind = Kind::NotWritten;
  FileError file;
  bool readOnly = false;  // the file is marked read-only
};

// The message for the user, in Italian (UTF-8), naming the file, the reason and the failed
// call in the system's words.
std::string DescribeCloseLogError(const CloseLogError& error, const SystemText& system);

// "2026-12-25 14:03:07"
std::string LogTimeText(const LocalTime& time);
// The same moment as the windows show it: "25/12/2026", and "14:03:07" or "14:03".
std::string ShownDateText(const LocalTime& time);
std::string ShownTimeText(const LocalTime& time, bool withSeconds);

// A record's line in the log file, in UTF-8 with its CR LF: the time of the first request,
// the list by its tab caption, the entry, the title, the program's file name and the
// outcome, separated by tabs. A tab, CR or LF in a field is written as a space; a field
// longer than kLongestLogField characters is cut there and ends with "…".
std::string CloseLogLine(const CloseRecord& record, const AnsiText& ansi);
inline constexpr std::size_t kLongestLogField = 512;

// A text of the code page as a line's field, or as a view shows a title on one line: in
// UTF-8, a tab, CR or LF as a space, and at most longest characters, a cut one ending
// with "…".
std::string OneLineText(std::string_view text, const AnsiText& ansi, std::size_t longest = kLongestLogField);
// The same for a text already in UTF-8 (a rule by program).
std::string OneLineUtf8Text(std::string_view utf8, std::size_t longest = kLongestLogField);
// A record's deciding rule on one line: a list entry from the code page, a rule by program
// as it stands.
std::string OneLineRuleText(const DecidingRule& rule, std::string_view entry, const AnsiText& ansi,
                            std::size_t longest = kLongestLogField);

// A request's outcome as a line said it before the ways of answering: "chiesta",
// "rifiutata", "già chiusa".
const char* OutcomeText(CloseOutcome::Kind kind);
// What a record's window was asked and what came of it, as its line says it (UTF-8): "chiesta",
// "chiesta dal menu di sistema", "annullata", "ignorata", "premuto «Più tardi»", "premuto «Più
// tardi», resta aperta", "pulsante «Più tardi» non trovato", "ridotta a icona", or a request
// refused ("rifiutata: il programma ha più diritti di Quellix") or the window already gone
// ("già chiusa").
std::string OutcomeText(const CloseRecord& record);
inline constexpr std::string_view kRefusedText = "rifiutata: il programma ha più diritti di Quellix";

// Writes the records' lines to the log file: one append for each, which leaves the file
// closed between lines, so an editor can read it at any time. When a line would take the
// file past kLargestFile bytes, the file is first renamed RolledLogPath. A file that cannot
// be written costs one failed call of the platform per line and never stops the caller.
class CloseLog {
 public:
  static constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 20;

  CloseLog(FileStore& files, std::string path, const AnsiText& ansi)
      : files_(files), file_(files, std::move(path), kLargestFile), ansi_(ansi) {}

  const std::string& Path() const { return file_.Path(); }

  // Off, nothing is written; the records stay in memory.
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  // Adds the line of a new record when enabled. The error comes back only when the file
  // fails for the first time, or again after a line was written: a failure that lasts is
  // told once.
  std::optional<CloseLogError> Write(const CloseRecord& record);
  // The failure of the latest line, until a line is written again.
  const std::optional<CloseLogError>& Failure() const { return failure_; }

  // Empties the file, whether or not logging is on. A missing file stays missing.
  std::optional<CloseLogError> Empty();

 private:
  std::optional<CloseLogError> Fail(CloseLogError::Kind kind, FileError file);

  FileStore& files_;
  RollingFile file_;
  const AnsiText& ansi_;
  bool enabled_ = true;
  std::optional<CloseLogError> failure_;
};

}  // namespace quellix
