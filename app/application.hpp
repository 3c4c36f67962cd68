#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/app_services.hpp"
#include "app/instant_close.hpp"
#include "app/traybar.hpp"
#include "engine/enum.hpp"
#include "platform/forms/timer.hpp"

namespace quellix {

enum class ScanMode { Manual, Automatic };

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

// What the program shows of its state. The control panel is this view; the state itself
// lives in the Application, and the view only follows it.
class ApplicationView {
 public:
  virtual WindowHandle PanelWindow() const = 0;
  virtual void ShowMode(ScanMode mode) = 0;
  virtual void ShowOnTop(bool onTop) = 0;
  virtual void ShowStatus(const std::string& status) = 0;
  virtual void ShowPanel(bool shown) = 0;
  virtual void ShowError(const std::string& message) = 0;
  // The options and about windows go at exit.
  virtual void CloseOtherWindows() = 0;

 protected:
  ~ApplicationView() = default;
};

// The program itself: the lists and their file, the passes and their count, the mode and
// its timer, always-on-top, whether the panel is shown, the notification icon and the
// settings. The windows call its operations and show its state.
class Application {
 public:
  explicit Application(AppServices& services);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void SetView(ApplicationView& view) { view_ = &view; }
  AppServices& Services() const { return services_; }

  // The start-up steps from the single-instance test to the stored state: false when
  // another copy runs, and this one has ended.
  bool Start();

  // One find-and-close pass; the view shows its report.
  void Pass();
  KillCount Count() const { return killCount_; }
  const FilterLists& Lists() const { return enum_.Lists(); }

  // The picker's new EqualList entry, written to the list file and read back.
  ListChange AppendPickedTitle(std::string entry);
  // The options window's four lists, written to the list file and read back.
  ListChange ReplaceLists(const ListContents& contents);

  ScanMode Mode() const { return mode_; }
  void SetMode(ScanMode mode);
  int Interval() const { return autokill_.Interval(); }
  // Applies and stores the interval for a frequency text; false, and nothing changed, when
  // the frequency gives no interval.
  bool ApplyFrequency(std::string_view frequencyText);
  bool OnTop() const { return onTop_; }
  void SetOnTop(bool onTop);
  bool PanelShown() const { return panelShown_; }
  void SetPanelShown(bool shown);

  // The one exit sequence, which every way out takes: the settings are saved, the claim
  // of the single instance is given up, the icon goes and the other windows close.
  void Exit();
  // The icon goes at once; the exit sequence asks the shell again, which is harmless.
  void RemoveIcon();

  Timer& autokill() { return autokill_; }
  InstantClose& Instant() { return instant_; }
  const Traybar& Tray() const { return traybar_; }

 private:
  ListChange ReadBack(ListChange::Outcome failure);
  std::string Describe(const ListFileError& error) const;
  void SaveSettings();

  AppServices& services_;
  ApplicationView* view_ = nullptr;
  Enum enum_;
  KillCount killCount_ = 0;
  Traybar traybar_;
  Timer autokill_;
  InstantClose instant_;  // automatic mode's other half, beside the timer
  ScanMode mode_ = ScanMode::Manual;
  bool onTop_ = false;
  bool panelShown_ = true;
  bool iconWanted_ = false;  // between the first add and the removal
};

}  // namespace quellix
