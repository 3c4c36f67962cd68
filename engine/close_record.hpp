#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/callback.hpp"
#include "engine/filter_lists.hpp"
#include "platform/desktop.hpp"
#include "platform/local_clock.hpp"

namespace quellix {

class CloseLog;
struct CloseLogError;

// Why a window is asked to close, as RequestClose records it beside the request.
struct CloseReason {
  std::string_view titleAsRead;  // the window's text before trimming and lower-casing (ANSI)
  DecidingRule rule;             // the entry that condemned it
  // That entry's text as the list file holds it (ANSI); for a rule by program, the rule as
  // ShownProgramRule gives it (UTF-8).
  std::string_view entry;
};

// What a window was asked under one title, and what came of it, as the outcome field of the
// record and of its log line says it beside a refusal or a window already gone.
enum class Answer : std::uint8_t {
  Asked,              // "chiesta": the close request (the window went, or has not shown yet what it does)
  AskedBySystemMenu,  // "chiesta dal menu di sistema": it went on the system menu's Close
  Cancelled,          // "annullata": it went on the Cancel command
  Ignored,            // "ignorata": it stayed after every way that it could be asked
  Pressed,            // "premuto «Più tardi»"
  PressedStayed,      // "premuto «Più tardi», resta aperta": nothing more is sent
  ButtonNotFound,     // "pulsante «Più tardi» non trovato" (not there, or not enabled yet)
  Minimized,          // "ridotta a icona"
};

// One window asked under one title: made at its first request (or at its first look, for a
// button not found yet), raised at every later one.
struct CloseRecord {
  std::uint64_t number = 0;  // 1 for the run's first record, then rising; never given twice
  WindowHandle window;
  LocalTime firstAsked;
  DecidingRule rule;
  std::string entry;             // as CloseReason::entry: ANSI, or UTF-8 for a rule by program
  std::string title;             // as read (ANSI): its first CloseRecorder::kKeptTitleBytes at most
  std::size_t titleLength = 0;   // of the whole title as read
  std::size_t titleHash = 0;     // of the whole title, which tells a cut title from another
  std::string program;           // the file name of the window's program (UTF-8), or empty
  CloseOutcome outcome;          // of the latest request
  std::int64_t requests = 1;     // requests sent; 0 while a button to press was not found
  Answer answer = Answer::Asked;
  std::string button;            // for a press: the button as the rule names it (UTF-8)
  bool lineWritten = false;      // its log line is written once, when its fate is known

  bool TitleCut() const { return title.size() < titleLength; }
};

// The record of this run's close requests: the latest kKeptRecords in memory, and a line
// in the log file for each new one. A window asked again under the title of its latest
// record raises that record; under another title it has a new one.
class CloseRecorder {
 public:
  static constexpr std::size_t kKeptRecords = 1000;
  // A hostile window's title may be a megabyte: a record keeps its start, enough for the
  // log file's line and for any view.
  static constexpr std::size_t kKeptTitleBytes = 4096;

  // log may be null: the records are kept in memory only. Both outlive the recorder.
  explicit CloseRecorder(LocalClock& clock, CloseLog* log = nullptr) : clock_(clock), log_(log) {}
  CloseRecorder(const CloseRecorder&) = delete;
  CloseRecorder& operator=(const CloseRecorder&) = delete;

  // Whether a request to window under this title would raise a record already kept; a new
  // one wants the program's name, read while the window still exists.
  bool HasRecord(WindowHandle window, std::string_view titleAsRead) const {
    return Find(window, titleAsRead).has_value();
  }
  // After a request (sent: its outcome) or a look that sent nothing (a button not found
  // yet): raises the window's record, or makes a new one, with program (read before the
  // request) and the time of now, and answer. The record's log line waits until its fate is
  // known (Settle), except when the request was refused or found the window gone.
  void Record(WindowHandle window, const CloseReason& reason, Answer answer, std::optional<CloseOutcome> sent,
              std::string program, std::string_view button = {});
  // A close request: the same, answered "chiesta".
  void Record(WindowHandle window, const CloseReason& reason, CloseOutcome outcome, std::string program) {
    Record(window, reason, Answer::Asked, outcome, std::move(program));
  }
  // The fate of the window's latest record is known: its answer (none: as it stands), and
  // its line is written to the log file if it was not yet.
  void Settle(WindowHandle window, std::optional<Answer> answer = std::nullopt);
  // The same for several windows, each record as it stands, their lines in the order in
  // which the records were made.
  void SettleInOrder(std::vector<WindowHandle>& windows);
  // The program ends: every line not written yet is written, each record as it stands.
  void WritePendingLines();

  // Oldest first.
  const std::deque<CloseRecord>& Records() const { return records_; }

  // Forgets every record and empties the log file ("Svuota"). Records made later take
  // new numbers.
  std::optional<CloseLogError> Clear();

  // Told of every record made (isNew) or raised, after its log line was written.
  Callback<void(const CloseRecord& record, bool isNew)> onRecord;
  // Told once when the log file cannot be written, and again only after it has worked.
  Callback<void(const CloseLogError& error)> onLogFailure;

 private:
  // Where in records_ the window's latest record is, if it has the title.
  std::optional<std::size_t> Find(WindowHandle window, std::string_view titleAsRead) const;
  void WriteLine(CloseRecord& record);

  LocalClock& clock_;
  CloseLog* log_;
  std::deque<CloseRecord> records_;
  std::unordered_map<WindowHandle, std::uint64_t> latest_;  // each window's latest record kept
  std::uint64_t nextNumber_ = 1;
  std::size_t pendingLines_ = 0;  // records whose line is not written yet
};

}  // namespace quellix
