/*
 * Sends judged windows their close, press or minimise requests and remembers, for each handle, how
 * far that has gone. CarryOut finds or creates the window's State and hands it to Close, Press or
 * Minimize, which read its step, post through the desktop and advance it. The State has to outlast
 * a single pass, since the next step depends on the time since an earlier request. The Forget
 * methods drop entries through LetGo, which settles their records when there is a recorder.
 */
#include "engine/window_requests.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/pass.hpp"

namespace quellix {

// One call's surroundings.
struct WindowRequests::Context {
  Desktop& desktop;
  const RuleSet& rules;
  const WindowToAnswer& judged;
  KillCount& killCount;
  CloseRecorder* recorder;

  CloseReason Reason() const { return {judged.titleAsRead, judged.rule, judged.ruleText}; }
  // A new record names the window's program, read while the window still exists.
  std::string ProgramForRecord() const {
    // A window already on record under this title needs no program name, so the lookup is left out
    // on repeated passes.
    if (!recorder || recorder->HasRecord(judged.window, judged.titleAsRead)) return {};
    const std::string* known = rules.Programs().ProgramOf(judged.window);
    return known ? *known : std::string();
  }
  void Record(Answer answer, std::optional<CloseOutcome> sent, std::string program) const {
    if (recorder) recorder->Record(judged.window, Reason(), answer, sent, std::move(program), judged.button);
  }
  void Settle(std::optional<Answer> answer = std::nullopt) const {
    if (recorder) recorder->Settle(judged.window, answer);
  }
};

bool WindowRequests::CarryOut(const RuleSet& rules, const WindowToAnswer& judged, KillCount& killCount,
                              CloseRecorder* recorder) {
  const WindowHandle window = judged.window;
  const WindowAction action = judged.rule.Action();
  if (action == WindowAction::None || !window || desktop_.IsOwnWindow(window) || desktop_.IsShellWindow(window))
    return false;
  const std::size_t title = std::hash<std::string_view>{}(judged.title);
  auto [at, isNew] = known_.try_emplace(window);
  State& known = at->second;
  if (!isNew && (known.title != title || known.action != action)) {
    // Another title, or another rule's action: what was asked before is over.
    if (recorder) recorder->Settle(window);
    known = State{};
  }
  known.title = title;
  known.action = action;
  // Keeps the entry through the next ForgetWindowsNotJudged, which lowers the mark again.
  known.judged = true;
  Context c{desktop_, rules, judged, killCount, recorder};
  bool acted = false;
  switch (action) {
    case WindowAction::Close: acted = Close(c, known); break;
    case WindowAction::Press: acted = Press(c, known); break;
    case WindowAction::Minimize: acted = Minimize(c, known); break;
    case WindowAction::None: break;
  }
  if (acted && !desktop_.WindowExists(window)) {
    // Gone at once: its record says how (and a handle given again starts anew).
    if (recorder) recorder->Settle(window);
    // known refers into this entry and must not be used after the erase.
    known_.erase(window);
  }
  return acted;
}

// A request sent at 5000 can count as passed over from 6000 on. The clock is compared first, so
// WindowAnswers, which may wait a few milliseconds, is called only when the time is up.
bool WindowRequests::Settled(const State& known, WindowHandle window) {
  return desktop_.Milliseconds() - known.at >= kAnswerWaitMs && desktop_.WindowAnswers(window);
}

bool WindowRequests::Close(Context& c, State& known) {
  const WindowHandle window = c.judged.window;
  // Where the window let the latest way pass for a second, answering all the while, the
  // next one goes first.
  const bool waiting = known.step == Step::Asked || known.step == Step::SystemClose || known.step == Step::Cancel;
  // At the soonest, a dialog gets the close request at 0, the system menu's Close at 1000 and
  // Cancel at 2000, and is called ignored at 3000, as each new way restarts the clock. Without an
  // enabled Cancel button, ignored comes at 2000.
  if (waiting && Settled(known, window)) {
    const bool cancels = known.step == Step::SystemClose && c.desktop.IsDialog(window) &&
                         c.desktop.FindChildControl(window, static_cast<int>(StandardCommand::Cancel)).enabled;
    if (known.step == Step::Cancel || (known.step == Step::SystemClose && !cancels)) {
      c.Settle(Answer::Ignored);  // it ignored every way
      known.step = Step::Ignored;
    } else {
      const CloseOutcome outcome = cancels ? c.desktop.PostCancel(window) : c.desktop.PostSystemClose(window);
      if (outcome.kind == CloseOutcome::Kind::Gone) return true;  // it went on the way before
      known.step = cancels ? Step::Cancel : Step::SystemClose;
      known.at = c.desktop.Milliseconds();
      c.Record(AnswerOf(known.step), std::nullopt, {});
      if (!c.desktop.WindowExists(window)) return true;  // it went at once
    }
  }
  // The close request, as every pass makes it.
  const auto outcome =
      RequestClose(c.desktop, c.rules.Programs(), window, c.killCount, c.recorder, c.Reason(), AnswerOf(known.step));
  if (!outcome) return false;
  // Only the first request sets the clock here. Were later passes to reset it, passes closer
  // together than a second would never let Settled come true. A first request that was not posted
  // leads to Refused, which is not a waiting step, so no other way follows.
  if (known.step == Step::None) {
    known.step = outcome->kind == CloseOutcome::Kind::Posted ? Step::Asked : Step::Refused;
    known.at = c.desktop.Milliseconds();
  }
  return true;
}

Answer WindowRequests::AnswerOf(Step step) {
  switch (step) {
    case Step::SystemClose: return Answer::AskedBySystemMenu;
    case Step::Cancel: return Answer::Cancelled;
    case Step::Ignored: return Answer::Ignored;
    default: return Answer::Asked;
  }
}

bool WindowRequests::Press(Context& c, State& known) {
  const WindowHandle window = c.judged.window;
  switch (known.step) {
    case Step::None:
    case Step::Looking: break;
    case Step::Pressed:
      // Still there under the title it was pressed in: it stays, and nothing more is sent.
      if (!Settled(known, window)) return false;
      c.Settle(Answer::PressedStayed);
      known.step = Step::Finished;
      return true;
    default: return false;
  }
  // A window that does not answer is not read: it is judged again at a later pass.
  if (c.desktop.WindowAnswers(window)) {
    const ChildControls controls = c.desktop.ReadChildControls(window);
    const ChildControl* button = findButton_(controls, c.judged.button, c.rules.Ansi());
    if (button && button->enabled && button->visible) {
      // Read before the press, which may make the window vanish and its program with it.
      std::string program = c.ProgramForRecord();
      const CloseOutcome outcome = c.desktop.PostButtonPress(window, button->handle);
      // Gone with the window still there: the button went or changed meanwhile.
      const bool buttonGone = outcome.kind == CloseOutcome::Kind::Gone && c.desktop.WindowExists(window);
      // A button gone from a living window is neither counted nor recorded as pressed; the search
      // goes on at a later pass.
      if (!buttonGone) {
        ++c.killCount;
        c.Record(Answer::Pressed, outcome, std::move(program));
        known.step = outcome.kind == CloseOutcome::Kind::Posted ? Step::Pressed : Step::Finished;
        known.at = c.desktop.Milliseconds();
        return true;
      }
    }
  }
  // The first failed search sets Looking; later ones end here, so the button is reported missing
  // once.
  if (known.step == Step::Looking || !c.desktop.WindowExists(window)) return false;
  known.step = Step::Looking;
  c.Record(Answer::ButtonNotFound, std::nullopt, c.ProgramForRecord());
  return c.recorder != nullptr;
}

bool WindowRequests::Minimize(Context& c, State& known) {
  if (known.step == Step::Minimized) return false;  // restored by the user, it stays so
  std::string program = c.ProgramForRecord();
  const CloseOutcome outcome = c.desktop.PostMinimize(c.judged.window);
  c.Record(Answer::Minimized, outcome, std::move(program));
  c.Settle();
  known.step = Step::Minimized;
  known.at = c.desktop.Milliseconds();
  return true;
}

bool WindowRequests::LookingForButton(WindowHandle window) const {
  const auto it = known_.find(window);
  return it != known_.end() && it->second.step == Step::Looking;
}

// keep may change the State it is given. The handles are gathered first and settled in one call,
// so that the recorder can put them in order; letGo_ is empty again at the end but keeps its room.
void WindowRequests::LetGo(FunctionRef<bool(WindowHandle, State&)> keep, CloseRecorder* recorder) {
  for (auto it = known_.begin(); it != known_.end();) {
    if (keep(it->first, it->second)) {
      ++it;
      continue;
    }
    if (recorder) letGo_.push_back(it->first);
    it = known_.erase(it);
  }
  if (recorder && !letGo_.empty()) recorder->SettleInOrder(letGo_);
  letGo_.clear();
}

void WindowRequests::ForgetWindowsNotJudged(CloseRecorder* recorder) {
  // Reads the mark and lowers it in one step: a window judged in this walk stays, unmarked, and is
  // let go after the next walk unless CarryOut marks it again.
  LetGo([](WindowHandle, State& known) { return std::exchange(known.judged, false); }, recorder);
}

bool WindowRequests::AwaitingFate() const {
  return std::any_of(known_.begin(), known_.end(), [](const auto& entry) {
    const Step step = entry.second.step;
    return step == Step::Asked || step == Step::SystemClose || step == Step::Cancel || step == Step::Pressed;
  });
}

void WindowRequests::ForgetWindowsGone(CloseRecorder* recorder) {
  // The judged marks are left as they are, so a call between walks does not shorten a window's
  // stay.
  LetGo([this](WindowHandle window, State&) { return desktop_.WindowExists(window); }, recorder);
}

void WindowRequests::ForgetAll(CloseRecorder* recorder) {
  LetGo([](WindowHandle, State&) { return false; }, recorder);
}

}  // namespace quellix
