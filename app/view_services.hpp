#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_services.hpp"
#include "app/picked_window.hpp"
#include "app/rule_preview.hpp"
#include "app/rule_tester.hpp"

namespace quellix {

// The window under the pointer, as the target picker reads it.
struct PointedWindow {
  bool found = false;
  std::string text;    // as read, in the code page
  bool shell = false;  // the desktop or the taskbar, which no pass closes
};

// What the windows need of the platform beyond their own forms, and nothing else: the
// code page, the system's words for its errors, the clock, the program's version and the
// decimal separator, a window moved by its caption, the manual and an address opened, the
// window under the pointer, and the open windows for the options window's tester. The windows hold this, never the
// backend's services.
class ViewServices {
 public:
  explicit ViewServices(AppServices& services) : services_(services) {}
  ViewServices(const ViewServices&) = delete;
  ViewServices& operator=(const ViewServices&) = delete;

  const AnsiText& Ansi() const { return services_.ansi; }
  // The system's words for a failed call's code, as the windows' messages quote them.
  const SystemText& System() const { return services_.systemText; }
  LocalTime Now() { return services_.clock.Now(); }
  Version ProgramVersion() { return services_.host.ProgramVersion(); }
  char DecimalSeparator() { return services_.host.DecimalSeparator(); }

  // Lets the user move the form's window by its caption; returns when the move has ended.
  void MoveByCaption(WindowHandle form) { services_.desktop.BeginSystemMove(form); }
  // "ReadMe.txt" beside the program, in the program that opens text files.
  void OpenManual(WindowHandle owner);
  // An address, in the program that opens it.
  void OpenAddress(WindowHandle owner, std::string_view address);
  PointedWindow WindowUnderPointer();
  // The value that starts the program with Windows, for the tray menu's "Avvia con
  // Windows" (app/start_with_windows.hpp); null where the platform has none.
  StartupValue* Startup() { return services_.startup; }
  // The lists and the rules by program as edited in a window, tried on the open windows
  // beside the saved rules, which tell each window's program as the passes know it.
  RuleTester TesterFor(const RuleSet& saved, ListContents edited, ProgramLines editedPrograms) {
    return RuleTester(services_.desktop, saved, std::move(edited), std::move(editedPrograms));
  }
  // For the form "Regola": the window that its picker was released on (the pointer's
  // place now), a window known by its handle, and the preview of the rule being written
  // beside lines, in place of the line at replacing or added at the end. rules and what
  // it refers to outlive the preview.
  PickedWindow PickWindowUnderPointer(const RuleSet& rules) {
    return PickWindowAt(services_.desktop, rules, services_.desktop.CursorPosition());
  }
  PickedWindow ReadWindowOf(const RuleSet& rules, WindowHandle window) {
    return ReadPickedWindow(services_.desktop, rules, window);
  }
  std::unique_ptr<RulePreview> PreviewFor(const RuleSet& rules, ProgramLines lines,
                                          std::optional<std::size_t> replacing) {
    return std::make_unique<RulePreview>(services_.desktop, rules, std::move(lines), replacing);
  }

 private:
  AppServices& services_;
};

}  // namespace quellix
