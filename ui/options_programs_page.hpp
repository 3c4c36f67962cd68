#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/frm_regola.hpp"
#include "ui/options_page.hpp"

namespace quellix {

// What "Modifica" says when no single rule is chosen (UTF-8).
inline constexpr const char* kNoRuleChosen = "Scegli prima una regola dell'elenco.";

// A line of the program file as the page "Programmi" lists it (UTF-8): "Mai: keepass.exe",
// "Chiudi: updater.exe, Con la parola: aggiornamento", and a line kept but not used with
// its number and its reason.
std::string ProgramLineText(const ProgramLine& line, int number);

// The page "Programmi": the program file's lines as the window holds them until OK (comments
// left out, a line kept but not used with its reason), "Aggiungi", "Modifica" (and a double
// click on a line), "Cancella" and the selected rule's hit line. A rule is written in the
// form "Regola", over the edits of every page, and put into the lines at its OK.
class OptionsProgramsPage final : public EntryPage {
 public:
  OptionsProgramsPage(Form& window, int tab, const TwipRect& place, Application& app, OptionsTrial& trial);

  // At each opening: the lines as the rule book holds them.
  void Open();
  // The lines as edited, comments and unused lines included, which OK saves.
  const ProgramLines& Lines() const { return lines_; }

  // "Aggiungi": the form "Regola" for a new rule, put at the end of the lines.
  void AddRule();
  // "Modifica", and a double click on a line: the form for the one selected line, its
  // rule put in that line's place; a line kept but not used opens with what can be read of it.
  void EditSelected();
  // The rule put at the end of the lines, or in the place of line at; the other lines stay
  // as they are. Always taken: the form has told what the rule would do.
  bool PutRule(const ProgramRule& rule, std::optional<std::size_t> at);
  // The form while it is open, for the tests; else null.
  FrmRegola* RuleForm() const { return ruleForm_.get(); }
  Label& EditButton() const { return edit_; }
  void DarkenButtons();
  // The place in Lines() of the one selected item, for its hit line or an editor; nothing
  // unless exactly one item is selected.
  std::optional<std::size_t> SelectedLine() const;
  void DeleteSelected();
  // What the one selected rule has closed, or spares.
  void ShowHits();

 private:
  void OpenRuleForm(std::optional<std::size_t> at);
  // Every line's item anew, after a line changed in place.
  void RefillItems();
  // After a change of the lines: each item's line found again, the tester told.
  void LinesChanged();

  Application& app_;
  OptionsTrial& trial_;
  Label& edit_;
  std::unique_ptr<FrmRegola> ruleForm_;
  ProgramLines lines_;
  std::vector<std::size_t> lineOfItem_;  // the place in lines_ of each item of the list
};

}  // namespace quellix
