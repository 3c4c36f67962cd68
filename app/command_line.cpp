#include "app/command_line.hpp"

#include <cctype>

#include "app/settings_keys.hpp"

namespace quellix {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool HasCommandLineFlag(std::string_view commandLine, std::string_view flag) {
  std::size_t at = 0;
  while (at < commandLine.size()) {
    const std::size_t end = commandLine.find_first_of(" \t", at);
    const std::string_view word = commandLine.substr(at, end == std::string_view::npos ? end : end - at);
    if (SameLetters(word, flag)) return true;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return false;
}

bool ProbesAsked(std::string_view commandLine) { return HasCommandLineFlag(commandLine, kProbesFlag); }

}  // namespace quellix
