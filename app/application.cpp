#include "app/application.hpp"

#include <utility>

#include "app/frequency.hpp"
#include "app/settings_keys.hpp"
#include "engine/text_convert.hpp"
#include "platform/forms/settings_store.hpp"

namespace quellix {

Application::Application(AppServices& services)
    : services_(services),
      enum_(services.files, services.toolkit.ProgramFilePath(kListFileName)),
      traybar_(services.toolkit),
      autokill_(services.toolkit),
      instant_(services.toolkit, services.desktop, services.ansi, services.windowEvents, enum_.Index(), killCount_,
               [this] { return autokill_.Interval(); }) {
  autokill_.SetInterval(kDefaultInterval);
  autokill_.onTick = [this] { Pass(); };
  instant_.onClosed = [this] {
    if (view_) view_->ShowStatus(StatusText(killCount_));
  };
  // A new taskbar holds no icons; once the program has let its icon go, it stays gone.
  services_.toolkit.SetTaskbarCreatedHandler([this] {
    if (iconWanted_) traybar_.TrayReAdd();
  });
}

Application::~Application() { services_.toolkit.SetTaskbarCreatedHandler(nullptr); }

bool Application::Start() {
  auto& toolkit = services_.toolkit;
  if (toolkit.PreviousInstance()) {
    panelShown_ = false;  // this copy shows nothing and saves nothing
    toolkit.EndProgram();
    return false;
  }
  if (auto error = enum_.ReadListFileAtStart()) view_->ShowError(Describe(*error));
  auto& settings = toolkit.Settings();
  autokill_.SetInterval(IntervalAtStart(settings.Get(kSettingsSection, kIntervalKey, "500")));
  const bool iconAdded = traybar_.TrayAdd(kTrayTip, view_->PanelWindow(), toolkit.ProgramIconHandle());
  iconWanted_ = true;
  SetMode(settings.Get(kSettingsSection, kModeKey, kModeManual) == kModeAuto ? ScanMode::Automatic
                                                                               : ScanMode::Manual);
  if (settings.Get(kSettingsSection, kOnTopKey, kNo) == kYes) SetOnTop(true);
  // Without its icon, a hidden panel could not be reached again: it shows all the same.
  panelShown_ = !(settings.Get(kSettingsSection, kMinKey, kNo) == kYes && iconAdded);
  return true;
}

void Application::Pass() {
  PassContext context{services_.desktop, services_.ansi, enum_.Index(), enum_.Titles(), killCount_};
  const std::string status = RunPass(context);
  if (view_) view_->ShowStatus(status);
}

std::string Application::Describe(const ListFileError& error) const {
  return DescribeListFileError(error, services_.ansi);
}

ListChange Application::ReadBack(ListChange::Outcome failure) {
  if (auto error = enum_.ReadListFile()) return {failure, Describe(*error)};
  return {};
}

ListChange Application::AppendPickedTitle(std::string entry) {
  if (auto error = enum_.AppendEqualEntry(std::move(entry))) return {ListChange::Outcome::Refused, Describe(*error)};
  // A failed write keeps the new entry in memory and skips the read-back.
  if (auto error = enum_.WriteListFile(enum_.Lists().Contents()))
    return {ListChange::Outcome::NotWritten, Describe(*error)};
  return ReadBack(ListChange::Outcome::NotReadBack);
}

ListChange Application::ReplaceLists(const ListContents& contents) {
  if (auto error = enum_.WriteListFile(contents)) return {ListChange::Outcome::NotWritten, Describe(*error)};
  return ReadBack(ListChange::Outcome::NotReadBack);
}

void Application::SetMode(ScanMode mode) {
  mode_ = mode;
  autokill_.SetEnabled(mode == ScanMode::Automatic);
  // Where the platform gives no window events, the timer's passes work alone.
  if (mode == ScanMode::Automatic)
    instant_.Start();
  else
    instant_.Stop();
  if (view_) view_->ShowMode(mode);
}

bool Application::ApplyFrequency(std::string_view frequencyText) {
  const auto interval = IntervalForFrequency(frequencyText);
  if (!interval) return false;
  autokill_.SetInterval(*interval);
  services_.toolkit.Settings().Save(kSettingsSection, kIntervalKey, IntegerText(*interval));
  return true;
}

void Application::SetOnTop(bool onTop) {
  onTop_ = onTop;
  services_.desktop.SetTopMost(view_->PanelWindow(), onTop);
  view_->ShowOnTop(onTop);
}

void Application::SetPanelShown(bool shown) {
  panelShown_ = shown;
  view_->ShowPanel(shown);
}

void Application::SaveSettings() {
  auto& settings = services_.toolkit.Settings();
  settings.Save(kSettingsSection, kModeKey, mode_ == ScanMode::Automatic ? kModeAuto : kModeManual);
  settings.Save(kSettingsSection, kOnTopKey, onTop_ ? kYes : kNo);
  settings.Save(kSettingsSection, kMinKey, panelShown_ ? kNo : kYes);
}

void Application::RemoveIcon() {
  iconWanted_ = false;
  traybar_.TrayDelete();
}

void Application::Exit() {
  instant_.Stop();
  SaveSettings();
  // The windows take a while to go (seconds under Wine); a copy started meanwhile must
  // run, and it finds the settings saved.
  services_.toolkit.ReleaseInstanceClaim();
  RemoveIcon();
  if (view_) view_->CloseOtherWindows();
}

}  // namespace quellix
