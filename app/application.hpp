#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/app_services.hpp"
#include "app/exit_way.hpp"
#include "app/followers.hpp"
#include "app/following.hpp"
#include "app/instant_close.hpp"
#include "app/scan_mode.hpp"
#include "app/traybar.hpp"
#include "engine/close_log.hpp"
#include "engine/close_record.hpp"
#include "engine/list_store.hpp"
#include "platform/forms/timer.hpp"

namespace quellix {

inline constexpr const char* kTrayTip = "Quellix! -Click to kill!-";

// What a change of the lists came to, with the user's message (Italian, UTF-8) when
// something went wrong.
struct ListChange {
  enum class Outcome {
    Applied,      // the file holds the new lists, and they were read back from it
    Refused,      // nothing changed anywhere (a full EqualList)
    NotWritten,   // the file is as it was; the picker's entry stays in memory all the same
    NotReadBack,  // the file holds the new lists, but reading them back failed
  };
  Outcome outcome = Outcome::Applied;
  std::string message;
  bool Written() const { return outcome == Outcome::Applied || outcome == Outcome::NotReadBack; }
};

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
};

// Why automatic mode cannot run its passes, for the user.
std::string TimerProblemMessage(const PlatformError& error);

// The program itself: the lists and their file, the passes and their count, the mode and
// its timer, always-on-top, whether the panel is shown, the notification icon and the
// settings. The windows call its operations; the views among them follow its state.
class Application {
 public:
  explicit Application(AppServices& services);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  AppServices& Services() const { return services_; }

  // A view follows the state from now until the Following goes.
  [[nodiscard]] Following Follow(ApplicationFollower& view) { return Following(followers_, view); }
  std::size_t FollowerCount() const { return followers_.Count(); }

  // The start-up steps from the single-instance test to the stored state, for the panel's
  // window (the icon's owner, and the window kept on top). No view is told: the panel
  // shows the outcome and the state when it returns.
  StartOutcome Start(WindowHandle panelWindow);

  // One find-and-close pass; the views are told its report.
  void Pass();
  KillCount Count() const { return killCount_; }
  const FilterLists& Lists() const { return listStore_.Lists(); }
  // The lists made ready for the passes, as the options window's tester compares with them.
  const RuleIndex& Rules() const { return listStore_.Index(); }

  // The picker's new EqualList entry, written to the list file and read back.
  ListChange AppendPickedTitle(std::string entry);
  // The options window's four lists, written to the list file and read back.
  ListChange ReplaceLists(const ListContents& contents);

  // The close record: this run's latest records (oldest first), the log file and whether
  // the records go to it.
  const std::deque<CloseRecord>& Records() const { return recorder_.Records(); }
  bool Logging() const { return log_.Enabled(); }
  const std::string& LogPath() const { return log_.Path(); }
  // Switches the log file on or off, and stores the choice at once.
  void SetLogging(bool on);
  // Why the log file cannot be written (Italian, UTF-8); empty while it can.
  const std::string& LogProblem() const { return logProblem_; }
  // Empties the records and the log file; the message when the file could not be emptied.
  std::string ClearRecords();
  // The record's title, trimmed and lower-cased as a pass takes it, as a new NeverList
  // entry, through the list file as OK writes it. A title that is there already changes
  // nothing.
  ListChange NeverCloseAgain(const CloseRecord& record);
  // The entry that decided the record, taken out of its list the same way. Refused when
  // it is no longer there, or is the list's only entry.
  ListChange RemoveRule(const CloseRecord& record);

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
  const Traybar& Tray() const { return traybar_; }

 private:
  ListChange ReadBack(ListChange::Outcome failure);
  std::string Describe(const ListFileError& error) const;
  void ListsChanged(const ListChange& change);
  void TellCount(const std::string& status);
  // The mode and always-on-top without telling the views, as the start sets them.
  PlatformProblem ApplyMode(ScanMode mode);
  void ApplyOnTop(bool onTop);
  void SaveSettings();
  void RemoveIcon();

  AppServices& services_;
  Followers followers_;
  ListStore listStore_;
  KillCount killCount_ = 0;
  StatusLine statusLine_;  // the count's text, made again only when it changed
  CloseLog log_;
  CloseRecorder recorder_;
  std::string logProblem_;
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
