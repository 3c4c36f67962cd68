#pragma once
#include <optional>
#include <string>

#include "engine/enum.hpp"
#include "engine/pass.hpp"

namespace quellix {

// The engine as the program runs it: the lists read from the list file at start, and
// find-and-close passes that report the running count.
class PassSession {
 public:
  PassSession(Desktop& desktop, const AnsiText& ansi, FileStore& files, std::string listFilePath);

  // The first read of the list file; the message for the user when it went wrong.
  std::optional<std::string> LoadLists();

  // One pass; gives the status text.
  std::string Pass();

  KillCount Count() const { return killCount_; }
  // The count that a close request made outside a pass raises too.
  KillCount& Counter() { return killCount_; }
  Enum& Engine() { return enum_; }

 private:
  Desktop& desktop_;
  const AnsiText& ansi_;
  Enum enum_;
  KillCount killCount_ = 0;
};

}  // namespace quellix
