#include "ui/options_programs_page.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/text_convert.hpp"
#include "ui/frm_main.hpp"

namespace quellix {
namespace {

// A rule by program reads as a sentence: the page gives the list the whole width, the
// buttons above it and the hit line under it.
constexpr EntryPageLayout kLayout{
    {75, 600, 3570, 1575}, {75, 2235, 3570, 255}, {75, 285, 1140, 240}, {2505, 285, 1140, 240}};
constexpr TwipRect kEditPlace{1290, 285, 1140, 240};

}  // namespace

std::string ProgramLineText(const ProgramLine& line, int number) {
  if (line.InUse()) return ProgramRuleListText(*line.rule);
  const std::string reason = ProgramLineFaultText(line.fault);
  if (line.rule) return ProgramRuleListText(*line.rule) + " (non usata: " + reason + ")";
  std::string text = "Riga " + IntegerText(number) + " non usata (" + reason + ")";
  // A damaged line's bytes are no text to show.
  if (!IsDamage(line.fault)) text += ": " + OneLineUtf8Text(line.text, kShownTitle);
  return text;
}

OptionsProgramsPage::OptionsProgramsPage(Form& window, int tab, const TwipRect& place, Application& app,
                                         OptionsTrial& trial)
    : EntryPage(window, tab, place, "Regole per programma, nell'ordine del file:", kLayout), app_(app),
      trial_(trial),
      edit_(StyleLabelButton(page_.Add<Label>("Modifica", tab), "Modifica", kEditPlace, Alignment::Center,
                             Pointer::Arrow)) {
  List().onSelectionChange = [this] { ShowHits(); };
  List().onDoubleClick = [this] { EditSelected(); };
  AddButton().onClick = [this] { AddRule(); };
  DeleteButton().onClick = [this] { DeleteSelected(); };
  edit_.onClick = [this] { EditSelected(); };
  // Of the three buttons, the one under the pointer lights and the others go out.
  for (Label* button : {&AddButton(), &edit_, &DeleteButton()})
    button->onMouseMove = [this, button](const MouseEvent&) {
      DarkenButtons();
      SetLit(*button, true);
    };
}

void OptionsProgramsPage::DarkenButtons() {
  EntryPage::DarkenButtons();
  SetLit(edit_, false);
}

void OptionsProgramsPage::Open() {
  lines_ = ProgramLines(app_.Rules().Programs());  // made and moved: no copy-assignment of the lines
  RefillItems();
}

void OptionsProgramsPage::LinesChanged() {
  lineOfItem_.clear();
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (!lines_[k].IsComment()) lineOfItem_.push_back(k);  // comments are the file's, not rules
  if (RuleTester* tester = trial_.MadeTester()) tester->SetEditedPrograms(lines_);
}

void OptionsProgramsPage::AddRule() { OpenRuleForm(std::nullopt); }

void OptionsProgramsPage::EditSelected() {
  const std::optional<std::size_t> at = SelectedLine();
  if (!at) return window_.GetToolkit().MessageBox(&window_, kNoRuleChosen);
  OpenRuleForm(at);
}

void OptionsProgramsPage::OpenRuleForm(std::optional<std::size_t> at) {
  RuleFormStart start;
  if (at) {
    const ProgramLine& line = lines_[*at];
    start.rule = FieldsOfLine(line);
    if (!line.InUse())
      start.note = "Riga " + IntegerText(static_cast<std::int64_t>(*at) + 1) + " non usata: " +
                   ProgramLineFaultText(line.fault) + ".";
  }
  // Judged beside the lists as the pages edit them and the lines as this page holds them,
  // the edited line in its place. The form's own lines are its rules by program: the
  // tester's index of them is made again when a rule is put in, while the form still stands.
  const RuleSet& saved = app_.Rules().InForce();
  const RuleSet edited = saved.With(trial_.Tester().EditedRules(), saved.ProgramIndex());
  ruleForm_ = std::make_unique<FrmRegola>(app_, window_, edited, lines_, at, std::move(start),
                                          [this, at](const ProgramRule& rule) { return PutRule(rule, at); });
  ruleForm_->ShowModal(&window_);
  if (ruleForm_->LoadProblem())
    window_.GetToolkit().MessageBox(
        &window_, WindowNotOpenedMessage("Regola", *ruleForm_->LoadProblem(), app_.Views().System()));
  ruleForm_.reset();
}

bool OptionsProgramsPage::PutRule(const ProgramRule& rule, std::optional<std::size_t> at) {
  std::size_t place = lines_.size();
  if (at && *at < lines_.size()) {
    place = *at;
    // A rule that the form gave back unchanged keeps its line as the file wrote it.
    if (!(lines_[place].InUse() && *lines_[place].rule == rule)) lines_[place] = ProgramLineOf(rule);
  } else {
    lines_.push_back(ProgramLineOf(rule));
  }
  RefillItems();
  const auto item = std::find(lineOfItem_.begin(), lineOfItem_.end(), place);
  if (item != lineOfItem_.end()) List().SetSelected(static_cast<int>(item - lineOfItem_.begin()), true);
  ShowHits();
  return true;
}

void OptionsProgramsPage::RefillItems() {
  std::vector<std::string> items;
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (!lines_[k].IsComment())
      items.push_back(app_.Views().Ansi().FromUtf8(ProgramLineText(lines_[k], static_cast<int>(k) + 1)));
  List().SetItems(std::move(items));
  LinesChanged();
}

std::optional<std::size_t> OptionsProgramsPage::SelectedLine() const {
  const std::vector<int> selected = List().SelectedItems();
  if (selected.size() != 1 || static_cast<std::size_t>(selected[0]) >= lineOfItem_.size()) return std::nullopt;
  return lineOfItem_[static_cast<std::size_t>(selected[0])];
}

void OptionsProgramsPage::DeleteSelected() {
  const std::vector<int> selected = List().SelectedItems();
  if (selected.empty()) return;
  // From the bottom up, so that the lines above keep their places.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (static_cast<std::size_t>(*it) < lineOfItem_.size())
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(lineOfItem_[static_cast<std::size_t>(*it)]));
  List().RemoveItems(selected);
  LinesChanged();
  ShowHits();
}

void OptionsProgramsPage::ShowHits() {
  std::string text;
  if (const std::optional<std::size_t> at = SelectedLine()) {
    const ProgramLine& line = lines_[*at];
    if (!line.InUse())
      text = std::string("Non usata: ") + ProgramLineFaultText(line.fault) + ".";
    else if (line.rule->action == ProgramAction::Never)
      text = SparedText(WindowsSparedByProgram(trial_.Tester().OpenWindows(), static_cast<int>(*at)));
    else
      text = HitsText(trial_.Counter().ProgramRuleHits(lines_, static_cast<int>(*at), app_.History().Records()),
                      line.rule->action);
  }
  Hits().SetCaption(text);
}

}  // namespace quellix
