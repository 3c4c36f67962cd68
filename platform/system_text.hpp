#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform_error.hpp"

namespace quellix {

// The system's own words for its error codes.
class SystemText {
 public:
  virtual ~SystemText() = default;
  // What the system says of an error code, in the user's language and in UTF-8, on one
  // line and without its closing period; empty when the system has nothing to say.
  virtual std::string ErrorText(std::uint32_t code) const = 0;
};

// A text as the system formats it ("Accesso negato.\r\n") on one line, without the line
// end and the closing period that every message adds again.
inline std::string OneLineSystemText(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  std::string single;
  for (char c : text)
    if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
  if (!single.empty() && single.back() == ' ') single.pop_back();
  if (!single.empty() && single.back() == '.') single.pop_back();
  return single;
}

// A failed call as every message and the trace quote it: the call, the system's text and
// the number, "CreateWindowExW: Handle finestra non valido. Errore 1400.".
inline std::string FailedCallText(const PlatformError& error, const SystemText& system) {
  std::string text(error.call);
  if (error.code == 0) return text + (text.empty() ? "" : ": ") + "nessun codice di errore.";
  const std::string said = system.ErrorText(error.code);
  if (!text.empty()) text += ": ";
  if (said.empty()) return text + (text.empty() ? "Errore " : "errore ") + std::to_string(error.code) + ".";
  return text + said + ". Errore " + std::to_string(error.code) + ".";
}

// The same in brackets, as a message puts it after the sentence that it explains:
// "(CreateWindowExW: Handle finestra non valido. Errore 1400.)".
inline std::string FailedCallNote(const PlatformError& error, const SystemText& system) {
  return "(" + FailedCallText(error, system) + ")";
}

}  // namespace quellix
