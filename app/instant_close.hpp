#pragma once
#include <string>
#include <vector>

#include "base/callback.hpp"
#include "engine/pass.hpp"
#include "engine/rule_set.hpp"
#include "engine/window_decision.hpp"
#include "platform/timer.hpp"
#include "platform/window_events.hpp"

namespace quellix {

// Automatic mode's instant close: a window that appears or is renamed is judged at once,
// by the same decision as a pass, and its decision carried out by the same WindowRequests,
// while the timer's passes go on. Where the platform does not report renames, a young
// window that does not match yet is looked at again after short, growing waits for its
// first seconds, so that a title given just after opening is caught too; so is a window
// whose button to press is not there yet, and a window not shown yet that a rule for shown
// windows would judge otherwise once shown (it is judged when shown, by that rule). A
// window asked to close is not asked again for the same title within one interval of the
// passes; the passes still go on with it.
class InstantClose {
 public:
  // The watch's clock ticks this often, and only while something is timed.
  static constexpr int kTickMs = 50;
  // A young window is looked at again after 50 ms, then after waits that double up to
  // this, until it is this old.
  static constexpr int kLongestWaitMs = 200;
  static constexpr int kWatchedForMs = 5000;

  // events may be null: the platform has none. rules decide as they do in a pass; interval
  // gives the passes' interval; recorder is told of every request, and requests knows what
  // was asked of each window, as for a pass.
  InstantClose(TimerService& timers, Desktop& desktop, WindowEvents* events, const RuleSet& rules,
               KillCount& killCount, Callback<int()> interval, CloseRecorder& recorder, WindowRequests& requests);
  ~InstantClose();
  InstantClose(const InstantClose&) = delete;
  InstantClose& operator=(const InstantClose&) = delete;

  // Starts listening; where the platform gives no events, what failed, and the timer's
  // passes then work alone.
  PlatformProblem Start();
  // Stops listening and forgets the watched windows and the requests made.
  void Stop();
  bool Listening() const { return events_ && events_->Listening(); }

  // After a request was made (or a record changed), whatever its outcome.
  Callback<void()> onClosed;

  // What a test looks at.
  std::size_t WatchedCount() const { return watched_.size(); }
  bool ClockRuns() const { return clock_.Enabled(); }

 private:
  struct Watched {
    WindowHandle window;
    long long born;
    long long due;
    int wait;
  };
  struct Asked {
    WindowHandle window;
    std::string title;
    long long at;
  };

  void OnEvent(WindowHandle window, WindowEvents::Change change);
  void OnTick();
  // What became of a window judged.
  enum class Judged {
    Done,   // asked (or refused, or gone)
    Again,  // worth looking at again soon: its button is not there yet, or it is not shown yet
    Left,   // spared, or without a title yet
  };
  Judged Judge(WindowHandle window);
  // Whether a window not shown yet would be judged otherwise once shown.
  bool JudgedOtherwiseWhenShown(WindowHandle window, const WindowDecision& decision);
  void Ask(WindowHandle window, const WindowDecision& decision);
  void Unwatch(WindowHandle window);
  void UpdateClock();

  Desktop& desktop_;
  WindowEvents* events_;
  RuleSet rules_;
  KillCount& killCount_;
  Callback<int()> interval_;
  CloseRecorder& recorder_;
  WindowRequests& requests_;
  Timer clock_;
  long long now_ = 0;  // milliseconds on the watch's clock
  std::vector<Watched> watched_;
  std::vector<Asked> asked_;
};

}  // namespace quellix
