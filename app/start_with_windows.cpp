#include "app/start_with_windows.hpp"

namespace quellix {
namespace {

char Folded(char c) {
  if (c == '/') return '\\';
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string ProblemMessage(StartupValue& value, const char* what, const PlatformError& error) {
  std::string text = value.ErrorText(error.code);
  return std::string("Quellix non ha potuto ") + what + " l'avvio con Windows nel Registro di sistema (" +
         QuotedError(error) + (text.empty() ? "" : ": " + text) + "). Nulla è stato cambiato.";
}

}  // namespace

StartupCommand ClassifyStartupCommand(std::string_view command, std::string_view exePath) {
  command = Trimmed(command);
  if (command.empty()) return StartupCommand::AnotherProgram;
  if (command.front() == '"') {
    const auto close = command.find('"', 1);
    if (close == std::string_view::npos) return StartupCommand::AnotherProgram;
    const std::string_view after = command.substr(close + 1);
    const bool endsThere = after.empty() || after.front() == ' ' || after.front() == '\t';
    return endsThere && SamePath(command.substr(1, close - 1), exePath) ? StartupCommand::ThisExe
                                                                         : StartupCommand::AnotherProgram;
  }
  // Unquoted: the whole line, or the path followed by arguments.
  if (SamePath(command, exePath)) return StartupCommand::ThisExeUnquoted;
  if (command.size() > exePath.size() && (command[exePath.size()] == ' ' || command[exePath.size()] == '\t') &&
      SamePath(command.substr(0, exePath.size()), exePath))
    return StartupCommand::ThisExeUnquoted;
  return StartupCommand::AnotherProgram;
}

std::string StartupCommandFor(std::string_view exePath) { return "\"" + std::string(exePath) + "\""; }

namespace {

StartupCommand Current(StartupValue& value, const StartupValueRead& read) {
  return read.command ? ClassifyStartupCommand(*read.command, value.ExePath()) : StartupCommand::None;
}

bool NamesThisExe(StartupCommand command) {
  return command == StartupCommand::ThisExe || command == StartupCommand::ThisExeUnquoted;
}

}  // namespace

bool StartsWithWindows(StartupValue& value) {
  const StartupValueRead read = value.Read();
  return !read.problem && NamesThisExe(Current(value, read));
}

std::string ToggleStartWithWindows(StartupValue& value) {
  // Read again: the value may have changed since the menu showed its check.
  const StartupValueRead read = value.Read();
  if (read.problem) return ProblemMessage(value, "leggere", *read.problem);
  if (NamesThisExe(Current(value, read))) {
    if (const auto problem = value.Remove()) return ProblemMessage(value, "togliere", *problem);
  } else if (const auto problem = value.Write(StartupCommandFor(value.ExePath()))) {
    return ProblemMessage(value, "scrivere", *problem);
  }
  return {};
}

}  // namespace quellix
