#pragma once
#include <deque>
#include <string>

#include "app/entry_hits.hpp"
#include "app/topic.hpp"
#include "engine/close_log.hpp"
#include "engine/close_record.hpp"
#include "platform/settings_store.hpp"

namespace quellix {

// The close requests of this run and the log file "Quellix.log": the records, whether
// they go to the file, and the file's problem. The passes and the events record through
// Recorder(); the views hear RecordsMade once after the pass or event that made them, and
// LogFailed when the file cannot be written.
class CloseHistory {
 public:
  CloseHistory(FileStore& files, std::string logPath, const AnsiText& ansi, const SystemText& system, LocalClock& clock,
               SettingsStore& settings);
  CloseHistory(const CloseHistory&) = delete;
  CloseHistory& operator=(const CloseHistory&) = delete;

  // Whether the records go to the log file, as the settings store it.
  void ReadSetting();

  // This run's latest records, oldest first.
  const std::deque<CloseRecord>& Records() const { return recorder_.Records(); }
  bool Logging() const { return log_.Enabled(); }
  const std::string& LogPath() const { return log_.Path(); }
  // Switches the log file on or off, and stores the choice at once.
  void SetLogging(bool on);
  // Why the log file cannot be written (Italian, UTF-8); empty while it can.
  const std::string& LogProblem() const { return logProblem_; }
  // Empties the records and the log file; the message when the file could not be emptied.
  std::string Clear();
  // Each entry's hits: the log files read now, beside this run's records when asked.
  HitCounter ReadHitCounter() const;

  // What the passes, the events and the watch record through.
  CloseRecorder& Recorder() { return recorder_; }
  // After a pass or an event: the views hear of the records it made, once, if it made any.
  void TellRecordsMade();

  Joinable<>& RecordsMade() { return recordsMade_; }
  // The log file cannot be written (Italian, UTF-8); told once, and again only after it had
  // worked in between.
  Joinable<const std::string&>& LogFailed() { return logFailed_; }

 private:
  FileStore& files_;
  SettingsStore& settings_;
  const AnsiText& ansi_;
  const SystemText& system_;
  CloseLog log_;
  CloseRecorder recorder_;
  std::string logProblem_;
  bool recordsMadeSinceTold_ = false;
  Topic<> recordsMade_;
  Topic<const std::string&> logFailed_;
};

}  // namespace quellix
