#include "ui/frm_registro.hpp"

#include "engine/close_log.hpp"
#include "ui/colours.hpp"
#include "ui/frm_main.hpp"

namespace quellix {
namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4260 + 600;  // two rows of buttons for the record's program
// The buttons of the bottom row, by index: what they say and where they lie.
struct ButtonPlace {
  const char* name;
  const char* caption;
  TwipRect place;
};
constexpr ButtonPlace kButtonPlaces[FrmRegistro::kButtons] = {
    {"NeverAgain", "Non chiudere più", {90, 3915, 1800, 240}},
    {"RemoveRule", "Togli la regola", {1950, 3915, 1800, 240}},
    {"Clear", "Svuota", {3810, 3915, 1020, 240}},
    {"Close", "Chiudi", {4890, 3915, 1020, 240}},
    // Under them, what concerns the record's program.
    {"NeverProgram", "Mai questo programma", {90, 4215, 2850, 240}},
    {"OnlyInProgram", "Solo in questo programma", {3060, 4215, 2850, 240}},
    {"NewRule", "Nuova regola…", {90, 4515, 2850, 240}},
};
// A title longer than this shows its start and "…" in a line.
constexpr std::size_t kShownTitle = 160;

// Whether the window read now shows the record's title, as the picker cleans a title (its
// spaces at both ends and its line ends gone); a record that kept only the title's start
// is its start.
bool ShowsRecordedTitle(const PickedWindow& window, const CloseRecord& record, const AnsiText& ansi) {
  const std::string recorded = PickedText(record.title, ansi);
  return record.TitleCut() ? window.title.starts_with(recorded) : window.title == recorded;
}

}  // namespace

std::string RecordTimeText(const LocalTime& at, const LocalTime& today) {
  std::string time = ShownTimeText(at, true);
  if (at.year == today.year && at.month == today.month && at.day == today.day) return time;
  return ShownDateText(at) + " " + time;
}

std::string RecordLine(const CloseRecord& record, const LocalTime& today, const AnsiText& ansi) {
  // The program's texts are UTF-8; the line is in the code page, as the title is.
  const std::string separator = ansi.FromUtf8(" · ");
  std::string line = RecordTimeText(record.firstAsked, today) + separator;
  // On one line, cut when long, as the log file writes it.
  line += ansi.FromUtf8(OneLineText(record.title, ansi, kShownTitle));
  if (!record.program.empty()) line += separator + ansi.FromUtf8(record.program);
  // A rule by program is kept as the user reads it, in UTF-8; a list entry as the file holds it.
  line += separator + ansi.FromUtf8(RuleCaption(record.rule)) + ": " +
          (record.rule.ByProgram() ? ansi.FromUtf8(record.entry) : record.entry);
  if (record.requests > 1) line += separator + std::to_string(record.requests) + " richieste";
  // What came of it, unless it is the plain close request.
  if (record.outcome.kind != CloseOutcome::Kind::Posted || record.answer != Answer::Asked)
    line += separator + ansi.FromUtf8(OutcomeText(record));
  return line;
}

std::string RemoveRuleQuestion(const CloseRecord& record, const AnsiText& ansi) {
  return "Togliere la voce \"" + ansi.ToUtf8(record.entry) + "\" dalla lista \"" + ListCaption(record.rule.list) +
         "\"? Le finestre che chiudeva non verranno più chiuse da questa voce.";
}

FrmRegistro::FrmRegistro(Application& app, Form& panel)
    : Form(panel.GetToolkit(), "frmRegistro"),
      app_(app),
      history_(app.History()),
      views_(app.Views()) {
  // While the window is open: a new request shows once the pass or event that made it
  // has ended, whatever else changed.
  topics_.push_back(history_.RecordsMade().Join([this] { Refill(); }));
  topics_.push_back(history_.LogFailed().Join([this](const std::string& message) { note_->SetCaption(message); }));
  topics_.push_back(app.Topics().ProgramEnding().Join([this] { Unload(); }));
  SetCaption("Registro");
  SetClientSize({kWidth, kHeight});
  SetStartUpPosition(StartUpPosition::OwnerCentre);
  SetShowInTaskbar(true);
  BuildControls();
  onLoad = [this] {
    Refill();
    ShowLogging();
    note_->SetCaption(history_.LogProblem());
    FocusControl(*list_);
  };
}

