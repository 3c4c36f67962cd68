#include "ui/frm_regola.hpp"

#include <algorithm>
#include <cctype>

#include "engine/close_log.hpp"
#include "engine/text_convert.hpp"
#include "ui/colours.hpp"
#include "ui/options_page.hpp"

namespace quellix {
namespace {

constexpr int kWidth = 5400;
constexpr int kHeight = 5250;
constexpr int kFieldLeft = 1500;
constexpr int kFieldWidth = 3300;
constexpr int kFieldHeight = 240;
// The top of each field's row: "Programma", "Che cosa fare", "Solo se", "Testo", "Pulsante".
constexpr std::array<int, 5> kRowTops{720, 1080, 1440, 1800, 2160};
constexpr int kEnterKey = 13;
constexpr int kEscapeKey = 27;

constexpr const char* kProgramNeededMessage =
    "Scrivi il nome del programma, senza cartella (per esempio updater.exe), o trascina il cestino sulla sua "
    "finestra.";

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The fields of a line as the file's reader takes them: the first three without the spaces at
// their ends, the rest as written.
std::vector<std::string_view> TabFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    const std::string_view field =
        text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    fields.push_back(fields.size() < 3 ? TrimSpaces(field) : field);
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::size_t ConditionChoiceOf(const std::optional<TitleCondition>& condition) {
  if (!condition) return 0;
  for (std::size_t i = 1; i < kConditionChoices.size(); ++i)
    if (kConditionChoices[i].subject == condition->subject &&
        (condition->OnWindowText() || kConditionChoices[i].list == condition->list))
      return i;
  return 0;
}

std::vector<std::size_t> ConditionChoicesFor(ProgramAction action) {
  std::vector<std::size_t> choices;
  for (std::size_t i = 0; i < kConditionChoices.size(); ++i)
    if (!(action == ProgramAction::Press && kConditionChoices[i].always)) choices.push_back(i);
  return choices;
}

ProgramRule FieldsOfLine(const ProgramLine& line) {
  if (line.rule) return *line.rule;
  ProgramRule rule{ProgramAction::Close, {}, std::nullopt, {}};
  if (IsDamage(line.fault)) return rule;  // its bytes are no fields to show
  const std::vector<std::string_view> fields = TabFields(line.text);
  constexpr std::pair<const char*, ProgramAction> kVerbs[] = {{"mai", ProgramAction::Never},
                                                               {"chiudi", ProgramAction::Close},
                                                               {"premi", ProgramAction::Press},
                                                               {"riduci", ProgramAction::Minimize}};
  for (const auto& [verb, action] : kVerbs)
    if (LowerAscii(fields[0]) == verb) rule.action = action;
  if (fields.size() > 1) rule.program = std::string(fields[1]);
  if (fields.size() > 2) {
    const std::string caption = LowerAscii(fields[2]);
    const std::string text = fields.size() > 3 ? std::string(fields[3]) : std::string();
    if (caption == LowerAscii(kWindowTextCaption)) rule.condition = WindowTextCondition(text);
    for (const ListKind kind : {ListKind::EqualList, ListKind::WordList, ListKind::PatternList})
      if (caption == LowerAscii(ListCaption(kind))) rule.condition = TitleCondition{kind, text};
  }
  if (rule.action == ProgramAction::Press && fields.size() > 4) rule.button = std::string(fields[4]);
  return rule;
}

FrmRegola::FrmRegola(Application& app, Form& owner, const RuleSet& rules, ProgramLines lines,
                     std::optional<std::size_t> replacing, RuleFormStart start, Accept accept)
    : Form(owner.GetToolkit(), "frmRegola"),
      app_(app),
      views_(app.Views()),
      rules_(rules),
      accept_(std::move(accept)),
      ending_(app.Topics().ProgramEnding().Join([this] { Unload(); })),
      lines_(std::move(lines)),
      replacing_(replacing) {
  SetCaption("Regola");
  SetClientSize({kWidth, kHeight});
  SetStartUpPosition(StartUpPosition::OwnerCentre);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  BuildControls();
  ShowStart(start);
  onKeyUp = [this](int key, int shift) {
    if (shift != 0 || picking_) return;  // the picker's drag ends at its release, not by a key
    if (key == kEnterKey) Confirm();
    else if (key == kEscapeKey) Unload();
  };
  // However the form goes, the picker's pointer does not stay.
  onUnload = [this] {
    if (picking_) GetToolkit().SetApplicationPointer(Pointer::Default);
  };
  onLoad = [this] {
    // The open windows are read once here and at each "Aggiorna", never for a keystroke.
    preview_ = views_.PreviewFor(rules_, lines_, replacing_);
    ShowPreview();
    FocusControl(*program_);
  };
}

FrmRegola::~FrmRegola() = default;

void FrmRegola::BuildControls() {
  chrome_ = AddChrome(*this, {kWidth + 30, {210, 30, kWidth - 225, 195}, "Regola", 960, kWidth - 435, kWidth - 375,
                              std::nullopt, kWidth - 180, std::nullopt, -1});
  MoveAndHelpByChrome(chrome_, views_, *this);
  chrome_.close->onClick = [this] { Unload(); };

  // The controls with windows of their own first, in the order Tab goes through them.
  program_ = &Add<TextBox>("programma");
  program_->Move({kFieldLeft, kRowTops[0], kFieldWidth, kFieldHeight});
  program_->SetBackColour(colours::kLit);
  program_->onChange = [this] { ShowPreview(); };

  verb_ = &Add<ComboBox>("azione");
  verb_->Move({kFieldLeft, kRowTops[1], kFieldWidth, kFieldHeight});
  std::vector<std::string> verbs;
  for (const auto& choice : kVerbChoices) verbs.emplace_back(choice.caption);
  verb_->SetItems(std::move(verbs));
  verb_->onChange = [this] {
    OfferConditions();
    ShowButtonRow();
    ShowTextRow();
    ShowPreview();
  };

  condition_ = &Add<ComboBox>("condizione");
  condition_->Move({kFieldLeft, kRowTops[2], kFieldWidth, kFieldHeight});
  condition_->onChange = [this] {
    ShowTextRow();
    ShowPreview();
  };

  text_ = &Add<TextBox>("testo");
  text_->Move({kFieldLeft, kRowTops[3], kFieldWidth, kFieldHeight});
  text_->SetBackColour(colours::kLit);
  text_->onChange = [this] { ShowPreview(); };

  button_ = &Add<ComboBox>("pulsante", ComboBox::Style::Editable);
  button_->Move({kFieldLeft, kRowTops[4], kFieldWidth, kFieldHeight});
  button_->onChange = [this] { ShowPreview(); };

  texts_ = &Add<ListBox>("testi");
  texts_->Move({90, 2790, kWidth - 180, 870});
  texts_->SetBackColour(colours::kLit);
  texts_->onSelectionChange = [this] { TextChosen(); };

  picker_ = &Add<PictureBox>("sel");
  picker_->Move({kWidth - 330, 330, 240, 240});
  picker_->SetPicture(Picture::WasteBin);
  picker_->SetBackColour(colours::kBody);
  picker_->SetTooltip("Trascina sulla finestra per cui scrivere la regola");
  picker_->SetMousePointer(Pointer::Hand);
  picker_->onMouseDown = [this](const MouseEvent&) {
    picking_ = true;
    GetToolkit().SetApplicationPointer(Pointer::Hand);
  };
  picker_->onMouseMove = [this](const MouseEvent& e) { PickerMove(e); };
  picker_->onMouseUp = [this](const MouseEvent&) { PickerRelease(); };

  // The buttons of the bottom row: OK, Annulla, and "Aggiorna", which reads the open windows again.
  cmd_[2] = &AddLabelButton(*this, "Cmd", 2, "Aggiorna", {90, 4920, 1200, 240}, Alignment::Center, Pointer::Hand);
  cmd_[1] = &AddLabelButton(*this, "Cmd", 1, "Annulla", {kWidth - 1110, 4920, 1020, 240}, Alignment::Center,
                            Pointer::Hand);
  cmd_[0] = &AddLabelButton(*this, "Cmd", 0, "OK", {kWidth - 2190, 4920, 1020, 240}, Alignment::Center,
                            Pointer::Hand);
  cmd_[0]->onClick = [this] { Confirm(); };
  cmd_[1]->onClick = [this] { Unload(); };
  cmd_[2]->onClick = [this] { Refresh(); };
  for (int i = 0; i < 3; ++i) cmd_[static_cast<std::size_t>(i)]->onMouseMove = [this, i](const MouseEvent&) {
      HighlightButton(cmd_, i);
    };
  onMouseMove = [this](const MouseEvent&) {
    for (Label* button : cmd_) SetLit(*button, false);
  };

  StyleCaption(Add<Label>("Label1"), "Trascina il cestino su una finestra per leggerla:",
               {90, 360});
  StyleCaption(Add<Label>("Label2"), "Programma:", {90, kRowTops[0] + 30});
  StyleCaption(Add<Label>("Label3"), "Che cosa fare:", {90, kRowTops[1] + 30});
  StyleCaption(Add<Label>("Label4"), "Solo se:", {90, kRowTops[2] + 30});
  textCaption_ = &StyleCaption(Add<Label>("Label5"), "Testo:", {90, kRowTops[3] + 30});
  buttonCaption_ = &StyleCaption(Add<Label>("Label6"), "Pulsante:", {90, kRowTops[4] + 30});
  StyleCaption(Add<Label>("Label7"), "Testi della finestra (un clic ne fa il testo della condizione):", {90, 2550});

  // What the rule would do now, then what to mind about it, then what the picker found.
  live_ = &Add<Label>("ora");
  live_->Move({90, 3720, kWidth - 180, 420});  // two lines: the windows named, an earlier line's note
  warning_ = &Add<Label>("avviso");
  warning_->Move({90, 4170, kWidth - 180, 420});
  warning_->SetForeColour(colours::kVersionText);
  status_ = &Add<Label>("stato");
  status_->Move({90, 4620, kWidth - 180, 210});
}

void FrmRegola::ShowStart(const RuleFormStart& start) {
  program_->SetText(start.rule.program);
  ChooseVerb(start.rule.action);
  ChooseCondition(ConditionChoiceOf(start.rule.condition));
  if (start.rule.condition) text_->SetText(start.rule.condition->text);
  if (start.window && start.window->refusal == PickedWindow::Refusal::None) OfferWindowTexts(*start.window);
  button_->SetText(start.rule.button);
  status_->SetCaption(start.note);
}

ProgramRule FrmRegola::CurrentRule() const {
  ProgramRule rule{kVerbChoices[static_cast<std::size_t>(std::max(verb_->ListIndex(), 0))].action,
                   std::string(TrimSpaces(program_->Text())), std::nullopt, {}};
  const RuleConditionChoice& choice = kConditionChoices[ChosenCondition()];
  if (!choice.always) rule.condition = TitleCondition{choice.list, text_->Text(), choice.subject};
  if (rule.action == ProgramAction::Press) rule.button = std::string(TrimSpaces(button_->Text()));
  return rule;
}

std::size_t FrmRegola::ChosenCondition() const {
  const int i = condition_->ListIndex();
  if (offered_.empty()) return 0;
  return offered_[i < 0 || static_cast<std::size_t>(i) >= offered_.size() ? 0 : static_cast<std::size_t>(i)];
}

void FrmRegola::ChooseVerb(ProgramAction action) {
  for (std::size_t i = 0; i < kVerbChoices.size(); ++i)
    if (kVerbChoices[i].action == action) verb_->SetListIndex(static_cast<int>(i));
  OfferConditions();
  ShowButtonRow();
  ShowTextRow();
  ShowPreview();
}

void FrmRegola::ChooseCondition(std::size_t choice) {
  const auto at = std::find(offered_.begin(), offered_.end(), choice);
  if (at == offered_.end()) return;
  condition_->SetListIndex(static_cast<int>(at - offered_.begin()));
  ShowTextRow();
  ShowPreview();
}

// The conditions that the chosen verb allows; the chosen one stays when it is among them,
// else a press takes the title's equality, the condition the picker fills.
void FrmRegola::OfferConditions() {
  const std::size_t before = ChosenCondition();
  offered_ = ConditionChoicesFor(CurrentRule().action);
  std::vector<std::string> items;
  for (const std::size_t i : offered_) items.emplace_back(kConditionChoices[i].caption);
  condition_->SetItems(std::move(items));
  const auto at = std::find(offered_.begin(), offered_.end(), before);
  condition_->SetListIndex(at == offered_.end() ? 0 : static_cast<int>(at - offered_.begin()));
}

void FrmRegola::ShowButtonRow() {
  const bool press = CurrentRule().action == ProgramAction::Press;
  button_->SetVisible(press);
  buttonCaption_->SetVisible(press);
}

void FrmRegola::ShowTextRow() {
  const bool condition = !kConditionChoices[ChosenCondition()].always;
  text_->SetVisible(condition);
  textCaption_->SetVisible(condition);
}

void FrmRegola::ShowPreview() {
  if (!preview_) return;  // until the window is made and the open windows read
  const RulePreviewText shown = preview_->Preview(CurrentRule());
  live_->SetCaption(shown.line);
  warning_->SetCaption(shown.warning);
}

void FrmRegola::Refresh() {
  if (preview_) preview_->Refresh();
  ShowPreview();
}

void FrmRegola::PickerMove(const MouseEvent& e) {
  if (!picking_ || e.button != kLeftButton) return;
  const PointedWindow pointed = views_.WindowUnderPointer();
  status_->SetCaption(pointed.found ? OneLineText(pointed.text, views_.Ansi(), kShownTitle) : std::string());
}

void FrmRegola::PickerRelease() {
  if (!picking_) return;
  picking_ = false;
  GetToolkit().SetApplicationPointer(Pointer::Default);
  FillFrom(views_.PickWindowUnderPointer(rules_));
}

void FrmRegola::FillFrom(const PickedWindow& picked) {
  if (picked.refusal != PickedWindow::Refusal::None) {
    status_->SetCaption(RefusalText(picked.refusal));
    return;
  }
  // A program that cannot be read leaves what the user typed.
  if (!picked.program.empty()) program_->SetText(picked.program);
  OfferWindowTexts(picked);
  if (picked.pointedButton >= 0) {
    ChooseVerb(ProgramAction::Press);
    button_->SetListIndex(picked.pointedButton);
  }
  ChooseCondition(1);  // the title, as it reads now
  text_->SetText(picked.title);
  std::string found = "Letta la finestra «" + picked.title + "»";
  found += picked.program.empty() ? std::string(", di un programma che non si legge.") : " di " + picked.program + ".";
  status_->SetCaption(found);
  // The window may have opened after the form: the windows are read again with it.
  Refresh();
}

// The window's buttons in "Pulsante" and its texts in the list under the fields (which, as
// list box items, are in the code page).
void FrmRegola::OfferWindowTexts(const PickedWindow& window) {
  button_->SetItems(window.buttons);
  textItems_ = window.texts;
  std::vector<std::string> items;
  for (const auto& text : textItems_) items.push_back(views_.Ansi().FromUtf8(text));
  texts_->SetItems(std::move(items));
}

void FrmRegola::TextChosen() {
  const std::vector<int> selected = texts_->SelectedItems();
  if (selected.empty() || static_cast<std::size_t>(selected[0]) >= textItems_.size()) return;
  text_->SetText(textItems_[static_cast<std::size_t>(selected[0])]);
  ChooseCondition(4);  // the window's text, which shows what the rule would do
}

void FrmRegola::Confirm() {
  const ProgramRule rule = CurrentRule();
  auto& toolkit = GetToolkit();
  if (rule.program.empty()) {
    toolkit.MessageBox(this, kProgramNeededMessage);
    return FocusControl(*program_);
  }
  const ProgramLine line = ProgramLineOf(rule);
  if (!line.InUse())
    return toolkit.MessageBox(this, "La regola \"" + ProgramRuleListText(rule) + "\" non verrebbe usata: " +
                                        ProgramLineFaultText(line.fault) + ".");
  if (accept_(rule)) Unload();
}

}  // namespace quellix
