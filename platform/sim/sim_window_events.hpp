#pragma once
#include "platform/failure_trace.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/window_events.hpp"

namespace quellix {

// The simulated desktop's windows as an event hook reports them: a new top-level window
// appears, and, when renames are reported, a new title is told too. Created with
// reportsRenames false it behaves as Wine does (creation only); failing, it gives no events.
class SimWindowEvents final : public WindowEvents {
 public:
  explicit SimWindowEvents(SimDesktop& desktop, bool reportsRenames = true, bool fails = false);
  ~SimWindowEvents() override;
  SimWindowEvents(const SimWindowEvents&) = delete;
  SimWindowEvents& operator=(const SimWindowEvents&) = delete;

  PlatformProblem Start(Handler handler) override;
  void Stop() override;
  bool Listening() const override { return static_cast<bool>(handler_); }
  bool ReportsRenames() const override { return reportsRenames_; }

  // Where a start that fails is written.
  void TraceTo(FailureTrace& trace) { trace_ = &trace; }
  // An event the desktop did not cause by itself, such as a hidden window being shown.
  void Raise(WindowHandle window, Change change);

 private:
  SimDesktop& desktop_;
  bool reportsRenames_;
  bool fails_;
  Handler handler_;
  FailureTrace* trace_ = &NoTrace();
};

}  // namespace quellix
