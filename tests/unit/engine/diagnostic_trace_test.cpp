// A failed call in the system's words, and the trace's lines.
#include "engine/diagnostic_trace.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/std_file_store.hpp"

namespace quellix {
namespace {

TEST(FailedCallText, QuotesTheCallTheSystemsWordsAndTheNumber) {
  const SimSystemText system;
  struct Case {
    PlatformError error;
    const char* text;
  } cases[] = {
      {{"CreateWindowExW", 1400}, "CreateWindowExW: Invalid window handle. Errore 1400."},
      {{"SetTimer", 4242}, "SetTimer: errore 4242."},  // a code the system has no words for
      {{"CreateWindowExW", 0}, "CreateWindowExW: nessun codice di errore."},
      {{"", 5}, "Access is denied. Errore 5."},
  };
  for (const auto& c : cases) EXPECT_EQ(FailedCallText(c.error, system), c.text);
  EXPECT_EQ(FailedCallNote({"SetTimer", 4242}, system), "(SetTimer: errore 4242.)");
}

TEST(FailedCallText, TakesTheSystemsTextOnOneLineWithoutItsPeriod) {
  struct Case {
    const char* formatted;
    const char* text;
  } cases[] = {
      {"Accesso negato.\r\n", "Accesso negato"},
      {"Due righe.\r\nLa seconda.\r\n", "Due righe. La seconda"},
      {"Senza punto", "Senza punto"},
      {"\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLineSystemText(c.formatted), c.text);
}

TEST(DiagnosticTrace, WritesALineForEachFailureOnceOnAndNothingBefore) {
  const auto path = (std::filesystem::temp_directory_path() / "quellix-trace-test.trace").string();
  std::filesystem::remove(path);
  StdFileStore files;
  SimLocalClock clock;
  const SimSystemText system;
  DiagnosticTrace trace(files, clock, system);
  trace.CallFailed({"SetTimer", 8}, "timer");
  EXPECT_FALSE(trace.On());
  EXPECT_FALSE(files.FileSize(path));

  trace.WriteTo(path);
  trace.CallFailed({"Shell_NotifyIconA", 1460}, "icona di notifica");
  trace.ExceptionStopped("finestra, messaggio 15", "bad\tallocation\r\n");
  EXPECT_EQ(files.ReadWholeFile(path).bytes,
            "2026-12-25 14:03:07\tchiamata non riuscita\tShell_NotifyIconA: This operation returned because the "
            "timeout period expired. Errore 1460.\ticona di notifica\r\n"
            "2026-12-25 14:03:07\teccezione fermata\tfinestra, messaggio 15\tbad allocation  \r\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace quellix
