#pragma once
#include <string_view>

namespace quellix {

// Whether the whole text matches the whole wildcard pattern followed by literalSuffix:
//   ?  any one character        *  any run, the empty one too      #  one digit 0-9
//   [abc] one listed character  [!abc] one character not listed    []  the empty text
// Inside a list "a-z" is a range of codes, a hyphen first or last and a "!" not first stand
// for themselves, and the list ends at the first "]". Characters compare by their codes.
// The suffix is plain text: its brackets and hyphens stand for themselves.
// A pattern that breaks these rules (a "[" without its "]", a range whose first code is the
// higher) matches nothing. For a given pattern, time is linear in the text's length.
bool MatchPattern(std::string_view text, std::string_view pattern, std::string_view literalSuffix = {});

}  // namespace quellix
