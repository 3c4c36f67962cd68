// The wildcard matcher against the plain reference: the same verdict for every pattern and
// title, with each of the browser endings as plain suffix and without. The input is the
// pattern, a line feed, and the title.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/filter_lists.hpp"
#include "engine/match_pattern.hpp"
#include "engine/wildcard_pattern.hpp"
#include "fuzz_check.hpp"
#include "reference_rules.hpp"

using namespace quellix;
using fuzz::Quoted;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\n');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view title = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const WildcardPattern compiled(pattern);
  Require(compiled.IsBroken() == reference::IsBroken(pattern), "a pattern is broken when the rules say so",
          Quoted(pattern));
  for (std::string_view suffix : {std::string_view(), OfflineSuffix, BrowserSuffix}) {
    const bool expected = reference::Matches(title, pattern, suffix);
    const std::string detail = "pattern " + Quoted(pattern) + ", suffix " + Quoted(suffix) + ", title " +
                               Quoted(title) + ": the reference says " + (expected ? "match" : "no match");
    Require(MatchPattern(title, pattern, suffix) == expected, "MatchPattern gives the reference's verdict", detail);
    Require(compiled.Matches(title, suffix) == expected, "a pattern read once gives the same verdict", detail);
  }
  return 0;
}
