#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure_trace.hpp"
#include "platform/program_host.hpp"
#include "platform/settings_store.hpp"
#include "platform/sim/headless_timers.hpp"

namespace quellix {

class HeadlessToolkit;

// Settings kept in memory, by section and key.
class MemorySettings final : public SettingsStore {
 public:
  std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) override;
  bool Save(const std::string& section, const std::string& key, const std::string& value) override;
  const std::string* Find(const std::string& section, const std::string& key) const;
  void Clear() { values_.clear(); }
  // How many times a setting was read or saved, for a test that wants none.
  std::size_t Uses() const { return uses_; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
  std::size_t uses_ = 0;
};

// The notification icon with no shell: what was asked of it, the shell's answer that a
// test sets, and the mouse over it, which a test makes.
class HeadlessNotifyIcon final : public NotifyIcon {
 public:
  PlatformProblem AddIcon(WindowHandle owner, std::string_view tip) override;
  PlatformProblem ModifyIcon(std::string_view tip) override;
  void RemoveIcon() override;
  void SetMouseHandler(Callback<void(IconMouse)> handler) override { handler_ = std::move(handler); }

  // The mouse over the icon, as the shell tells the program.
  void Mouse(IconMouse mouse) {
    if (handler_) handler_(mouse);
  }
  bool Shown() const { return shown_; }

  // What a test sets up: the shell's answer to each request, nothing or the error it gave;
  // and where a refusal is written.
  PlatformProblem refusal_;
  void TraceTo(FailureTrace& trace) { trace_ = &trace; }

  // What a test looks at.
  enum class Asked { Add, Modify, Remove };
  struct Request {
    Asked asked;
    WindowHandle owner;
    std::string tip;
  };
  std::vector<Request> requests_;

 private:
  Callback<void(IconMouse)> handler_;
  FailureTrace* trace_ = &NoTrace();
  WindowHandle owner_;
  bool asked_ = false;  // from an add to the removal
  bool shown_ = false;
};

// The program's host with no system under it: what a test sets up (the settings, another
// instance, the folder, the version, the shell's answers, the timers' clock) and what it
// looks at (the icon's requests, the end). Its message loop is the headless toolkit's
// queue of actions.
class HeadlessHost final : public ProgramHost {
 public:
  explicit HeadlessHost(HeadlessToolkit& forms) : forms_(forms) {}

  // ProgramHost
  SettingsStore& Settings() override { return settings_; }
  bool PreviousInstance() override { return previousInstance_; }
  // Keeps the settings and the icon as they stand when the claim goes, for the tests of the
  // exit order.
  void ReleaseInstanceClaim() override {
    settingsAtClaimRelease_ = settings_;
    iconShownAtClaimRelease_ = icon_.Shown();
  }
  std::string ProgramFolder() override { return programFolder_; }
  std::string ProgramFilePath(std::string_view name) override { return programFolder_ + "/" + std::string(name); }
  Version ProgramVersion() override { return version_; }
  char DecimalSeparator() override { return decimalSeparator_; }
  int RunMessageLoop() override;
  void EndProgram() override;
  TimerService& Timers() override { return timers_; }
  NotifyIcon& Icon() override { return icon_; }
  void SetTaskbarCreatedHandler(Callback<void()> handler) override { taskbarCreated_ = std::move(handler); }
  void SetEndSessionHandler(Callback<void()> handler) override { endSession_ = std::move(handler); }

  void FireTaskbarCreated() {
    if (taskbarCreated_) taskbarCreated_();
  }
  void FireEndSession() {
    if (endSession_) endSession_();
  }
  // Where the timers and the icon write what failed.
  void TraceTo(FailureTrace& trace) {
    timers_.TraceTo(trace);
    icon_.TraceTo(trace);
  }

  // What a test sets up.
  MemorySettings settings_;
  bool previousInstance_ = false;
  std::string programFolder_ = "/quellix";
  Version version_{2, 5, 12};
  char decimalSeparator_ = '.';
  HeadlessTimers timers_;
  HeadlessNotifyIcon icon_;

  // What a test looks at.
  bool ended_ = false;
  std::optional<MemorySettings> settingsAtClaimRelease_;
  bool iconShownAtClaimRelease_ = false;

 private:
  HeadlessToolkit& forms_;
  Callback<void()> taskbarCreated_, endSession_;
};

}  // namespace quellix