void FrmRegistro::BuildControls() {
  chrome_ = AddChrome(*this, {kWidth + 30, {210, 30, kWidth - 225, 195}, "Registro", 1050, kWidth - 435,
                              kWidth - 375, std::nullopt, kWidth - 180, std::nullopt, -1});
  MoveAndHelpByChrome(chrome_, views_, *this);
  chrome_.close->onClick = [this] { Unload(); };

  list_ = &Add<ListBox>("list");
  list_->Move({90, 345, kWidth - 180, 2745});
  list_->SetBackColour(colours::kLit);

  for (int i = 0; i < kButtons; ++i) {
    const auto& b = kButtonPlaces[i];
    cmd_[static_cast<std::size_t>(i)] =
        &AddLabelButton(*this, b.name, -1, b.caption, b.place, Alignment::Center, Pointer::Hand);
    cmd_[static_cast<std::size_t>(i)]->onMouseMove = [this, i](const MouseEvent&) { HighlightButton(cmd_, i); };
  }
  cmd_[0]->onClick = [this] { NeverCloseAgain(); };
  cmd_[1]->onClick = [this] { RemoveRule(); };
  cmd_[2]->onClick = [this] { ClearRecords(); };
  cmd_[3]->onClick = [this] { Unload(); };
  cmd_[4]->onClick = [this] { NeverCloseProgram(); };
  cmd_[5]->onClick = [this] { CloseOnlyInProgram(); };
  cmd_[6]->onClick = [this] { NewRule(); };

  // "Registra su file": a small box, filled while the records go to the file, and its caption.
  logCaption_ = &Add<Label>("LogCaption");
  logCaption_->Move({390, 3195, 0, 195});
  logCaption_->SetAutoSize(true);
  logCaption_->SetCaption("Registra su file");
  logCaption_->SetMousePointer(Pointer::Hand);
  logCaption_->onClick = [this] { ToggleLogging(); };
  // A label, not a shape: shapes let clicks through.
  logBox_ = &Add<Label>("LogBox");
  logBox_->Move({120, 3195, 195, 195});
  logBox_->SetBordered(true);
  logBox_->SetBackStyle(1);
  logBox_->SetMousePointer(Pointer::Hand);
  logBox_->onClick = [this] { ToggleLogging(); };

  note_ = &Add<Label>("note");
  note_->Move({90, 3450, kWidth - 180, 405});
  note_->SetForeColour(colours::kVersionText);
}

void FrmRegistro::Refill() {
  const auto& records = history_.Records();
  const LocalTime today = views_.Now();
  const CloseRecord* chosen = SelectedRecord();
  const std::uint64_t chosenNumber = chosen ? chosen->number : 0;
  std::vector<std::string> lines;
  lines.reserve(records.size());
  numbers_.clear();
  numbers_.reserve(records.size());
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    lines.push_back(RecordLine(*it, today, views_.Ansi()));
    numbers_.push_back(it->number);
  }
  list_->SetItems(std::move(lines));
  // The chosen record stays chosen, wherever its line went.
  for (std::size_t i = 0; chosenNumber && i < numbers_.size(); ++i)
    if (numbers_[i] == chosenNumber) list_->SetSelected(static_cast<int>(i), true);
}

const CloseRecord* FrmRegistro::SelectedRecord() const {
  const auto& records = history_.Records();
  for (int i = 0; i < list_->ListCount() && static_cast<std::size_t>(i) < numbers_.size(); ++i) {
    if (!list_->Selected(i)) continue;
    const std::uint64_t number = numbers_[static_cast<std::size_t>(i)];
    // Numbers rise by one from the oldest record kept; one let go is no longer there.
    if (records.empty() || number < records.front().number) return nullptr;
    const auto at = static_cast<std::size_t>(number - records.front().number);
    return at < records.size() ? &records[at] : nullptr;
  }
  return nullptr;
}

void FrmRegistro::ShowChange(const RuleChange& change) {
  if (!change.message.empty()) GetToolkit().MessageBox(this, change.message);
}

void FrmRegistro::NeverCloseAgain() {
  const CloseRecord* record = SelectedRecord();
  if (!record) return GetToolkit().MessageBox(this, kNoRecordChosen);
  const CloseRecord chosen = *record;  // the lists' change may run a pass, which adds records
  ShowChange(app_.Rules().NeverCloseAgain(chosen));
}

