#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rolling_file.hpp"
#include "platform/failure_trace.hpp"
#include "platform/file_store.hpp"
#include "platform/local_clock.hpp"
#include "platform/system_text.hpp"

namespace quellix {

// The trace file in the program folder, beside the log file.
inline constexpr const char* kTraceFileName = "Quellix.trace";

// The trace as a text file: one line for each failure, in UTF-8 with its CR LF, the moment
// as the log file writes it, then tab-separated what happened and where:
//   2026-12-25 14:03:07	chiamata non riuscita	CreateWindowExW: Invalid window handle. Errore 1400.	frmOptions
//   2026-12-25 14:03:07	eccezione fermata	finestra, messaggio 15	std::bad_alloc
// Full at kLargestFile bytes, the file is renamed RolledPath and begins again. It writes
// through the platform's files directly: a trace that cannot be written says nothing, and
// its own failures are never traced.
class DiagnosticTrace final : public FailureTrace {
 public:
  static constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 20;

  DiagnosticTrace(FileStore& files, LocalClock& clock, const SystemText& system)
      : files_(files), clock_(clock), system_(system) {}

  // From now on, each failure is a line of the file at path.
  void WriteTo(std::string path) { file_.emplace(files_, std::move(path), kLargestFile); }
  bool On() const override { return file_.has_value(); }

  void CallFailed(const PlatformError& error, std::string_view about) override;
  void ExceptionStopped(std::string_view where, std::string_view what) override;

 private:
  void Write(std::string_view kind, std::string_view detail, std::string_view about);

  FileStore& files_;
  LocalClock& clock_;
  const SystemText& system_;
  std::optional<RollingFile> file_;
};

}  // namespace quellix
