#include "engine/close_record.hpp"

#include <algorithm>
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

void CloseRecorder::Record(WindowHandle window, const CloseReason& reason, Answer answer,
                           std::optional<CloseOutcome> sent, std::string program, std::string_view button) {
  // A refusal and a window already gone are fates of their own: the line says them at once.
  const bool settled = sent && sent->kind != CloseOutcome::Kind::Posted;
  if (const auto at = Find(window, reason.titleAsRead)) {
    CloseRecord& r = records_[*at];
    if (sent) {
      ++r.requests;
      // A later request that finds the window gone says that it went the way it was asked
      // before, which the record keeps.
      if (sent->kind != CloseOutcome::Kind::Gone) r.outcome = *sent;
    }
    if (!sent || sent->kind != CloseOutcome::Kind::Gone) r.answer = answer;
    if (settled && !r.lineWritten) WriteLine(r);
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
  r.outcome = sent.value_or(CloseOutcome{});
  r.requests = sent ? 1 : 0;
  r.answer = answer;
  r.button = std::string(button);
  records_.push_back(std::move(r));
  ++pendingLines_;
  latest_[window] = records_.back().number;
  if (records_.size() > kKeptRecords) {
    CloseRecord& oldest = records_.front();
    if (!oldest.lineWritten) WriteLine(oldest);  // its fate is not known, and it is let go
    if (const auto it = latest_.find(oldest.window); it != latest_.end() && it->second == oldest.number)
      latest_.erase(it);
    records_.pop_front();
  }
  CloseRecord& made = records_.back();
  if (settled) WriteLine(made);
  if (onRecord) onRecord(made, true);
}

void CloseRecorder::WriteLine(CloseRecord& record) {
  record.lineWritten = true;
  --pendingLines_;
  if (log_)
    if (auto error = log_->Write(record); error && onLogFailure) onLogFailure(*error);
}

void CloseRecorder::Settle(WindowHandle window, std::optional<Answer> answer) {
  const auto latest = latest_.find(window);
  if (latest == latest_.end()) return;
  CloseRecord& r = records_[static_cast<std::size_t>(latest->second - records_.front().number)];
  if (r.lineWritten) return;  // its fate was told already
  const bool changed = answer && *answer != r.answer;
  if (changed) r.answer = *answer;
  WriteLine(r);
  if (changed && onRecord) onRecord(r, false);
}

void CloseRecorder::SettleInOrder(std::vector<WindowHandle>& windows) {
  const auto number = [&](WindowHandle w) {
    const auto latest = latest_.find(w);
    return latest == latest_.end() ? 0 : latest->second;
  };
  std::sort(windows.begin(), windows.end(), [&](WindowHandle a, WindowHandle b) { return number(a) < number(b); });
  for (const WindowHandle w : windows) Settle(w);
}

void CloseRecorder::WritePendingLines() {
  for (auto& r : records_) {
    if (pendingLines_ == 0) break;
    if (!r.lineWritten) WriteLine(r);
  }
}

std::optional<CloseLogError> CloseRecorder::Clear() {
  records_.clear();
  latest_.clear();
  pendingLines_ = 0;
  return log_ ? log_->Empty() : std::nullopt;
}

}  // namespace quellix
