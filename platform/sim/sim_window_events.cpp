#include "platform/sim/sim_window_events.hpp"

#include <utility>

namespace quellix {

SimWindowEvents::SimWindowEvents(SimDesktop& desktop, bool reportsRenames, bool fails)
    : desktop_(desktop), reportsRenames_(reportsRenames), fails_(fails) {}

SimWindowEvents::~SimWindowEvents() { Stop(); }

PlatformProblem SimWindowEvents::Start(Handler handler) {
  // The error that a system without the hooks gives.
  if (fails_) return Traced(*trace_, PlatformError{"SetWinEventHook", kCallNotImplemented}, "eventi delle finestre");
  if (Listening()) return std::nullopt;
  handler_ = std::move(handler);
  desktop_.onTopLevelChange = [this](WindowHandle window, bool renamed) {
    if (!renamed || reportsRenames_) Raise(window, renamed ? Change::Renamed : Change::Appeared);
  };
  return std::nullopt;
}

void SimWindowEvents::Stop() {
  if (!Listening()) return;
  handler_ = nullptr;
  desktop_.onTopLevelChange = nullptr;
}

void SimWindowEvents::Raise(WindowHandle window, Change change) {
  // A copy: the handler may stop the events, which lets go of handler_.
  if (Handler handler = handler_) handler(window, change);
}

}  // namespace quellix
