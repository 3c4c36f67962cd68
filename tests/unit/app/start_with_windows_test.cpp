/*
 * Checks how a start-up command line is sorted against a given program path: it names that program
 * in quotes, names it without quotes, or names something else. A table of command lines goes
 * through ClassifyStartupCommand, and a last check pins the text StartupCommandFor builds from the
 * path.
 */
#include "app/start_with_windows.hpp"

#include <gtest/gtest.h>

namespace quellix {
namespace {

constexpr const char* kExe = "C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe";

TEST(StartWithWindows, WhatACommandLineNames) {
  struct Case {
    const char* command;
    StartupCommand named;
  };
  const Case cases[] = {
      {"\"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe\"", StartupCommand::ThisExe},
      {"  \"c:\\users\\ANNA\\appdata\\local\\programs\\quellix\\QUELLIX.EXE\" ", StartupCommand::ThisExe},
      {"\"C:/Users/anna/AppData/Local/Programs/Quellix/Quellix.exe\" /min", StartupCommand::ThisExe},
      {"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe", StartupCommand::ThisExeUnquoted},
      {"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe /min", StartupCommand::ThisExeUnquoted},
      // Another copy, or a path that only begins like this one.
      {"\"C:\\Users\\anna\\Desktop\\Quellix\\Quellix.exe\"", StartupCommand::AnotherProgram},
      {"\"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe.old\"", StartupCommand::AnotherProgram},
      {"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exex", StartupCommand::AnotherProgram},
      {"\"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe", StartupCommand::AnotherProgram},
      {"\"C:\\Users\\anna\\AppData\\Local\\Programs\\Quellix\\Quellix.exe\"x", StartupCommand::AnotherProgram},
      {"", StartupCommand::AnotherProgram},
  };
  // Letter case, the kind of slash, blanks around the quotes and arguments after them make no
  // difference. An unclosed quote, text directly behind the closing quote and an empty command
  // count as another program.
  for (const auto& c : cases) EXPECT_EQ(ClassifyStartupCommand(c.command, kExe), c.named) << c.command;
  EXPECT_EQ(StartupCommandFor(kExe), std::string("\"") + kExe + "\"");
}

}  // namespace
}  // namespace quellix
