/*
 * Wraps a simulated desktop so that a test can see what the code under test asks of it. Each call
 * adds one to a shared counter and is then passed on unchanged, with its result handed back. Tests
 * set up windows on the simulated desktop itself, which leaves the counter alone.
 */
#pragma once
#include <cstddef>
#include <string>

#include "platform/sim/sim_desktop.hpp"

namespace quellix {

// The simulated desktop behind a desktop that counts every call made of it; a test
// overrides the calls that it watches more closely.
class ForwardingDesktop : public Desktop {
 public:
  // Only a reference is kept, so the simulated desktop must outlive this object.
  explicit ForwardingDesktop(SimDesktop& d) : d_(d) {}
  // Public, so that a test can read it or set it back to zero between steps.
  std::size_t calls = 0;

  // A walk counts as one call, however many windows it visits. Calls that the visitor makes on
  // this object are counted on their own.
  void EnumerateTopLevelWindows(FunctionRef<void(WindowHandle)> visit) override {
    ++calls;
    d_.EnumerateTopLevelWindows(visit);
  }
  // The comma operator counts first and then returns the forwarded result. An override that ends
  // in ForwardingDesktop::WindowText is still counted once; one that does not call it must count
  // for itself.
  std::string WindowText(WindowHandle w) override { return ++calls, d_.WindowText(w); }
  bool WindowExists(WindowHandle w) override { return ++calls, d_.WindowExists(w); }
  bool IsWindowVisible(WindowHandle w) override { return ++calls, d_.IsWindowVisible(w); }
  CloseOutcome PostCloseRequest(WindowHandle w) override { return ++calls, d_.PostCloseRequest(w); }
  std::uint32_t WindowProcessId(WindowHandle w) override { return ++calls, d_.WindowProcessId(w); }
  std::optional<ProcessProgram> ReadProcessProgram(std::uint32_t p) override {
    return ++calls, d_.ReadProcessProgram(p);
  }
  WindowHandle ChildWindowOfClass(WindowHandle w, std::string_view c) override {
    return ++calls, d_.ChildWindowOfClass(w, c);
  }
  bool IsOwnWindow(WindowHandle w) override { return ++calls, d_.IsOwnWindow(w); }
  bool IsShellWindow(WindowHandle w) override { return ++calls, d_.IsShellWindow(w); }
  WindowHandle WindowFromPoint(PixelPoint p) override { return ++calls, d_.WindowFromPoint(p); }
  WindowHandle TopLevelWindowOf(WindowHandle w) override { return ++calls, d_.TopLevelWindowOf(w); }
  PixelPoint CursorPosition() override { return ++calls, d_.CursorPosition(); }
  void SetTopMost(WindowHandle w, bool on) override { ++calls, d_.SetTopMost(w, on); }
  void BeginSystemMove(WindowHandle w) override { ++calls, d_.BeginSystemMove(w); }
  bool ShellOpen(WindowHandle o, std::string_view t, std::string_view f, ShowMode s) override {
    return ++calls, d_.ShellOpen(o, t, f, s);
  }
  ChildControls ReadChildControls(WindowHandle w) override { return ++calls, d_.ReadChildControls(w); }
  ControlState FindChildControl(WindowHandle w, int id) override { return ++calls, d_.FindChildControl(w, id); }
  CloseOutcome PostButtonPress(WindowHandle w, WindowHandle b) override { return ++calls, d_.PostButtonPress(w, b); }
  CloseOutcome PostSystemClose(WindowHandle w) override { return ++calls, d_.PostSystemClose(w); }
  CloseOutcome PostMinimize(WindowHandle w) override { return ++calls, d_.PostMinimize(w); }
  CloseOutcome PostCancel(WindowHandle w) override { return ++calls, d_.PostCancel(w); }
  bool WindowAnswers(WindowHandle w) override { return ++calls, d_.WindowAnswers(w); }
  bool IsDialog(WindowHandle w) override { return ++calls, d_.IsDialog(w); }
  // Reading the clock counts as a call too, which matters to a test that expects an exact number.
  std::int64_t Milliseconds() override { return ++calls, d_.Milliseconds(); }

 private:
  SimDesktop& d_;
};

}  // namespace quellix
