#pragma once
// What a fuzz target does when the engine breaks a rule: say which and on what, then abort,
// so that libFuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quellix::fuzz {

// The text with every byte outside printable ASCII written as \xNN, in quotes.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

inline void Require(bool ok, const char* rule, const std::string& detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "\nRULE BROKEN: %s\n%s\n", rule, detail.c_str());
  std::abort();
}

}  // namespace quellix::fuzz
