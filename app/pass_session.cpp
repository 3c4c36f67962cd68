/*
 * Reads the list file at start, then gives each pass a fresh context over the engine's index and
 * titles, with one kill count carried from pass to pass.
 */
#include "app/pass_session.hpp"

#include <utility>

namespace quellix {

PassSession::PassSession(Desktop& desktop, const AnsiText& ansi, FileStore& files, std::string listFilePath)
    : desktop_(desktop), ansi_(ansi), enum_(files, std::move(listFilePath)) {}

std::optional<std::string> PassSession::LoadLists() {
  if (auto error = enum_.ReadListFileAtStart()) return DescribeListFileError(*error, ansi_);
  return std::nullopt;
}

std::string PassSession::Pass() {
  PassContext context{desktop_, ansi_, enum_.Index(), enum_.Titles(), killCount_};
  return RunPass(context);
}

}  // namespace quellix
