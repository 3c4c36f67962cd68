// No pattern makes the matcher slower than a bound linear in the title. The input is a
// pattern of up to 16 bytes, a line feed and up to 16 bytes that, repeated, make a title
// of 128 KiB. A matcher linear in the title for a fixed pattern takes at most about a
// second on it here, sanitized, even at title length x pattern length; one that goes back
// over the title from every start (quadratic) takes most of an hour. scripts/lib/fuzz.sh
// runs this target with a timeout of 30 s, far from both, so a slow input is a finding and
// a loaded machine is not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/filter_lists.hpp"
#include "engine/match_pattern.hpp"

using namespace quellix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kPart = 16;
  constexpr std::size_t kTitle = 128 * 1024;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\n');
  const std::string_view pattern = input.substr(0, std::min(split, kPart));
  std::string_view unit = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  unit = unit.substr(0, kPart);
  if (unit.empty()) unit = "a";
  std::string title;
  title.reserve(kTitle + kPart);
  while (title.size() < kTitle) title += unit;
  // Also the title with the unit's last byte changed, so that a pattern ending in a
  // literal fails only at the very end.
  std::string spoiled = title;
  spoiled.back() = static_cast<char>(spoiled.back() ^ 1);
  volatile int matches = 0;  // kept, so that no call is left out
  for (std::string_view suffix : {std::string_view(), OfflineSuffix, BrowserSuffix})
    matches = matches + MatchPattern(title, pattern, suffix) + MatchPattern(spoiled, pattern, suffix);
  return 0;
}
