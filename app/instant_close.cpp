#include "app/instant_close.hpp"

#include <algorithm>
#include <utility>

#include "engine/window_decision.hpp"

namespace quellix {

InstantClose::InstantClose(TimerService& timers, Desktop& desktop, WindowEvents* events, const RuleSet& rules,
                           KillCount& killCount, Callback<int()> interval, CloseRecorder& recorder)
    : desktop_(desktop),
      events_(events),
      rules_(rules),
      killCount_(killCount),
      interval_(std::move(interval)),
      recorder_(recorder),
      clock_(timers) {
  clock_.SetInterval(kTickMs);
  clock_.onTick = [this] { OnTick(); };
}

InstantClose::~InstantClose() { Stop(); }

PlatformProblem InstantClose::Start() {
  if (!events_) return PlatformError{"SetWinEventHook", kCallNotImplemented};
  if (Listening()) return std::nullopt;
  return events_->Start([this](WindowHandle window, WindowEvents::Change change) { OnEvent(window, change); });
}

void InstantClose::Stop() {
  if (events_) events_->Stop();
  watched_.clear();
  asked_.clear();
  UpdateClock();
}

void InstantClose::OnEvent(WindowHandle window, WindowEvents::Change change) {
  if (Judge(window)) {
    Unwatch(window);
  } else if (change == WindowEvents::Change::Appeared && !events_->ReportsRenames()) {
    // Watched from now on, also when it was watched already: a handle can be used again.
    Unwatch(window);
    watched_.push_back({window, now_, now_ + kTickMs, kTickMs});
  }
  UpdateClock();
}

void InstantClose::OnTick() {
  now_ += kTickMs;
  const long long span = std::max(interval_ ? interval_() : 0, kTickMs);
  std::erase_if(asked_, [&](const Asked& a) { return now_ - a.at >= span; });
  // Judging may post requests and report them; it never changes the list walked here.
  for (auto& w : watched_) {
    if (w.due > now_) continue;
    if (!desktop_.WindowExists(w.window) || Judge(w.window) || now_ - w.born >= kWatchedForMs) {
      w.window = {};
      continue;
    }
    w.wait = std::min(w.wait * 2, kLongestWaitMs);
    w.due = now_ + w.wait;
  }
  std::erase_if(watched_, [](const Watched& w) { return !w.window; });
  UpdateClock();
}

bool InstantClose::Judge(WindowHandle window) {
  const WindowDecision decision = DecideWindow(desktop_, rules_, window);
  switch (decision.verdict) {
    case WindowDecision::Verdict::Refused: return true;
    case WindowDecision::Verdict::Condemned: Ask(window, decision); return true;
    case WindowDecision::Verdict::Untitled:
    case WindowDecision::Verdict::Spared: break;
  }
  return false;
}

void InstantClose::Ask(WindowHandle window, const WindowDecision& decision) {
  const bool askedAlready = std::any_of(asked_.begin(), asked_.end(), [&](const Asked& a) {
    return a.window == window && a.title == decision.title;
  });
  if (askedAlready) return;
  const DecidingRule rule = *decision.rule;
  const CloseReason reason{decision.text, rule, rules_.RuleText(rule)};
  if (!RequestClose(desktop_, rules_.Programs(), window, killCount_, &recorder_, reason)) return;
  asked_.push_back({window, decision.title, now_});
  if (onClosed) onClosed();
}

void InstantClose::Unwatch(WindowHandle window) {
  std::erase_if(watched_, [&](const Watched& w) { return w.window == window; });
}

void InstantClose::UpdateClock() { clock_.SetEnabled(!watched_.empty() || !asked_.empty()); }

}  // namespace quellix
