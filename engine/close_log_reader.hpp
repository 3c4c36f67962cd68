#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.hpp"
#include "engine/filter_lists.hpp"
#include "platform/desktop.hpp"
#include "platform/file_store.hpp"
#include "platform/local_clock.hpp"

namespace quellix {

// One line of the log file, read back (see CloseLogLine). The texts point into the line.
struct LoggedClose {
  LocalTime time;
  ListKind list = ListKind::EqualList;
  std::string_view entry;    // UTF-8, as the line holds it: tabs as spaces, perhaps cut
  std::string_view title;    // likewise
  std::string_view program;  // empty when it could not be read
  // Refused and Gone as the line says them; every way in which a request went out (asked,
  // by the system menu, cancelled, ignored, pressed, a button not found, minimised) is Posted.
  CloseOutcome::Kind outcome = CloseOutcome::Kind::Posted;
  // The line without its outcome, which names the record: a record raised later has
  // another outcome in memory than on its line.
  std::string_view recordKey;
  // Closed by a rule by program ("Programma"): entry is the rule as ShownProgramRule gives
  // it, and list means nothing.
  bool byProgram = false;
  // False for a press whose button was never found: nothing was sent to the window.
  bool sent = true;
};

// A line without its line end; nothing for one that is not in the log's form (a line
// written by hand, one cut short by a full disk).
std::optional<LoggedClose> ReadCloseLogLine(std::string_view line);

// Calls visit for each line of the file's bytes that is in the log's form, in order.
void ForEachLoggedClose(std::string_view bytes, FunctionRef<void(const LoggedClose&)> visit);

// How much of a log file is held at once when it is read from the disk: a piece holds many
// lines, and any line that CloseLogLine writes (its fields cut at kLongestLogField).
inline constexpr std::size_t kLogReadPiece = std::size_t{64} << 10;

// The same for the file at path, read a piece at a time, so that what it costs in memory
// does not grow with the file: a line longer than a piece is in no form of the log and is
// passed over. False when the file cannot be read (a missing one among them): the lines
// read before a failure were visited.
bool ForEachLoggedCloseIn(FileStore& files, const std::string& path, FunctionRef<void(const LoggedClose&)> visit);

}  // namespace quellix
