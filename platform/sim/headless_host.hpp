#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.hpp"
#include "platform/program_host.hpp"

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

// The program's host with no system under it: what a test sets up (the settings, another
// instance, the folder, the version, the shell's answers) and what it looks at (the icon's
// requests, the end). Its message loop is the headless toolkit's queue of actions.
class HeadlessHost final : public ProgramHost {
 public:
  explicit HeadlessHost(HeadlessToolkit& forms) : forms_(forms) {}

  // ProgramHost
  SettingsStore& Settings() override { return settings_; }
  bool PreviousInstance() override { return previousInstance_; }
  // Keeps the settings as they stand when the claim goes, for the tests of the exit order.
  void ReleaseInstanceClaim() override { settingsAtClaimRelease_ = settings_; }
  std::string ProgramFolder() override { return programFolder_; }
  std::string ProgramFilePath(std::string_view name) override { return programFolder_ + "/" + std::string(name); }
  Version ProgramVersion() override { return version_; }
  char DecimalSeparator() override { return decimalSeparator_; }
  int RunMessageLoop() override;
  void EndProgram() override;
  std::uintptr_t ProgramIconHandle() override { return 0x7710; }
  PlatformProblem ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record,
                                  WindowHandle window, std::uintptr_t icon) override;
  void SetTaskbarCreatedHandler(Callback<void()> handler) override { taskbarCreated_ = std::move(handler); }
  void SetEndSessionHandler(Callback<void()> handler) override { endSession_ = std::move(handler); }

  void FireTaskbarCreated() {
    if (taskbarCreated_) taskbarCreated_();
  }
  void FireEndSession() {
    if (endSession_) endSession_();
  }

  // What a test sets up.
  MemorySettings settings_;
  bool previousInstance_ = false;
  std::string programFolder_ = "/quellix";
  Version version_{2, 5, 12};
  char decimalSeparator_ = '.';
  // The shell's answer to an icon request: nothing, or the error it gave.
  PlatformProblem iconRefusal_;

  // What a test looks at.
  struct IconRequest {
    NotifyIconMessage message;
    std::vector<std::uint8_t> record;
    WindowHandle window;
    std::uintptr_t icon;
  };
  std::vector<IconRequest> iconRequests_;
  bool ended_ = false;
  std::optional<MemorySettings> settingsAtClaimRelease_;

 private:
  HeadlessToolkit& forms_;
  Callback<void()> taskbarCreated_, endSession_;
};

}  // namespace quellix
