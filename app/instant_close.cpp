/*
 * Turns window events and clock ticks into close requests. Both ways in go through Judge, which
 * calls Ask once a rule decides the window; its result says whether the window is dropped, watched
 * further or left. watched_ holds windows to look at again and asked_ the requests already made,
 * both timed by now_. That counter advances only in OnTick, so it stands still while both lists
 * are empty, and whatever changes a list must end in UpdateClock.
 */
#include "app/instant_close.hpp"

#include <algorithm>
#include <utility>

#include "engine/window_decision.hpp"

namespace quellix {

InstantClose::InstantClose(TimerService& timers, Desktop& desktop, WindowEvents* events, const RuleSet& rules,
                           KillCount& killCount, Callback<int()> interval, CloseRecorder& recorder,
                           WindowRequests& requests)
    : desktop_(desktop),
      events_(events),
      rules_(rules),
      killCount_(killCount),
      interval_(std::move(interval)),
      recorder_(recorder),
      requests_(requests),
      clock_(timers) {
  clock_.SetInterval(kTickMs);
  clock_.onTick = [this] { OnTick(); };
}

// The event callback captures this, so listening has to end before the members go.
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
  const Judged judged = Judge(window);
  if (judged == Judged::Done) {
    // A window judged Left on a mere rename reaches neither branch, so a watch already running
    // keeps its age and waits.
    Unwatch(window);
  } else if (judged == Judged::Again || (change == WindowEvents::Change::Appeared && !events_->ReportsRenames())) {
    // Watched from now on, also when it was watched already: a handle can be used again.
    Unwatch(window);
    watched_.push_back({window, now_, now_ + kTickMs, kTickMs});
  }
  UpdateClock();
}

void InstantClose::OnTick() {
  now_ += kTickMs;
  // A missing callback or an interval under one tick counts as 50 ms. With an interval of 500, a
  // request made at 100 is forgotten at 600.
  const long long span = std::max(interval_ ? interval_() : 0, kTickMs);
  std::erase_if(asked_, [&](const Asked& a) { return now_ - a.at >= span; });
  // Judging may post requests and report them; it never changes the list walked here.
  for (auto& w : watched_) {
    if (w.due > now_) continue;
    // The age is tested last, so a window gets one more judgement at 5000 ms before it is dropped.
    // Its handle is only emptied here, because erasing inside the loop would invalidate the
    // iteration.
    if (!desktop_.WindowExists(w.window) || Judge(w.window) == Judged::Done || now_ - w.born >= kWatchedForMs) {
      w.window = {};
      continue;
    }
    // Looks fall 50, 150, 350 and 550 ms after the watch began, then every 200 ms.
    w.wait = std::min(w.wait * 2, kLongestWaitMs);
    w.due = now_ + w.wait;
  }
  std::erase_if(watched_, [](const Watched& w) { return !w.window; });
  UpdateClock();
}

InstantClose::Judged InstantClose::Judge(WindowHandle window) {
  const WindowDecision decision = DecideWindow(desktop_, rules_, window);
  if (decision.verdict == WindowDecision::Verdict::Refused) return Judged::Done;
  if (!decision.rule || decision.rule->Action() == WindowAction::None) return Judged::Left;
  if (JudgedOtherwiseWhenShown(window, decision)) return Judged::Again;  // judged once shown
  Ask(window, decision);
  return requests_.LookingForButton(window) ? Judged::Again : Judged::Done;
}

bool InstantClose::JudgedOtherwiseWhenShown(WindowHandle window, const WindowDecision& decision) {
  // A window is often judged at its creation, before the system shows it; a rule that
  // concerns only shown windows would decide it once shown, and what the record names.
  if (!rules_.ByProgram() || desktop_.IsWindowVisible(window)) return false;
  // Judge has already found a rule, so this asks whether the same one would still be picked from
  // the program and title alone.
  return rules_.Decide(rules_.Programs().ProgramOf(window), decision.title) != decision.rule;
}

void InstantClose::Ask(WindowHandle window, const WindowDecision& decision) {
  const bool askedAlready = std::any_of(asked_.begin(), asked_.end(), [&](const Asked& a) {
    return a.window == window && a.title == decision.title;
  });
  if (askedAlready) return;
  const DecidingRule rule = *decision.rule;
  const WindowToAnswer judged{window, decision.title, decision.text, rule, rules_.RuleText(rule), ButtonOf(rules_, rule)};
  if (!requests_.CarryOut(rules_, judged, killCount_, &recorder_)) return;
  // While a button is still being looked for, the request is not noted; otherwise the check above
  // would stop the next look from trying again.
  if (!requests_.LookingForButton(window)) asked_.push_back({window, decision.title, now_});
  if (onClosed) onClosed();
}

void InstantClose::Unwatch(WindowHandle window) {
  std::erase_if(watched_, [&](const Watched& w) { return w.window == window; });
}

void InstantClose::UpdateClock() { clock_.SetEnabled(!watched_.empty() || !asked_.empty()); }

}  // namespace quellix
