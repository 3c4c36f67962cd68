#include "app/rule_trial.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/text_convert.hpp"

namespace quellix {

std::string WindowNames(const std::vector<std::string>& names) {
  const std::size_t named = std::min(names.size(), kNamedWindows);
  const std::size_t others = names.size() - named;
  std::string text;
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += (i + 1 == named && others == 0) ? " e " : ", ";
    text += "«" + names[i] + "»";
  }
  if (others == 1) text += " e un'altra";
  else if (others > 1) text += " e altre " + IntegerText(static_cast<std::int64_t>(others));
  return text;
}

std::string ProposedAction(const ProgramRule& rule) {
  switch (rule.action) {
    case ProgramAction::Press: return rule.button.empty() ? "premerebbe un pulsante in" : "premerebbe «" + rule.button + "» in";
    case ProgramAction::Minimize: return "ridurrebbe a icona";
    case ProgramAction::Never: return "proteggerebbe";
    case ProgramAction::Close: break;
  }
  return "chiuderebbe";
}

bool MatchesEveryProgram(std::string_view program) {
  std::string_view name = program;
  if (name.size() > 4) {
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (end == ".exe") name.remove_suffix(4);
  }
  if (name.ends_with(".*")) name.remove_suffix(2);
  return name.find('*') != std::string_view::npos && name.find_first_not_of("*?") == std::string_view::npos;
}

std::string EveryProgramStatement(const ProgramRule& rule) {
  if (rule.action == ProgramAction::Never || rule.condition || !MatchesEveryProgram(rule.program)) return {};
  const bool minimize = rule.action == ProgramAction::Minimize;
  return std::string("Una regola \"") + (minimize ? "Riduci" : "Chiudi") + "\" per il programma \"" + rule.program +
         "\" senza condizione sul titolo " + (minimize ? "riduce a icona" : "chiude") +
         " tutte le finestre di tutti i programmi.";
}

std::string ManyWindowsStatement(const ProgramRule& rule, const std::vector<std::string>& names) {
  return "Questa regola " + ProposedAction(rule) + " " + IntegerText(static_cast<std::int64_t>(names.size())) +
         " finestre aperte: " + WindowNames(names) + ".";
}

RuleIndex AloneIndex(ListContents entries) {
  for (auto& list : entries)
    if (list.empty()) list.emplace_back(1, '\0');
  return RuleIndex(FilterLists(std::move(entries)));
}

}  // namespace quellix
