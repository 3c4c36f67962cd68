/*
 * Holds ProbesAsked to a table of command lines: "/probes" counts in upper or lower case and after
 * other words, but not inside a longer word or in quotes.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quellix {
namespace {

TEST(CommandLine, TheProbesAnswerOnlyToItsOwnFlag) {
  struct Case {
    const char* commandLine;
    bool asked;
  } cases[] = {
      {"", false},           {"/probes", true},      {"/PROBES", true},  {"/trace /Probes", true},
      {"x\t/probes", true},  {"/probesx", false},    {"probes", false},  {"/trace", false},
      {"/probe", false},     {"\"/probes\"", false},
  };
  for (const auto& c : cases) {
    // Brackets make an empty command line visible.
    SCOPED_TRACE(std::string("[") + c.commandLine + "]");
    EXPECT_EQ(ProbesAsked(c.commandLine), c.asked);
  }
}

}  // namespace
}  // namespace quellix