void FrmRegistro::RemoveRule() {
  const CloseRecord* record = SelectedRecord();
  if (!record) return GetToolkit().MessageBox(this, kNoRecordChosen);
  const CloseRecord chosen = *record;  // the question's loop may run passes meanwhile
  if (chosen.rule.ByProgram()) return GetToolkit().MessageBox(this, kDecidedByProgramMessage);
  if (!GetToolkit().Ask(this, RemoveRuleQuestion(chosen, views_.Ansi()))) return;
  ShowChange(app_.Rules().RemoveRule(chosen));
}

void FrmRegistro::NeverCloseProgram() {
  const CloseRecord* record = SelectedRecord();
  if (!record) return GetToolkit().MessageBox(this, kNoRecordChosen);
  const CloseRecord chosen = *record;  // the question's loop may run passes meanwhile
  if (chosen.program.empty()) return GetToolkit().MessageBox(this, kNoProgramMessage);
  if (!GetToolkit().Ask(this, NeverProgramQuestion(chosen))) return;
  ShowChange(app_.Rules().NeverCloseProgram(chosen));
}

void FrmRegistro::CloseOnlyInProgram() {
  const CloseRecord* record = SelectedRecord();
  if (!record) return GetToolkit().MessageBox(this, kNoRecordChosen);
  const CloseRecord chosen = *record;
  if (chosen.program.empty()) return GetToolkit().MessageBox(this, kNoProgramMessage);
  if (chosen.rule.ByProgram()) return GetToolkit().MessageBox(this, kDecidedByProgramMessage);
  if (!GetToolkit().Ask(this, OnlyInProgramQuestion(chosen, views_.Ansi()))) return;
  ShowChange(app_.Rules().CloseOnlyInProgram(chosen));
}

void FrmRegistro::NewRule() {
  const CloseRecord* record = SelectedRecord();
  if (!record) return GetToolkit().MessageBox(this, kNoRecordChosen);
  const CloseRecord chosen = *record;  // the form's loop runs passes meanwhile
  const RuleSet& rules = app_.Rules().InForce();
  RuleFormStart start;
  // A title kept whole is the title's equality; a cut one, the words it starts with.
  const ListKind list = chosen.TitleCut() ? ListKind::WordList : ListKind::EqualList;
  start.rule = {ProgramAction::Close, chosen.program,
                TitleCondition{list, OneLineText(chosen.title, views_.Ansi(), chosen.title.size())},
                {}};
  // Its texts and buttons while it is open; a handle that another window took since, under
  // another title, is not the record's window.
  PickedWindow window = views_.ReadWindowOf(rules, chosen.window);
  const bool same = window.refusal == PickedWindow::Refusal::None && ShowsRecordedTitle(window, chosen, views_.Ansi());
  if (same) {
    if (start.rule.program.empty()) start.rule.program = window.program;
    start.window = std::move(window);
  } else {
    start.note = "La finestra non è più aperta: i suoi testi e pulsanti non si leggono.";
  }
  ruleForm_ = std::make_unique<FrmRegola>(app_, *this, rules, app_.Rules().Programs(), std::nullopt, std::move(start),
                                          [this](const ProgramRule& rule) {
                                            const RuleChange change = app_.Rules().AddProgramRule(rule);
                                            if (!change.message.empty())
                                              GetToolkit().MessageBox(ruleForm_.get(), change.message);
                                            return change.Written();
                                          });
  ruleForm_->ShowModal(this);
  if (ruleForm_->LoadProblem())
    GetToolkit().MessageBox(this, WindowNotOpenedMessage("Regola", *ruleForm_->LoadProblem(), views_.System()));
  ruleForm_.reset();
}

void FrmRegistro::ClearRecords() {
  if (!GetToolkit().Ask(this, kClearRecordsQuestion)) return;
  const std::string problem = history_.Clear();
  Refill();
  if (!problem.empty()) GetToolkit().MessageBox(this, problem);
}

void FrmRegistro::ToggleLogging() {
  history_.SetLogging(!history_.Logging());
  ShowLogging();
  note_->SetCaption(history_.LogProblem());
}

void FrmRegistro::ShowLogging() { logBox_->SetBackColour(history_.Logging() ? colours::kOrange : colours::kBody); }

}  // namespace quellix
