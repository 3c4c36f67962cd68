#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/options_page.hpp"

namespace quellix {

// The questions of "Aggiungi" on the page "Programmi" (UTF-8).
inline constexpr const char* kProgramNamePrompt =
    "Il nome del programma, senza cartella (per esempio updater.exe; * e ? valgono come in \"Simile a\"):";
std::string ProgramActionQuestion(const std::string& program);
inline constexpr const char* kConditionListPrompt =
    "Solo le finestre con un certo titolo? Scrivi \"Uguale a\", \"Con la parola\" o \"Simile a\"; lascia vuoto "
    "per tutte le sue finestre visibili:";
std::string ConditionTextPrompt(ListKind list);
inline constexpr const char* kUnknownConditionMessage =
    "La condizione sul titolo va scritta come una delle liste: \"Uguale a\", \"Con la parola\" o \"Simile a\". "
    "La regola non è stata aggiunta.";

// A line of the program file as the page "Programmi" lists it (UTF-8): "Mai: keepass.exe",
// "Chiudi: updater.exe, Con la parola: aggiornamento", and a line kept but not used with
// its number and its reason.
std::string ProgramLineText(const ProgramLine& line, int number);
// A title condition as the user types it on the page "Programmi": a list's caption, without
// regard to case; nothing for any other text.
std::optional<ListKind> ConditionListOfCaption(std::string_view caption);

// The page "Programmi": the program file's lines as the window holds them until OK (comments
// left out, a line kept but not used with its reason), "Aggiungi", "Cancella" and the
// selected rule's hit line. A rule is asked of the user by one member and put into the
// lines by another, so that an editor of rules can take the place of the questions.
class OptionsProgramsPage final : public EntryPage {
 public:
  OptionsProgramsPage(Form& window, int tab, const TwipRect& place, Application& app, OptionsTrial& trial);

  // At each opening: the lines as the rule book holds them.
  void Open();
  // The lines as edited, comments and unused lines included, which OK saves.
  const ProgramLines& Lines() const { return lines_; }

  // "Aggiungi": a new rule asked of the user, put at the end of the lines.
  void AddRule();
  // A rule put at the end of the lines; one that the file would keep and not use (a
  // folder in the name, a shell program without a title condition) is told instead, and
  // one that would close too much is asked first.
  void AppendRule(const ProgramRule& rule);
  // The place in Lines() of the one selected item, for its hit line or an editor; nothing
  // unless exactly one item is selected.
  std::optional<std::size_t> SelectedLine() const;
  void DeleteSelected();
  // What the one selected rule has closed, or spares.
  void ShowHits();

 private:
  // The program's name, "chiudi" or "mai", then for "chiudi" an optional title condition
  // (a list's caption, then its text), each in an input box; nothing when the user leaves
  // one empty or names no list.
  std::optional<ProgramRule> AskNewRule();
  // After a change of the lines: each item's line found again, the tester told.
  void LinesChanged();

  Application& app_;
  OptionsTrial& trial_;
  ProgramLines lines_;
  std::vector<std::size_t> lineOfItem_;  // the place in lines_ of each item of the list
};

}  // namespace quellix
