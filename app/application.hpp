#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/app_services.hpp"
#include "app/close_history.hpp"
#include "app/exit_way.hpp"
#include "app/instant_close.hpp"
#include "app/rule_book.hpp"
#include "app/scan_mode.hpp"
#include "app/topic.hpp"
#include "app/traybar.hpp"
#include "app/view_services.hpp"
#include "engine/pass.hpp"
#include "engine/program_cache.hpp"
#include "platform/timer.hpp"

namespace quellix {

inline constexpr const char* kTrayTip = "Quellix! -Click to kill!-";
// How often the windows asked are looked at, while one's fate is not known.
inline constexpr int kFateLookMs = 500;

// What came of the start, for the panel to show.
struct StartOutcome {
  // Another copy runs: this one has ended, and shows nothing.
  bool anotherCopyRuns = false;
  // The list file's problem, for the user (Italian, UTF-8); empty when the file was read.
  std::string listFileMessage;
  // Automatic mode's timer would not start (the window events may still work).
  PlatformProblem timerProblem;
  // The shell refused the icon; it is asked again whenever a taskbar appears.
  PlatformProblem iconProblem;
  // Whether the panel starts shown.
  bool panelShown = true;
  // The program file's problem or its lines not used, with their numbers; empty when it
  // was read whole or is missing.
  std::string programFileMessage;
};

// Why automatic mode cannot run its passes, for the user.
std::string TimerProblemMessage(const PlatformError& error, const SystemText& system);

// The changes of the program as a whole that views may join, by topic.
class ProgramTopics {
 public:
  // A pass, an event or the watch changed the count: the count, and the report line that
  // says it. Told after the first pass, and then only when the count changed.
  Joinable<KillCount, const std::string&>& CountChanged() { return count_; }
  Joinable<ScanMode>& ModeChanged() { return mode_; }
  Joinable<bool>& OnTopChanged() { return onTop_; }
  Joinable<bool>& PanelShownChanged() { return panelShown_; }
  // The program ends: the views' windows close. The views that joined last hear it
  // first, so that the panel closes after the windows opened over it.
  Joinable<>& ProgramEnding() { return ending_; }

 private:
  friend class Application;
  Topic<KillCount, const std::string&> count_;
  Topic<ScanMode> mode_;
  Topic<bool> onTop_;
  Topic<bool> panelShown_;
  Topic<> ending_;
};

// The program itself: the passes and their count, the mode with its timer and instant
// close, always-on-top, whether the panel is shown, the notification icon, the settings,
// the start and the exit. It owns and hands out the parts: the rules (RuleBook), the close
// record (CloseHistory) and what the windows may ask of the platform (ViewServices). The
// windows call operations; the views among them join the topics they show.
class Application {
 public:
  explicit Application(AppServices& services);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  RuleBook& Rules() { return rules_; }
  const RuleBook& Rules() const { return rules_; }
  CloseHistory& History() { return history_; }
  ViewServices& Views() { return views_; }
  ProgramTopics& Topics() { return topics_; }

  // The start-up steps from the single-instance test to the stored state, for the panel's
  // window (the icon's owner, and the window kept on top). No view is told: the panel
  // shows the outcome and the state when it returns.
  StartOutcome Start(WindowHandle panelWindow);
  // The panel has no window: the program ends as it found everything, before the start.
  void AbandonStart();

  // One find-and-close pass; the views are told its report and its records.
  void Pass();
  KillCount Count() const { return killCount_; }
  // The next pass reports its count even when it did not change: the panel's status line
  // showed something else meanwhile (the picker's title).
  void ReportNextPass() { toldCount_.reset(); }

  ScanMode Mode() const { return mode_; }
  // What kept automatic mode's timer from starting; the mode is set all the same.
  PlatformProblem SetMode(ScanMode mode);
  int Interval() const { return autokill_.Interval(); }
  // Applies and stores the interval for a frequency text; false, and nothing changed, when
  // the frequency gives no interval.
  bool ApplyFrequency(std::string_view frequencyText);
  bool OnTop() const { return onTop_; }
  void SetOnTop(bool onTop);
  bool PanelShown() const { return panelShown_; }
  void SetPanelShown(bool shown);

  // Every way out: the way's own steps, and the one exit sequence between them (the
  // settings saved, the claim of the single instance given up, the icon gone, every view
  // closed). Only the first call counts.
  void Exit(ExitWay way);
  bool Ending() const { return ending_; }

  Timer& autokill() { return autokill_; }
  InstantClose& Instant() { return instant_; }
  Traybar& Tray() { return traybar_; }

 private:
  // After a pass or an event: the count when it changed, then the records it made.
  void TellRequests();
  void WatchFates();
  // The mode and always-on-top without telling the views, as the start sets them.
  PlatformProblem ApplyMode(ScanMode mode);
  void ApplyOnTop(bool onTop);
  void SaveSettings();
  void RemoveIcon();

  AppServices& services_;
  ProgramTopics topics_;
  // Each window's program, read only while a rule by program is in use (or a record or the
  // page "Prova" asks), kept until the window goes, forgotten after each pass.
  ProgramCache programs_;
  WindowTextCache texts_;  // the texts inside the windows, read only for a rule "Con il testo"
  RuleBook rules_;  // its rule set asks programs_ and texts_
  CloseHistory history_;
  ViewServices views_;
  TitleCollection passTitles_;  // the latest pass's, kept so that a pass reuses the room
  // What the passes and the events asked of each window, so that each asks what comes next.
  WindowRequests requests_;
  // While a request waits for its window's fate, looks whether the window went, so that its
  // line is written then and not only at the next pass.
  Timer fates_;
  KillCount killCount_ = 0;
  std::optional<KillCount> toldCount_;  // none before the first pass
  Traybar traybar_;
  Timer autokill_;
  InstantClose instant_;  // automatic mode's other half, beside the timer
  WindowHandle panelWindow_;
  ScanMode mode_ = ScanMode::Manual;
  bool onTop_ = false;
  bool panelShown_ = true;
  bool iconWanted_ = false;  // between the first add and the removal
  bool ending_ = false;
};

}  // namespace quellix
