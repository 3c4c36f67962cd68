#include "app/start_with_windows.hpp"

namespace quellix {
namespace {

char Folded(char c) {
  if (c == '/') return '\\';
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

bool NamesThisExe(StartupCommand command) {
  return command == StartupCommand::ThisExe || command == StartupCommand::ThisExeUnquoted;
}

std::string ProblemMessage(StartupValue& value, const char* what, const PlatformError& error) {
  std::string message = "Quellix non ha potuto ";
  message.append(what).append(" l'avvio con Windows (").append(QuotedError(error));
  const std::string text = value.ErrorText(error.code);
  if (!text.empty()) message.append(": ").append(text);
  return message.append("). Nulla è stato cambiato.");
}

}  // namespace

StartupCommand ClassifyStartupCommand(std::string_view command, std::string_view exePath) {
  const auto first = command.find_first_not_of(" \t");
  if (first == std::string_view::npos) return StartupCommand::AnotherProgram;
  command.remove_prefix(first);
  const bool quoted = command.front() == '"';
  if (quoted) command.remove_prefix(1);
  if (command.size() < exePath.size() || !SamePath(command.substr(0, exePath.size()), exePath))
    return StartupCommand::AnotherProgram;
  command.remove_prefix(exePath.size());
  if (quoted) {
    if (command.empty() || command.front() != '"') return StartupCommand::AnotherProgram;
    command.remove_prefix(1);
  }
  // Arguments may follow the program, after a blank.
  if (!command.empty() && command.front() != ' ' && command.front() != '\t') return StartupCommand::AnotherProgram;
  return quoted ? StartupCommand::ThisExe : StartupCommand::ThisExeUnquoted;
}

bool StartsWithWindows(StartupValue& value) {
  const StartupValueRead read = value.Read();
  return !read.problem && NamesThisExe(ClassifyStartupCommand(read.command, value.ExePath()));
}

std::string ToggleStartWithWindows(StartupValue& value) {
  // Read again: the value may have changed since the menu showed its check.
  const StartupValueRead read = value.Read();
  if (read.problem) return ProblemMessage(value, "leggere", *read.problem);
  const std::string exe = value.ExePath();
  if (NamesThisExe(ClassifyStartupCommand(read.command, exe))) {
    if (const auto problem = value.Remove()) return ProblemMessage(value, "togliere", *problem);
  } else if (const auto problem = value.Write(StartupCommandFor(exe))) {
    return ProblemMessage(value, "scrivere", *problem);
  }
  return {};
}

}  // namespace quellix
