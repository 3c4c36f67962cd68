#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/shape.hpp"
#include "ui/chrome.hpp"
#include "ui/frm_regola.hpp"

namespace quellix {

// "14:03:07" for a moment of today, "24/12/2026 14:03:07" for another day.
std::string RecordTimeText(const LocalTime& at, const LocalTime& today);
// A record as the Registro window lists it, in the code page as list box items are: the
// time, the title, the program, "Uguale a: offerta speciale", the number of requests when
// more than one, and what came of it unless it is the plain close request ("chiesta").
std::string RecordLine(const CloseRecord& record, const LocalTime& today, const AnsiText& ansi);

// The questions and the message of the Registro's actions (Italian, UTF-8).
std::string RemoveRuleQuestion(const CloseRecord& record, const AnsiText& ansi);
inline constexpr const char* kClearRecordsQuestion =
    "Svuotare il registro? Le richieste di chiusura elencate e il file Quellix.log vengono cancellati.";
inline constexpr const char* kNoRecordChosen = "Scegli prima una riga del registro.";

// The Registro window: the close requests of this run, newest first, with what each came to
// and the rule that asked; from a chosen record, a title never to close again, a rule to
// take away, its program never to close, or its list entry kept to its program only; the
// log file switched on or off. A view that follows the application while it
// is open: a new request shows once the pass or event that made it has ended.
class FrmRegistro final : public Form {
 public:
  static constexpr int kButtons = 7;

  FrmRegistro(Application& app, Form& panel);

  // The record of the chosen line; null when none is chosen (or it has been let go).
  const CloseRecord* SelectedRecord() const;
  // "Non chiudere più", "Togli la regola", "Svuota", "Registra su file".
  void NeverCloseAgain();
  void RemoveRule();
  // "Mai questo programma", "Solo in questo programma": after a question that names what
  // changes, through the same transaction as the options window's OK.
  void NeverCloseProgram();
  void CloseOnlyInProgram();
  // "Nuova regola…": the form "Regola" filled from the record's window (its program and
  // title, its texts and buttons while it is open), its OK adding the rule through the
  // same transaction.
  void NewRule();
  // The form while it is open, for the tests; else null.
  FrmRegola* RuleForm() const { return ruleForm_.get(); }
  void ClearRecords();
  void ToggleLogging();

  ListBox& list() { return *list_; }
  Label& Cmd(int i) { return *cmd_[static_cast<std::size_t>(i)]; }
  Label& LogBox() { return *logBox_; }
  Label& LogCaption() { return *logCaption_; }
  Label& note() { return *note_; }
  const Chrome& GetChrome() const { return chrome_; }

 private:
  void BuildControls();
  void Refill();
  void ShowLogging();
  void ShowChange(const RuleChange& change);

  Application& app_;
  CloseHistory& history_;
  ViewServices& views_;
  std::vector<Subscription> topics_;  // while the window is open
  Chrome chrome_;
  ListBox* list_ = nullptr;
  std::array<Label*, kButtons> cmd_{};
  Label* logBox_ = nullptr;
  Label* logCaption_ = nullptr;
  Label* note_ = nullptr;
  std::vector<std::uint64_t> numbers_;  // the record of each line, by its number
  std::unique_ptr<FrmRegola> ruleForm_;
};

}  // namespace quellix
