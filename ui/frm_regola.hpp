#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/picked_window.hpp"
#include "app/rule_preview.hpp"
#include "platform/forms/combo_box.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/picture.hpp"
#include "ui/chrome.hpp"

namespace quellix {

// The choices of "Che cosa fare", in the order the form offers them (UTF-8).
struct RuleVerbChoice {
  const char* caption;
  ProgramAction action;
};
inline constexpr std::array<RuleVerbChoice, 4> kVerbChoices{{
    {"Chiudi", ProgramAction::Close},
    {"Premi il pulsante", ProgramAction::Press},
    {"Riduci a icona", ProgramAction::Minimize},
    {"Non chiudere mai", ProgramAction::Never},
}};

// The choices of "Solo se" and the condition each one writes: none for "sempre", else the
// list whose matching it takes and what it looks at.
struct RuleConditionChoice {
  const char* caption;
  bool always;
  ListKind list;
  ConditionSubject subject;
};
inline constexpr std::array<RuleConditionChoice, 5> kConditionChoices{{
    {"sempre", true, ListKind::WordList, ConditionSubject::Title},
    {"il titolo è uguale a", false, ListKind::EqualList, ConditionSubject::Title},
    {"il titolo contiene la parola", false, ListKind::WordList, ConditionSubject::Title},
    {"il titolo è simile a", false, ListKind::PatternList, ConditionSubject::Title},
    {"la finestra contiene il testo", false, ListKind::WordList, ConditionSubject::WindowText},
}};
// The choice of kConditionChoices that a rule's condition reads as.
std::size_t ConditionChoiceOf(const std::optional<TitleCondition>& condition);
// The choices of kConditionChoices that a verb allows, in order: "premi" always has a condition.
std::vector<std::size_t> ConditionChoicesFor(ProgramAction action);

// What the form opens with: a rule's fields (a new rule's are empty), the reason a line is
// kept but not used, and a window read already (a record's) whose texts and buttons it offers.
struct RuleFormStart {
  ProgramRule rule{ProgramAction::Close, {}, std::nullopt, {}};
  std::string note;                     // the status line's first words (UTF-8); empty: none
  std::optional<PickedWindow> window;
};
// The fields of a line as the file holds them, for a line kept but not used: what of its
// verb, program, condition and button can be read, the rest left as a new rule's.
ProgramRule FieldsOfLine(const ProgramLine& line);

// The form "Regola": one rule by program written from its fields or from a window the
// picker is dropped on, the live line telling what it would do now to the open windows
// beside the rules before it, and OK handing the rule to whoever opened the form.
class FrmRegola final : public Form {
 public:
  // Handed the rule at OK: true when it was taken (the form closes), false when it was not,
  // having told the user why (the form stays, with what the user typed).
  using Accept = Callback<bool(const ProgramRule&)>;

  // rules: the lists and rules by program beside which the rule is judged (the options
  // window's edits, or the rules in force), which outlive the form; lines: the program
  // file's lines; replacing: the place in lines of the line edited, nothing for a new rule.
  FrmRegola(Application& app, Form& owner, const RuleSet& rules, ProgramLines lines,
            std::optional<std::size_t> replacing, RuleFormStart start, Accept accept);
  ~FrmRegola() override;

  // The rule as the fields say it now.
  ProgramRule CurrentRule() const;
  // The fields filled from a window read by the picker or from a record; a refused pick
  // fills nothing and says why in the status line.
  void FillFrom(const PickedWindow& picked);
  void ChooseVerb(ProgramAction action);
  // Chooses the condition of kConditionChoices, if the verb offers it.
  void ChooseCondition(std::size_t choice);
  void Refresh();
  void Confirm();

  TextBox& Program() { return *program_; }
  ComboBox& Verb() { return *verb_; }
  ComboBox& Condition() { return *condition_; }
  TextBox& Text() { return *text_; }
  ComboBox& Button() { return *button_; }
  ListBox& Texts() { return *texts_; }
  PictureBox& Picker() { return *picker_; }
  Label& Live() { return *live_; }
  Label& Warning() { return *warning_; }
  Label& Status() { return *status_; }
  Label& Cmd(int i) { return *cmd_[static_cast<std::size_t>(i)]; }  // 0 OK, 1 Annulla, 2 Aggiorna
  const Chrome& GetChrome() const { return chrome_; }

 private:
  void BuildControls();
  void ShowStart(const RuleFormStart& start);
  void OfferConditions();
  void ShowButtonRow();
  void ShowTextRow();
  void ShowPreview();
  void PickerMove(const MouseEvent& e);
  void PickerRelease();
  void OfferWindowTexts(const PickedWindow& window);
  void TextChosen();
  std::size_t ChosenCondition() const;

  Application& app_;
  ViewServices& views_;
  RuleSet rules_;
  Accept accept_;
  Subscription ending_;  // while the window is open
  ProgramLines lines_;
  std::optional<std::size_t> replacing_;
  std::unique_ptr<RulePreview> preview_;
  Chrome chrome_;
  TextBox* program_ = nullptr;
  ComboBox* verb_ = nullptr;
  ComboBox* condition_ = nullptr;
  TextBox* text_ = nullptr;
  ComboBox* button_ = nullptr;
  ListBox* texts_ = nullptr;
  PictureBox* picker_ = nullptr;
  Label* textCaption_ = nullptr;
  Label* buttonCaption_ = nullptr;
  Label* live_ = nullptr;
  Label* warning_ = nullptr;
  Label* status_ = nullptr;
  std::array<Label*, 3> cmd_{};
  std::vector<std::size_t> offered_;     // the kConditionChoices of each item of condition_
  std::vector<std::string> textItems_;   // the texts of texts_ (UTF-8), as the window showed them
  bool picking_ = false;
};

}  // namespace quellix
