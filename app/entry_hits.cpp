#include "app/entry_hits.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/close_log.hpp"
#include "engine/close_log_reader.hpp"
#include "engine/text_convert.hpp"

namespace quellix {
namespace {

bool Earlier(const LocalTime& a, const LocalTime& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

// A time equal to the one held, or earlier, leaves it as it is, so lines and records may come in
// any order.
void Count(EntryHits& hits, std::int64_t windows, const LocalTime& time) {
  hits.closed += windows;
  if (!hits.last || Earlier(*hits.last, time)) hits.last = time;
}

bool Closes(CloseOutcome::Kind outcome) { return outcome != CloseOutcome::Kind::Refused; }
// A record or line that reached its window: a press whose button was never found sent nothing.
bool Reached(const CloseRecord& record) { return Closes(record.outcome.kind) && record.requests > 0; }
bool Reached(const LoggedClose& line) { return Closes(line.outcome) && line.sent; }

}  // namespace

HitCounter HitCounter::FromLogFiles(FileStore& files, const std::string& logPath, const AnsiText& ansi,
                                    const std::deque<CloseRecord>& records) {
  HitCounter counter(ansi, records);
  // Each file's last line, perhaps cut short, stays a line of its own.
  for (const std::string& path : {RolledLogPath(logPath), logPath})
    ForEachLoggedCloseIn(files, path, [&](const LoggedClose& line) { counter.CountLine(line); });
  return counter;
}

HitCounter::HitCounter(std::string_view logBytes, const AnsiText& ansi, const std::deque<CloseRecord>& records)
    : HitCounter(ansi, records) {
  ForEachLoggedClose(logBytes, [&](const LoggedClose& line) { CountLine(line); });
}

HitCounter::HitCounter(const AnsiText& ansi, const std::deque<CloseRecord>& records) : ansi_(ansi) {
  for (const auto& r : records)
    if (Reached(r)) byRecord_.try_emplace(RecordKey(r), 0);
}

void HitCounter::CountLine(const LoggedClose& line) {
  if (!Reached(line)) return;
  Count(byEntry_[line.byProgram ? ProgramRuleKey(line.entry) : EntryKey(line.list, line.entry)], 1, line.time);
  if (const auto record = byRecord_.find(std::string(line.recordKey)); record != byRecord_.end()) ++record->second;
}

std::string HitCounter::RecordKey(const CloseRecord& record) const {
  std::string line = CloseLogLine(record, ansi_);
  line.resize(line.rfind('\t'));
  return line;
}

std::string HitCounter::EntryKey(ListKind list, std::string_view entryField) const {
  // The leading digit keeps equal texts in different lists apart: "Foo" in the list of value 2
  // becomes "2foo".
  return static_cast<char>('0' + static_cast<int>(list)) + ansi_.Lower(ansi_.FromUtf8(entryField));
}

std::string HitCounter::EntryKeyOf(ListKind list, std::string_view ansiEntry) const {
  return EntryKey(list, OneLineText(ansiEntry, ansi_));
}

std::string HitCounter::ProgramRuleKey(std::string_view entryField) { return "P" + std::string(entryField); }

std::string HitCounter::ProgramRuleKeyOf(const ProgramRule& rule) {
  return ProgramRuleKey(OneLineUtf8Text(ShownProgramRule(rule)));
}

EntryHits HitCounter::Hits(const FilterLists& lists, ListKind list, int index,
                           const std::deque<CloseRecord>& records) const {
  if (list == ListKind::NeverList) return {};  // it closes nothing
  const auto& entries = lists[list];
  const std::string key = EntryKeyOf(list, entries[static_cast<std::size_t>(index)]);
  for (int earlier = 0; earlier < index; ++earlier)
    if (EntryKeyOf(list, entries[static_cast<std::size_t>(earlier)]) == key) return {};

  return HitsOf(key, records, [&](const CloseRecord& r) { return !r.rule.ByProgram() && r.rule.list == list &&
                                                                   EntryKeyOf(list, r.entry) == key; });
}

EntryHits HitCounter::ProgramRuleHits(const ProgramLines& lines, int line, const std::deque<CloseRecord>& records) const {
  const ProgramLine& at = lines[static_cast<std::size_t>(line)];
  if (!at.InUse() || at.rule->action == ProgramAction::Never) return {};  // it acts on nothing
  const std::string key = ProgramRuleKeyOf(*at.rule);
  // Of two rules of the same program and condition the first decides, whatever it does,
  // and takes the hits.
  for (int earlier = 0; earlier < line; ++earlier) {
    const ProgramLine& other = lines[static_cast<std::size_t>(earlier)];
    if (other.InUse() && other.rule->action != ProgramAction::Never && ProgramRuleKeyOf(*other.rule) == key) return {};
  }
  return HitsOf(key, records, [&](const CloseRecord& r) {
    return r.rule.ByProgram() && ProgramRuleKey(OneLineUtf8Text(r.entry)) == key;
  });
}

EntryHits HitCounter::HitsOf(const std::string& key, const std::deque<CloseRecord>& records,
                             FunctionRef<bool(const CloseRecord&)> isOf) const {
  const auto found = byEntry_.find(key);
  EntryHits hits = found == byEntry_.end() ? EntryHits{} : found->second;
  // This run's records of the entry by their lines: what memory holds beyond the file.
  std::unordered_map<std::string, std::pair<std::int64_t, LocalTime>> kept;
  for (const auto& r : records) {
    if (!Reached(r) || !isOf(r)) continue;
    auto& [count, time] = kept.try_emplace(RecordKey(r), 0, r.firstAsked).first->second;
    ++count;
  }
  for (const auto& [line, counted] : kept) {
    const auto inFile = byRecord_.find(line);
    const std::int64_t more = counted.first - (inFile == byRecord_.end() ? 0 : inFile->second);
    if (more > 0) Count(hits, more, counted.second);
  }
  return hits;
}

std::string HitsText(const EntryHits& hits, ProgramAction action) {
  const char* done = "chiuso";
  if (action == ProgramAction::Press) done = "risposto a";
  if (action == ProgramAction::Minimize) done = "ridotto a icona";
  if (hits.closed == 0 || !hits.last) return std::string("Non ha ancora ") + done + " nessuna finestra.";
  const LocalTime& t = *hits.last;
  const std::string when = ShownDateText(t) + " alle " + ShownTimeText(t, false) + ".";
  if (hits.closed == 1) return std::string("Ha ") + done + " 1 finestra, il " + when;
  return std::string("Ha ") + done + " " + IntegerText(hits.closed) + " finestre, l'ultima il " + when;
}

std::string SparedText(int windows) {
  if (windows == 0) return "Non risparmia nessuna delle finestre aperte.";
  if (windows == 1) return "Risparmia una delle finestre aperte.";
  return "Risparmia " + IntegerText(windows) + " delle finestre aperte.";
}

}  // namespace quellix
