/*
 * Compares the stored start-up command with this exe's path, and from the answer shows or flips
 * the setting. The menu's check and the click share one classification, so a value shown as
 * checked is the kind that a click removes. Nothing is kept between calls: each reads the value
 * afresh.
 */
#include "app/start_with_windows.hpp"

namespace quellix {
namespace {

// Folds ASCII letters only: 'Q' becomes 'q' and '/' becomes '\', while the bytes of an accented
// letter must match exactly.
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

std::string ProblemMessage(const char* what, const PlatformError& error, const SystemText& system) {
  std::string message = "Quellix non ha potuto ";
  return message.append(what)
      .append(" l'avvio con Windows. ")
      .append(FailedCallNote(error, system))
      .append(" Nulla è stato cambiato.");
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
  // What follows the path decides. For the path C:\Q\Quellix.exe, the command "C:\Q\Quellix.exe"
  // /x has its closing quote and then a blank, so it is ThisExe; C:\Q\Quellix.exe2 leaves a "2"
  // and is AnotherProgram.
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
  // A value that could not be read shows as unchecked.
  return !read.problem && NamesThisExe(ClassifyStartupCommand(read.command, value.ExePath()));
}

std::string ToggleStartWithWindows(StartupValue& value, const SystemText& system) {
  // Read again: the value may have changed since the menu showed its check.
  const StartupValueRead read = value.Read();
  if (read.problem) return ProblemMessage("leggere", *read.problem, system);
  const std::string exe = value.ExePath();
  // An unquoted value counts as this exe too, so the click removes it rather than adding quotes; a
  // value naming another program is overwritten.
  if (NamesThisExe(ClassifyStartupCommand(read.command, exe))) {
    if (const auto problem = value.Remove()) return ProblemMessage("togliere", *problem, system);
  } else if (const auto problem = value.Write(StartupCommandFor(exe))) {
    return ProblemMessage("scrivere", *problem, system);
  }
  return {};
}

}  // namespace quellix
