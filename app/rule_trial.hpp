#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_lists.hpp"
#include "engine/program_file.hpp"
#include "engine/rule_index.hpp"

namespace quellix {

// What the page "Prova" and the form "Regola" both say of rules tried on the open windows
// (UTF-8), and the rule index that both judge a few new entries by.

// A message names at most this many of the windows that a rule would act on.
inline constexpr std::size_t kNamedWindows = 5;
// A message names a window by its title on one line, cut when long.
inline constexpr std::size_t kLongestNamedTitle = 60;

// "«A», «B» e «C»", or the first kNamedWindows and "e altre N".
std::string WindowNames(const std::vector<std::string>& names);

// What a rule would do, as its messages say it: "chiuderebbe", "premerebbe «OK» in",
// "ridurrebbe a icona", "proteggerebbe" for a "mai" rule; "premerebbe un pulsante in" while
// the button is not written yet.
std::string ProposedAction(const ProgramRule& rule);

// Whether a program name pattern matches every program: only "*" and "?", one star at
// least, perhaps with ".exe" or ".*" after them.
bool MatchesEveryProgram(std::string_view program);

// For a rule that acts without a title condition on every program: that it would close
// the windows of every program; empty for any other rule.
std::string EveryProgramStatement(const ProgramRule& rule);
// That the rule would act on the windows named (two or more, open now, which the other
// rules leave alone): "Questa regola chiuderebbe 3 finestre aperte: «A», «B» e «C».".
std::string ManyWindowsStatement(const ProgramRule& rule, const std::vector<std::string>& names);

// The given entries ready to judge, each list that has none holding one that matches no
// title (a title never holds a NUL): made in microseconds for a few entries, where the
// whole edited lists take tens of milliseconds at 10,000 entries a list.
RuleIndex AloneIndex(ListContents entries);

}  // namespace quellix
