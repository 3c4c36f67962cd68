/*
 * Keeps the latest close requests in a deque, with a map from each window to the number of its
 * newest kept record. Record asks Find whether to raise that record or to add one. Both containers
 * change together, so a number in the map belongs to a record still in the deque.
 */
#include "engine/close_record.hpp"

#include <utility>

#include "engine/close_log.hpp"

namespace quellix {
namespace {

std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

std::optional<std::size_t> CloseRecorder::Find(WindowHandle window, std::string_view title) const {
  const auto latest = latest_.find(window);
  if (latest == latest_.end()) return std::nullopt;
  // Numbers rise by one from the oldest record kept.
  const auto at = static_cast<std::size_t>(latest->second - records_.front().number);
  // For example, number 8 is at index 3 when the oldest record kept is number 5.
  const CloseRecord& r = records_[at];
  // A cut title is compared by its length, its kept start and its hash, as its end is no longer
  // stored.
  const bool same = r.titleLength == title.size() &&
                    (r.TitleCut() ? title.starts_with(r.title) && r.titleHash == HashOf(title) : r.title == title);
  return same ? std::optional(at) : std::nullopt;
}

void CloseRecorder::Record(WindowHandle window, const CloseReason& reason, CloseOutcome outcome,
                           std::string program) {
  if (const auto at = Find(window, reason.titleAsRead)) {
    CloseRecord& r = records_[*at];
    ++r.requests;
    r.outcome = outcome;
    if (onRecord) onRecord(r, false);
    return;
  }
  CloseRecord r;
  r.number = nextNumber_++;
  r.window = window;
  r.firstAsked = clock_.Now();
  r.rule = reason.rule;
  r.entry = std::string(reason.entry);
  r.title = std::string(reason.titleAsRead.substr(0, kKeptTitleBytes));
  r.titleLength = reason.titleAsRead.size();
  r.titleHash = r.TitleCut() ? HashOf(reason.titleAsRead) : 0;
  r.program = std::move(program);
  r.outcome = outcome;
  records_.push_back(std::move(r));
  // The window's former record stays in the deque but is not raised again: titles A, B, A in turn
  // make three records.
  latest_[window] = records_.back().number;
  if (records_.size() > kKeptRecords) {
    const CloseRecord& oldest = records_.front();
    // The window may have a newer record by now, so its entry goes only when it still names the
    // one being dropped.
    if (const auto it = latest_.find(oldest.window); it != latest_.end() && it->second == oldest.number)
      latest_.erase(it);
    records_.pop_front();
  }
  const CloseRecord& made = records_.back();
  if (log_)
    if (auto error = log_->Write(made); error && onLogFailure) onLogFailure(*error);
  if (onRecord) onRecord(made, true);
}

std::optional<CloseLogError> CloseRecorder::Clear() {
  records_.clear();
  latest_.clear();
  return log_ ? log_->Empty() : std::nullopt;
}

}  // namespace quellix
