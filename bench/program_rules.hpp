#pragma once
// The rules by program and the windows' programs that the benchmarks judge by.
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/vocabulary.hpp"
#include "engine/pass.hpp"
#include "engine/program_file.hpp"
#include "engine/program_lookup.hpp"

namespace quellix {
namespace {

constexpr std::size_t kShownPrograms = 50;   // prog<k>.exe, whose windows are shown
constexpr std::size_t kHiddenPrograms = 10;  // helper<k>.exe, whose windows are hidden

// Rules of the shapes that a user writes, most of them for programs that no window has:
// names with and without ".exe", wildcards, title conditions of the three kinds; some for
// the windows' programs, whose conditions no title meets, and condition-less ones for the
// programs of the hidden windows, which ask whether a window is shown. No rule condemns a
// window, so that the desktop stays the same from pass to pass.
ProgramLines ProgramRulesOf(std::size_t count) {
  ProgramLines lines;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    const std::string shown = "prog" + std::to_string(i % kShownPrograms) + ".exe";
    ProgramRule rule;
    switch (i % 10) {
      case 0: rule = {ProgramAction::Never, "app" + n + ".exe", {}, {}}; break;
      case 1: rule = {ProgramAction::Close, "app" + n, {}, {}}; break;
      case 2: rule = {ProgramAction::Close, "App" + n + ".EXE", TitleCondition{ListKind::WordList, "offerta"}, {}}; break;
      case 3: rule = {ProgramAction::Close, "upd" + n + "*.exe", {}, {}}; break;
      case 4: rule = {ProgramAction::Close, "t?ol" + n, TitleCondition{ListKind::PatternList, "*premio*"}, {}}; break;
      case 5: rule = {ProgramAction::Close, shown, TitleCondition{ListKind::WordList, "aggiornamento " + n}, {}}; break;
      case 6: rule = {ProgramAction::Close, shown, TitleCondition{ListKind::EqualList, "avviso " + n}, {}}; break;
      case 7: rule = {ProgramAction::Close, "Prog" + std::to_string(i % kShownPrograms) + ".EXE",
                      TitleCondition{ListKind::PatternList, "versione # " + n + "*"}, {}};
        break;
      case 8: rule = {ProgramAction::Close, "helper" + std::to_string(i % kHiddenPrograms), {}, {}}; break;
      default: rule = {ProgramAction::Never, "vecchio" + n + "?.exe", {}, {}}; break;
    }
    lines.push_back(ProgramLineOf(rule));
  }
  return lines;
}

// Each window's program, known: what the program cache gives once it has read them.
class KnownPrograms final : public ProgramLookup {
 public:
  void Add(WindowHandle window, std::string program) { programs_[window] = std::move(program); }
  const std::string* ProgramOf(WindowHandle window) override {
    const auto found = programs_.find(window);
    return found == programs_.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<WindowHandle, std::string> programs_;
};

// count titles that the lists leave alone.
std::vector<std::string> QuietTitles(Vocabulary& vocabulary, const FilterLists& lists, std::size_t count) {
  const PlainScan plain(lists);
  std::vector<std::string> quiet;
  while (quiet.size() < count)
    for (auto& title : vocabulary.Titles(100, lists))
      if (!plain.Condemns(title) && quiet.size() < count) quiet.push_back(title);
  return quiet;
}

}  // namespace
}  // namespace quellix
