#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/callback.hpp"
#include "engine/button_finder.hpp"
#include "engine/close_record.hpp"
#include "engine/filter_lists.hpp"
#include "engine/rule_set.hpp"
#include "platform/desktop.hpp"

namespace quellix {

// Close requests made since the panel was created, whatever became of them. 64 bits never
// overflow in a run, whatever automatic mode meets.
using KillCount = std::int64_t;

// One judged window and the rule that decided what is done to it.
struct WindowToAnswer {
  WindowHandle window;
  std::string_view title;        // normalised, as the rule was tried on it
  std::string_view titleAsRead;  // for the record
  DecidingRule rule;
  std::string_view ruleText;  // as the record keeps it (RuleSet::RuleText)
  std::string_view button;    // for a press: the button that the rule names (UTF-8)
};

// How a press finds its button among a window's controls (FindNamedButton).
using ButtonFinder = const ChildControl* (*)(const ChildControls&, std::string_view, const AnsiText&);

// What the passes and the window events have asked of each window, and so what they ask it
// next: the one place where a decision is carried out, for both.
//  - Close: the close request, at every pass as always. Besides, if the window is still
//    there at least kAnswerWaitMs after the first and its thread answers (a thread busy
//    closing its window has ignored nothing), the system menu's Close, once; if it is still
//    there a while after that, and it is a dialog with an enabled Cancel button, the Cancel
//    command, once. A window that stayed after these is "ignorata". No process is ended,
//    and these two ways are not counted.
//  - Press: the window's controls are read and the named button is pressed once it is
//    there, enabled and shown, at most once for each title; a window still there a while
//    later stays, and nothing more is sent. A press counts as a close request does.
//  - Minimise: once when first judged so, and again only under another title, so that a
//    window that the user restores stays restored.
// Nothing moves the pointer or takes the focus: every request is posted to the window.
// A window is known until a walk passes without judging it (ForgetWindowsNotJudged), when
// its record's fate is told.
class WindowRequests {
 public:
  static constexpr std::int64_t kAnswerWaitMs = 1000;

  explicit WindowRequests(Desktop& desktop, ButtonFinder findButton = &FindNamedButton)
      : desktop_(desktop), findButton_(findButton) {}
  WindowRequests(const WindowRequests&) = delete;
  WindowRequests& operator=(const WindowRequests&) = delete;

  // Carries out what judged.rule asks of the window (nothing for one of the program's own
  // windows or the shell's). Close requests and presses are counted in killCount; with a
  // recorder, each is recorded (a button not found too, once). True when anything was sent
  // or recorded; false when this pass had nothing to do for the window.
  bool CarryOut(const RuleSet& rules, const WindowToAnswer& judged, KillCount& killCount, CloseRecorder* recorder);

  // Whether a press is under way for the window: its button was not found yet, so it is
  // worth looking at again soon.
  bool LookingForButton(WindowHandle window) const;

  // After a walk: the windows not judged since the previous call are let go (they went,
  // took another title or are judged otherwise now), and the fate of their records is told.
  void ForgetWindowsNotJudged(CloseRecorder* recorder);
  // Whether a window was sent a request whose fate is not known yet: it may go any moment.
  bool AwaitingFate() const;
  // Between walks: the windows that went are let go, and the fate of their records told.
  void ForgetWindowsGone(CloseRecorder* recorder);
  // Every window let go, its record's fate told as it stands.
  void ForgetAll(CloseRecorder* recorder);
  std::size_t Known() const { return known_.size(); }

 private:
  enum class Step : std::uint8_t {
    None,
    Asked,         // the close request
    SystemClose,   // the system menu's Close
    Cancel,        // the Cancel command
    Ignored,       // it stayed after every way: only the close request from now on
    Refused,       // the system would not post the close request: nothing more is tried
    Looking,       // a press whose button is not there or not enabled yet
    Pressed,
    Finished,      // pressed and stayed, or refused: nothing more is sent under this title
    Minimized,
  };
  struct State {
    std::size_t title = 0;  // the normalised title's hash
    WindowAction action = WindowAction::None;
    Step step = Step::None;
    std::int64_t at = 0;  // when the latest request was sent, on the desktop's clock
    bool judged = true;   // since the latest ForgetWindowsNotJudged
  };
  struct Context;

  bool Close(Context& c, State& known);
  bool Press(Context& c, State& known);
  bool Minimize(Context& c, State& known);
  // Lets go of the windows that keep does not keep, and tells the recorder their fate, their
  // lines in the order of their records.
  void LetGo(FunctionRef<bool(WindowHandle, State&)> keep, CloseRecorder* recorder);
  // What the record says of a window asked to close, at each step.
  static Answer AnswerOf(Step step);
  // Whether the window had its time to answer the latest request and is free to answer more.
  bool Settled(const State& known, WindowHandle window);

  Desktop& desktop_;
  ButtonFinder findButton_;
  std::unordered_map<WindowHandle, State> known_;
  std::vector<WindowHandle> letGo_;  // room for the windows that one walk lets go
};

}  // namespace quellix
