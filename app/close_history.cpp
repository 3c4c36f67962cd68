#include "app/close_history.hpp"

#include <utility>

#include "app/settings_keys.hpp"

namespace quellix {

CloseHistory::CloseHistory(FileStore& files, std::string logPath, const AnsiText& ansi, const SystemText& system,
                           LocalClock& clock, SettingsStore& settings)
    : files_(files),
      settings_(settings),
      ansi_(ansi),
      system_(system),
      log_(files, std::move(logPath), ansi),
      recorder_(clock, &log_) {
  recorder_.onRecord = [this](const CloseRecord&, bool) { recordsMadeSinceTold_ = true; };
  // A pass goes on whatever the file does; the user hears of it once, in the Registro.
  recorder_.onLogFailure = [this](const CloseLogError& error) {
    logProblem_ = DescribeCloseLogError(error, system_);
    logFailed_.Tell(logProblem_);
  };
}

void CloseHistory::ReadSetting() {
  log_.SetEnabled(settings_.Get(kSettingsSection, kLogKey, kYes) != kNo);
}

void CloseHistory::SetLogging(bool on) {
  log_.SetEnabled(on);
  if (!on) logProblem_.clear();  // nothing is written, so nothing fails
  settings_.Save(kSettingsSection, kLogKey, on ? kYes : kNo);
}

std::string CloseHistory::Clear() {
  if (auto error = recorder_.Clear()) return DescribeCloseLogError(*error, system_);
  return {};
}

HitCounter CloseHistory::ReadHitCounter() const {
  return HitCounter::FromLogFiles(files_, log_.Path(), ansi_, recorder_.Records());
}

void CloseHistory::TellRecordsMade() {
  if (!recordsMadeSinceTold_) return;
  recordsMadeSinceTold_ = false;
  recordsMade_.Tell();
}

}  // namespace quellix
