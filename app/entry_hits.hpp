#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/callback.hpp"
#include "engine/close_record.hpp"
#include "engine/filter_lists.hpp"
#include "engine/program_file.hpp"
#include "platform/ansi_text.hpp"
#include "platform/file_store.hpp"
#include "platform/local_clock.hpp"

namespace quellix {

struct LoggedClose;

// How many windows an entry has had closed, and when the latest was first asked.
struct EntryHits {
  std::int64_t closed = 0;
  std::optional<LocalTime> last;
  friend bool operator==(const EntryHits&, const EntryHits&) = default;
};

// Each entry's hits, from the log file's lines and this run's records. A window counts
// when its request went out or found it already gone; one that the system refused stayed
// open. The log's span is the file and the one it rolled over into ("Quellix.log.1"),
// read once, when the options window opens; the records are asked anew at each question,
// for the passes go on meanwhile. A record of this run whose line the file holds counts
// once: the file's lines and the records are matched by the line that the record makes,
// its outcome aside (a record raised later may have another), and for each line the
// larger number of the two sides counts. So records made while logging was off or failing,
// and lines of records that memory no longer keeps, count too. What the counter holds does
// not grow with the files: they are read a piece at a time, each entry keeps its count, and
// lines are kept by the records they name only for the records kept when it was read (at
// most CloseRecorder::kKeptRecords; a record made later has no line in what was read).
class HitCounter {
 public:
  // Missing or unreadable files count nothing. records: this run's, as they are now.
  static HitCounter FromLogFiles(FileStore& files, const std::string& logPath, const AnsiText& ansi,
                                 const std::deque<CloseRecord>& records);
  // The lines of these bytes, the older file first.
  HitCounter(std::string_view logBytes, const AnsiText& ansi, const std::deque<CloseRecord>& records);

  // The hits of entry index of list in lists. Of several equal entries the first decides
  // in a pass, so it takes the hits and the others have none.
  EntryHits Hits(const FilterLists& lists, ListKind list, int index, const std::deque<CloseRecord>& records) const;
  // The hits of the rule on line of the program file, found by the rule as the log names
  // it ("Programma" and ShownProgramRule): the windows it closed, pressed or minimised. A
  // "mai" rule acts on nothing; of two rules of the same program and condition the first
  // takes the hits.
  EntryHits ProgramRuleHits(const ProgramLines& lines, int line, const std::deque<CloseRecord>& records) const;

 private:
  // A list and its entry as the log's lines name them, whatever its case: the options
  // window shows the first three lists in lower case.
  std::string EntryKey(ListKind list, std::string_view entryField) const;
  std::string EntryKeyOf(ListKind list, std::string_view ansiEntry) const;
  static std::string ProgramRuleKey(std::string_view entryField);
  static std::string ProgramRuleKeyOf(const ProgramRule& rule);
  HitCounter(const AnsiText& ansi, const std::deque<CloseRecord>& records);
  void CountLine(const LoggedClose& line);
  // A record's line in the log, its outcome aside.
  std::string RecordKey(const CloseRecord& record) const;
  // The hits under key, from the file and from the records that isOf takes.
  EntryHits HitsOf(const std::string& key, const std::deque<CloseRecord>& records,
                   FunctionRef<bool(const CloseRecord&)> isOf) const;

  const AnsiText& ansi_;
  std::unordered_map<std::string, EntryHits> byEntry_;
  // The lines of each record kept when the files were read, by the record's line without its
  // outcome.
  std::unordered_map<std::string, std::int64_t> byRecord_;
};

// "Ha chiuso 12 finestre, l'ultima il 25/12/2026 alle 14:03.", "Ha chiuso 1 finestra, il
// ...", "Non ha ancora chiuso nessuna finestra."; for a "premi" rule "Ha risposto a ...",
// for a "riduci" rule "Ha ridotto a icona ...".
std::string HitsText(const EntryHits& hits, ProgramAction action = ProgramAction::Close);
// What a NeverList entry does for the windows now open: "Risparmia 2 delle finestre
// aperte.", "Risparmia una delle ...", "Non risparmia nessuna delle finestre aperte."
std::string SparedText(int windows);

}  // namespace quellix
