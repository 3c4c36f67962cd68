#pragma once

namespace quellix {

// The ways out of the program. Each takes the one exit sequence; they differ only in their
// own steps before and after it.
enum class ExitWay {
  PanelCommand,  // the panel's close picture, its command 6 and Alt+C
  CloseRequest,  // Alt+F4, the taskbar's close, a close request from another program
  TrayMenu,      // the tray menu's "Chiudi"
  SessionEnd,    // the user logs off or the system shuts down
  PanelUnloaded, // the panel unloaded in any other way
};

struct ExitSteps {
  // The icon goes before the windows, which under Wine take seconds to go; the exit
  // sequence asks the shell again, which is harmless.
  bool iconAtOnce = false;
  // The program ends as soon as the sequence has run; otherwise the message loop ends it
  // once the last window has gone (a modal window's loop may still be running under it).
  bool endAtOnce = false;
};

constexpr ExitSteps StepsOf(ExitWay way) {
  switch (way) {
    case ExitWay::PanelCommand:
    case ExitWay::CloseRequest: return {true, true};
    case ExitWay::TrayMenu: return {true, false};
    case ExitWay::SessionEnd:
    case ExitWay::PanelUnloaded: break;
  }
  return {false, false};
}

}  // namespace quellix
