#include "app/application.hpp"

#include <algorithm>
#include <utility>

#include "app/frequency.hpp"
#include "app/settings_keys.hpp"
#include "engine/text_convert.hpp"
#include "engine/window_decision.hpp"
#include "platform/forms/settings_store.hpp"

namespace quellix {

std::string TimerProblemMessage(const PlatformError& error) {
  return "Windows non ha avviato il timer della modalità automatica (" + QuotedError(error) +
         "): le finestre già aperte non vengono cercate da sole; usa \"Trova e uccidi\".";
}

Application::Application(AppServices& services)
    : services_(services),
      listStore_(services.files, services.host.ProgramFilePath(kListFileName)),
      log_(services.files, services.host.ProgramFilePath(kCloseLogFileName), services.ansi),
      recorder_(services.clock, &log_),
      traybar_(services.host),
      autokill_(services.timers),
      instant_(services.timers, services.desktop, services.ansi, services.windowEvents, listStore_.Index(), killCount_,
               [this] { return autokill_.Interval(); }, &recorder_) {
  recorder_.onRecord = [this](const CloseRecord& record, bool isNew) {
    followers_.TellEach([&](ApplicationFollower& f) { f.CloseRecorded(record, isNew); });
  };
  // A pass goes on whatever the file does; the user hears of it once, in the Registro.
  recorder_.onLogFailure = [this](const CloseLogError& error) {
    logProblem_ = DescribeCloseLogError(error);
    followers_.TellEach([this](ApplicationFollower& f) { f.LogFailed(logProblem_); });
  };
  autokill_.SetInterval(kDefaultInterval);
  autokill_.onTick = [this] { Pass(); };
  instant_.onClosed = [this] { TellCount(statusLine_.For(killCount_)); };
  // A new taskbar holds no icons; once the program has let its icon go, it stays gone.
  services_.host.SetTaskbarCreatedHandler([this] {
    if (iconWanted_) traybar_.TrayReAdd();
  });
  services_.host.SetEndSessionHandler([this] { Exit(ExitWay::SessionEnd); });
}

Application::~Application() {
  services_.host.SetTaskbarCreatedHandler(nullptr);
  services_.host.SetEndSessionHandler(nullptr);
}

StartOutcome Application::Start(WindowHandle panelWindow) {
  auto& host = services_.host;
  StartOutcome outcome;
  if (host.PreviousInstance()) {
    panelShown_ = false;  // this copy shows nothing and saves nothing
    host.EndProgram();
    outcome.anotherCopyRuns = true;
    outcome.panelShown = false;
    return outcome;
  }
  panelWindow_ = panelWindow;
  if (auto error = listStore_.ReadListFileAtStart()) outcome.listFileMessage = Describe(*error);
  auto& settings = host.Settings();
  log_.SetEnabled(settings.Get(kSettingsSection, kLogKey, kYes) != kNo);
  autokill_.SetInterval(IntervalAtStart(settings.Get(kSettingsSection, kIntervalKey, "500")));
  outcome.iconProblem = traybar_.TrayAdd(kTrayTip, panelWindow_, host.ProgramIconHandle());
  iconWanted_ = true;
  // No view is told: the panel shows the state it finds when the start returns.
  outcome.timerProblem = ApplyMode(settings.Get(kSettingsSection, kModeKey, kModeManual) == kModeAuto
                                       ? ScanMode::Automatic
                                       : ScanMode::Manual);
  if (settings.Get(kSettingsSection, kOnTopKey, kNo) == kYes) ApplyOnTop(true);
  // Without its icon, a hidden panel could not be reached again: it shows all the same.
  panelShown_ = !(settings.Get(kSettingsSection, kMinKey, kNo) == kYes && !outcome.iconProblem);
  outcome.panelShown = panelShown_;
  return outcome;
}

void Application::TellCount(const std::string& status) {
  followers_.TellEach([&](ApplicationFollower& f) { f.CountChanged(killCount_, status); });
}

void Application::Pass() {
  PassContext context{services_.desktop, services_.ansi, listStore_.Index(), listStore_.Titles(), killCount_};
  context.recorder = &recorder_;
  RunPass(context);
  TellCount(statusLine_.For(killCount_));
}

std::string Application::Describe(const ListFileError& error) const {
  return DescribeListFileError(error, services_.ansi);
}

ListChange Application::ReadBack(ListChange::Outcome failure) {
  if (auto error = listStore_.ReadListFile()) return {failure, Describe(*error)};
  return {};
}

void Application::ListsChanged(const ListChange& change) {
  if (change.outcome != ListChange::Outcome::Refused)
    followers_.TellEach([](ApplicationFollower& f) { f.ListsReplaced(); });
}

ListChange Application::AppendPickedTitle(std::string entry) {
  if (auto error = listStore_.AppendEqualEntry(std::move(entry))) return {ListChange::Outcome::Refused, Describe(*error)};
  ListChange change;
  // A failed write keeps the new entry in memory and skips the read-back.
  if (auto error = listStore_.WriteListFile(listStore_.Lists().Contents()))
    change = {ListChange::Outcome::NotWritten, Describe(*error)};
  else
    change = ReadBack(ListChange::Outcome::NotReadBack);
  ListsChanged(change);
  return change;
}

ListChange Application::ReplaceLists(const ListContents& contents) {
  if (auto error = listStore_.WriteListFile(contents)) return {ListChange::Outcome::NotWritten, Describe(*error)};
  ListChange change = ReadBack(ListChange::Outcome::NotReadBack);
  ListsChanged(change);
  return change;
}

void Application::SetLogging(bool on) {
  log_.SetEnabled(on);
  if (!on) logProblem_.clear();  // nothing is written, so nothing fails
  services_.host.Settings().Save(kSettingsSection, kLogKey, on ? kYes : kNo);
}

std::string Application::ClearRecords() {
  if (auto error = recorder_.Clear()) return DescribeCloseLogError(*error);
  return {};
}

ListChange Application::NeverCloseAgain(const CloseRecord& record) {
  // A record keeps only the start of a very long title, which as an entry would spare
  // nothing: it is refused rather than written.
  if (record.TitleCut())
    return {ListChange::Outcome::Refused,
            "Il titolo di questa finestra è troppo lungo: Quellix ne tiene solo l'inizio e non può aggiungerlo a "
            "\"Diverso da\". Togliete invece la regola che l'ha chiusa."};
  const std::string title = NormalisedTitle(services_.ansi, record.title);
  ListContents contents = Lists().Contents();
  auto& never = contents[static_cast<std::size_t>(ListKind::NeverList)];
  if (std::find(never.begin(), never.end(), title) != never.end()) return {};
  never.push_back(title);
  return ReplaceLists(contents);
}

ListChange Application::RemoveRule(const CloseRecord& record) {
  ListContents contents = Lists().Contents();
  auto& list = contents[static_cast<std::size_t>(record.rule.list)];
  // The lists may have changed since the record was made: the entry is found by its text,
  // at its index first.
  auto at = list.end();
  if (record.rule.entry >= 0 && static_cast<std::size_t>(record.rule.entry) < list.size() &&
      list[static_cast<std::size_t>(record.rule.entry)] == record.entry)
    at = list.begin() + record.rule.entry;
  else
    at = std::find(list.begin(), list.end(), record.entry);
  const std::string caption = ListCaption(record.rule.list);
  const std::string entry = services_.ansi.ToUtf8(record.entry);
  if (at == list.end())
    return {ListChange::Outcome::Refused,
            "La voce \"" + entry + "\" non è più nella lista \"" + caption + "\": non c'è niente da togliere."};
  if (list.size() == 1)
    return {ListChange::Outcome::Refused, "La voce \"" + entry + "\" è l'unica della lista \"" + caption +
                                              "\": tutte le liste devono avere almeno un elemento."};
  list.erase(at);
  return ReplaceLists(contents);
}

PlatformProblem Application::SetMode(ScanMode mode) {
  PlatformProblem problem = ApplyMode(mode);
  followers_.TellEach([mode](ApplicationFollower& f) { f.ModeChanged(mode); });
  return problem;
}

PlatformProblem Application::ApplyMode(ScanMode mode) {
  mode_ = mode;
  autokill_.SetEnabled(mode == ScanMode::Automatic);
  // Where the platform gives no window events, the timer's passes work alone.
  if (mode == ScanMode::Automatic)
    instant_.Start();
  else
    instant_.Stop();
  return autokill_.Problem();
}

bool Application::ApplyFrequency(std::string_view frequencyText) {
  const auto interval = IntervalForFrequency(frequencyText);
  if (!interval) return false;
  autokill_.SetInterval(*interval);
  services_.host.Settings().Save(kSettingsSection, kIntervalKey, IntegerText(*interval));
  return true;
}

void Application::ApplyOnTop(bool onTop) {
  onTop_ = onTop;
  services_.desktop.SetTopMost(panelWindow_, onTop);
}

void Application::SetOnTop(bool onTop) {
  ApplyOnTop(onTop);
  followers_.TellEach([onTop](ApplicationFollower& f) { f.OnTopChanged(onTop); });
}

void Application::SetPanelShown(bool shown) {
  panelShown_ = shown;
  followers_.TellEach([shown](ApplicationFollower& f) { f.PanelShownChanged(shown); });
}

void Application::SaveSettings() {
  auto& settings = services_.host.Settings();
  settings.Save(kSettingsSection, kModeKey, mode_ == ScanMode::Automatic ? kModeAuto : kModeManual);
  settings.Save(kSettingsSection, kOnTopKey, onTop_ ? kYes : kNo);
  settings.Save(kSettingsSection, kMinKey, panelShown_ ? kNo : kYes);
}

void Application::RemoveIcon() {
  iconWanted_ = false;
  traybar_.TrayDelete();
}

void Application::Exit(ExitWay way) {
  if (ending_) return;  // the panel's unload, run by the sequence, comes back here
  ending_ = true;
  const ExitSteps steps = StepsOf(way);
  if (steps.iconAtOnce) RemoveIcon();
  instant_.Stop();
  SaveSettings();
  // The windows take a while to go (seconds under Wine); a copy started meanwhile must
  // run, and it finds the settings saved.
  services_.host.ReleaseInstanceClaim();
  RemoveIcon();
  followers_.TellEachNewestFirst([](ApplicationFollower& f) { f.ProgramEnding(); });
  if (steps.endAtOnce) services_.host.EndProgram();
}

}  // namespace quellix
