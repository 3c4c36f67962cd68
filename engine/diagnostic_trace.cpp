#include "engine/diagnostic_trace.hpp"

#include <algorithm>

#include "engine/close_log.hpp"

namespace quellix {
namespace {

// A field of a line: tabs and line ends as spaces.
std::string Field(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return field;
}

}  // namespace

void DiagnosticTrace::CallFailed(const PlatformError& error, std::string_view about) {
  if (On()) Write("chiamata non riuscita", FailedCallText(error, system_), about);
}

void DiagnosticTrace::ExceptionStopped(std::string_view where, std::string_view what) {
  if (On()) Write("eccezione fermata", where, what);
}

void DiagnosticTrace::Write(std::string_view kind, std::string_view detail, std::string_view about) {
  std::string line = LogTimeText(clock_.Now());
  ((line += '\t') += kind) += '\t';
  line += Field(detail);
  if (!about.empty()) (line += '\t') += Field(about);
  line += "\r\n";
  file_->Append(line);  // a trace that fails has no one to tell
}

}  // namespace quellix
