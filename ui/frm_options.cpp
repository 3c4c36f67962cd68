#include "ui/frm_options.hpp"

#include <algorithm>
#include <cctype>

#include "app/application.hpp"
#include "app/frequency.hpp"
#include "engine/close_log.hpp"
#include "engine/text_convert.hpp"
#include "ui/colours.hpp"
#include "ui/target_picker.hpp"

namespace quellix {
namespace {

constexpr Colour kSelectedTab = colours::kStrip;
constexpr Colour kUnselectedTab = colours::kLit;

struct TabLayout {
  const char* caption;
  int shapeLeft, shapeWidth, captionLeft;
  const char* pageCaption;
  int row;  // 0: the four lists; 1: "Prova" and "Programmi"
};
constexpr TabLayout kTabs[FrmOptions::kTabCount] = {
    {"Uguale a", 45, 795, 90, "Chiudi tutte le finestre con titolo uguale a:", 0},
    {"Con la parola", 840, 1005, 855, "Chiudi tutte le finestre con titolo contente le parole:", 0},
    {"Simile a", 1845, 675, 1905, "Chiudi tutte le finestre con titolo simile a:", 0},
    {"Diverso da", 2520, 885, 2565, "NON chiudere mai le finestre con titolo uguale a:", 0},
    {"Prova", 45, 630, 165, "Prova un titolo con le liste di questa finestra:", 1},
    {"Programmi", 675, 945, 750, "Regole per programma, nell'ordine del file:", 1},
};
constexpr int kTabCount = FrmOptions::kTabCount;
// The two rows of tabs: the one of the selected tab against the page, the other above it.
constexpr int kUpperRowTop = 330;
constexpr int kRowHeight = 270;
constexpr int kLowerRowTop = kUpperRowTop + kRowHeight;
// Everything under the tabs lies one row lower than in a window with one row.
constexpr int kBelowTabs = kRowHeight;
constexpr int kPanelTop = 555 + kBelowTabs;

// A title longer than this shows its start and "…" in the open windows' list.
constexpr std::size_t kShownTitle = 160;

Label& AddCaption(Form& form, const char* name, int index, const char* caption, TwipPoint at) {
  auto& label = form.Add<Label>(name, index);
  label.Move({at.x, at.y, 0, 195});
  label.SetAutoSize(true);
  label.SetCaption(caption);
  return label;
}

}  // namespace

std::string ProgramActionQuestion(const std::string& program) {
  return "Chiudere le finestre di \"" + program + "\"?\n\nSì: una regola \"Chiudi\", per tutte le sue finestre "
         "visibili o solo per quelle con un certo titolo.\nNo: una regola \"Mai\": le sue finestre non vengono mai "
         "chiuse, qualunque cosa dicano le liste.";
}

std::string ConditionTextPrompt(ListKind list) {
  return std::string("Il testo per \"") + ListCaption(list) + "\", come nelle liste:";
}

std::string FullListMessage(ListKind list) {
  return std::string("La lista \"") + ListCaption(list) +
         "\" è piena: ha già 32768 voci, quante il file delle liste ne può contare. Per aggiungerne una, "
         "cancellarne prima un'altra.";
}

std::string OpenWindowLine(const JudgedWindow& window, const AnsiText& ansi) {
  std::string shown;
  switch (window.verdict.kind) {
    case TitleVerdict::Kind::Condemned:
      shown = std::string("Chiusa da «") + RuleCaption(*window.verdict.rule) + "»: ";
      break;
    case TitleVerdict::Kind::Spared: shown = "Mai chiusa: "; break;
    default: shown = "Lasciata stare: "; break;
  }
  shown += OneLineText(window.text, ansi, kShownTitle);
  if (!window.program.empty()) shown += " · " + window.program;
  return ansi.FromUtf8(shown);
}

std::string ProgramLineText(const ProgramLine& line, int number) {
  if (line.InUse()) return ProgramRuleListText(*line.rule);
  const std::string reason = ProgramLineFaultText(line.fault);
  if (line.rule) return ProgramRuleListText(*line.rule) + " (non usata: " + reason + ")";
  std::string text = "Riga " + IntegerText(number) + " non usata (" + reason + ")";
  // A damaged line's bytes are no text to show.
  if (!IsDamage(line.fault)) text += ": " + OneLineUtf8Text(line.text, kShownTitle);
  return text;
}

std::optional<ListKind> ConditionListOfCaption(std::string_view caption) {
  const std::string_view trimmed = TrimSpaces(caption);
  for (const ListKind kind : {ListKind::EqualList, ListKind::WordList, ListKind::PatternList}) {
    const std::string_view name = ListCaption(kind);
    if (std::equal(trimmed.begin(), trimmed.end(), name.begin(), name.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return kind;
  }
  return std::nullopt;
}

FrmOptions::FrmOptions(Application& app, Form& panel)
    : Form(panel.GetToolkit(), "frmOptions"), app_(app), views_(app.Views()),
      ending_(app.Topics().ProgramEnding().Join([this] { Unload(); })) {
  SetCaption("");
  SetClientSize({3960, 4110 + kBelowTabs});
  SetStartUpPosition(StartUpPosition::SystemDefault);
  SetShowInTaskbar(true);
  BuildControls();
  onLoad = [this] { Opening(); };
  onDpiChanged = [this] { PlaceTabGap(); };
}

void FrmOptions::BuildControls() {
  chrome_ = AddChrome(*this, {3990, {210, 30, 3735, 195}, "Opzioni", 840, 3525, 3585, std::nullopt, 3780,
                              std::nullopt, 0});
  MoveAndHelpByChrome(chrome_, views_, *this);
  chrome_.close->onClick = [this] { Unload(); };

  // The pages, their list boxes and frec have windows of their own; the rest follows in
  // drawing order, the topmost first.
  for (int i = 0; i < kTabCount; ++i) {
    auto& page = Add<Frame>("PTab", i);
    page.Move({90, 660 + kBelowTabs, 3780, 2520});
    page.SetBackColour(colours::kStrip);
    page.SetVisible(i == 0);
    page.onMouseMove = [this](const MouseEvent&) { DarkenPageButtons(); };
    tabPages_[Slot(i)] = &page;
    if (i == kTestPage)
      BuildTestPage(page);
    else
      BuildListPage(page, i);
  }
  // Whatever of a page is not one of its buttons puts them out, as the page itself does.
  const auto darken = [this](const MouseEvent&) { DarkenPageButtons(); };
  for (int i = 0; i < kTabCount; ++i) {
    if (lists_[Slot(i)]) lists_[Slot(i)]->onMouseMove = darken;
    if (hits_[Slot(i)]) hits_[Slot(i)]->onMouseMove = darken;
  }
  for (Control* c : std::initializer_list<Control*>{testerTitle_, testerProgram_, verdict_, openWindows_})
    c->onMouseMove = darken;
  onMouseMove = [this](const MouseEvent&) { DarkenPageButtons(); };

  frequency_ = &Add<TextBox>("frec");
  frequency_->Move({2235, 3495 + kBelowTabs, 735, 240});
  frequency_->SetBackColour(colours::kStrip);

  help1_ = &Add<Image>("About", 1);
  help1_->Move({135, 3210 + kBelowTabs, 165, 165});
  help1_->SetPicture(Picture::HelpButton);
  help1_->SetTooltip("Aiuto");
  help1_->SetMousePointer(Pointer::Hand);
  help1_->onClick = [this] { OpenReadMe(views_, *this); };

  cmd_[1] = &AddLabelButton(*this, "Cmd", 1, "Manuale d'uso", {105, 3180 + kBelowTabs, 1590, 225}, Alignment::Right,
                            Pointer::Hand);
  cmd_[2] = &AddLabelButton(*this, "Cmd", 2, "Annulla", {2760, 3825 + kBelowTabs, 1140, 240}, Alignment::Center,
                            Pointer::Hand);
  cmd_[0] = &AddLabelButton(*this, "Cmd", 0, "OK", {1500, 3825 + kBelowTabs, 1140, 240}, Alignment::Center,
                            Pointer::Hand);
  cmd_[0]->onClick = [this] { ApplyOptions(); };
  cmd_[1]->onClick = [this] { OpenReadMe(views_, *this); };
  cmd_[2]->onClick = [this] { Unload(); };
  for (int i = 0; i < 3; ++i) cmd_[Slot(i)]->onMouseMove = [this, i](const MouseEvent&) { HighlightButton(cmd_, i); };

  selectedTabGap_ = &Add<Line>("L");
  selectedTabGap_->SetEnds({810, kPanelTop}, {45, kPanelTop});
  selectedTabGap_->SetColour(colours::kStrip);

  for (int i = kTabCount - 1; i >= 0; --i) {
    auto& tab = AddCaption(*this, "LTab", i, kTabs[i].caption, {kTabs[i].captionLeft, kLowerRowTop + 15});
    tab.SetMousePointer(Pointer::Arrow);
    tab.onClick = [this, i] { SelectTab(i); };
    tab.onMouseMove = [this, i](const MouseEvent&) { TabHover(i); };
    tabCaptions_[Slot(i)] = &tab;
  }
  AddCaption(*this, "Label2", -1, "al secondo.", {3045, 3525 + kBelowTabs});
  AddCaption(*this, "Label1", -1, "Frequenza di aggiornamento:", {120, 3510 + kBelowTabs});

  auto& panelShape = Add<Shape>("Shape1");
  panelShape.Move({45, kPanelTop, 3855, 2895});
  panelShape.SetFillColour(colours::kStrip);
  panelShape.SetBorderColour(colours::kOrange);

  // In each row the first tab lies over the others, so their borders stay as they were.
  for (int i : {0, 3, 2, 1, 4, 5}) {
    auto& tab = Add<Shape>("RTab", i);
    tab.Move({kTabs[i].shapeLeft, kLowerRowTop, kTabs[i].shapeWidth, kRowHeight});
    tab.SetShapeKind(ShapeKind::RoundedRectangle);
    tab.SetBorderColour(colours::kRed);
    tab.SetFillColour(i == 0 ? kSelectedTab : kUnselectedTab);
    tabShapes_[Slot(i)] = &tab;
  }
  PlaceTabRows(0);
}

void FrmOptions::BuildListPage(Frame& page, int i) {
  // A rule by program reads as a sentence: its page gives the list the whole width, the
  // buttons above it and the hit line under it.
  const bool programs = i == kProgramsPage;
  auto& list = page.Add<ListBox>("list", i);
  list.Move(programs ? TwipRect{75, 600, 3570, 1575} : TwipRect{75, 270, 2250, 2175});
  list.SetBackColour(kUnselectedTab);
  list.onSelectionChange = [this, i] { ShowHits(i); };
  lists_[Slot(i)] = &list;
  auto& caption = page.Add<Label>("Label3", i);
  caption.Move({0, 0, 0, 195});
  caption.SetAutoSize(true);
  caption.SetCaption(kTabs[i].pageCaption);
  // Beside the list, under the buttons: the selected entry's hits.
  auto& hitLine = page.Add<Label>("hits", i);
  hitLine.Move(programs ? TwipRect{75, 2235, 3570, 255} : TwipRect{2370, 930, 1275, 1515});
  hits_[Slot(i)] = &hitLine;
  auto& add = StyleLabelButton(page.Add<Label>("Add", i), "Aggiungi",
                               programs ? TwipRect{75, 285, 1275, 240} : TwipRect{2370, 285, 1275, 240},
                               Alignment::Center, Pointer::Arrow);
  auto& canc = StyleLabelButton(page.Add<Label>("Canc", i), "Cancella",
                                programs ? TwipRect{1425, 285, 1275, 240} : TwipRect{2370, 600, 1275, 240},
                                Alignment::Center, Pointer::Arrow);
  add.onClick = [this, i] { AddEntry(i); };
  canc.onClick = [this, i] { DeleteSelected(i); };
  // Within a page's pair, the other button goes out first, then this one lights.
  add.onMouseMove = [this, i](const MouseEvent&) {
    SetLit(DeleteButton(i), false);
    SetLit(AddButton(i), true);
  };
  canc.onMouseMove = [this, i](const MouseEvent&) {
    SetLit(AddButton(i), false);
    SetLit(DeleteButton(i), true);
  };
  addButtons_[Slot(i)] = &add;
  deleteButtons_[Slot(i)] = &canc;
}

void FrmOptions::PlaceTabRows(int selected) {
  const int selectedRow = kTabs[selected].row;
  for (int j = 0; j < kTabCount; ++j) {
    const int top = kTabs[j].row == selectedRow ? kLowerRowTop : kUpperRowTop;
    TwipRect shape = TabShape(j).Bounds();
    shape.top = top;
    TabShape(j).Move(shape);
    TwipRect caption = TabCaption(j).Bounds();
    caption.top = top + 15;
    TabCaption(j).Move(caption);
  }
}

void FrmOptions::DarkenPageButtons() {
  for (int i = 0; i < kTabCount; ++i) {
    if (addButtons_[Slot(i)]) SetLit(*addButtons_[Slot(i)], false);
    if (deleteButtons_[Slot(i)]) SetLit(*deleteButtons_[Slot(i)], false);
  }
  if (refresh_) SetLit(*refresh_, false);
}

void FrmOptions::BuildTestPage(Frame& page) {
  auto& caption = page.Add<Label>("Label3", kTestPage);
  caption.Move({0, 0, 0, 195});
  caption.SetAutoSize(true);
  caption.SetCaption(kTabs[kTestPage].pageCaption);

  testerTitle_ = &page.Add<TextBox>("titolo");
  testerTitle_->Move({75, 270, 3570, 240});
  testerTitle_->SetBackColour(kUnselectedTab);
  testerTitle_->onChange = [this] { ShowVerdict(); };
  // Beside the title, the program whose window it would be: empty for a window whose
  // program is not known.
  auto& programCaption = page.Add<Label>("Label5");
  programCaption.Move({0, 585, 0, 195});
  programCaption.SetAutoSize(true);
  programCaption.SetCaption("Nel programma:");
  testerProgram_ = &page.Add<TextBox>("programma");
  testerProgram_->Move({1245, 555, 2400, 240});
  testerProgram_->SetBackColour(kUnselectedTab);
  testerProgram_->onChange = [this] { ShowVerdict(); };
  verdict_ = &page.Add<Label>("verdetto");
  verdict_->Move({75, 855, 3570, 585});  // three lines: a long entry is named in full

  // The button above its caption, which may reach under it in a wide font.
  refresh_ = &StyleLabelButton(page.Add<Label>("Aggiorna"), "Aggiorna", {2760, 1455, 885, 240}, Alignment::Center,
                                Pointer::Arrow);
  refresh_->onClick = [this] { RefreshWindows(); };
  refresh_->onMouseMove = [this](const MouseEvent&) { SetLit(*refresh_, true); };
  auto& windowsCaption = page.Add<Label>("Label4");
  windowsCaption.Move({0, 1485, 0, 195});
  windowsCaption.SetAutoSize(true);
  windowsCaption.SetCaption("Finestre aperte (nessuna è chiusa):");
  openWindows_ = &page.Add<ListBox>("finestre");
  openWindows_->Move({75, 1740, 3570, 705});
  openWindows_->SetBackColour(kUnselectedTab);
  openWindows_->onSelectionChange = [this] { WindowChosen(); };
}

void FrmOptions::Opening() {
  const auto& lists = app_.Rules().Lists();
  const auto& ansi = views_.Ansi();
  for (ListKind kind : kAllListKinds) {
    // The first three lists show their entries as a pass compares them, in lower case.
    std::vector<std::string> shown;
    shown.reserve(lists[kind].size());
    for (const auto& entry : lists[kind]) shown.push_back(kind == ListKind::NeverList ? entry : ansi.Lower(entry));
    list(static_cast<int>(kind)).SetItems(std::move(shown));
  }
  editedPrograms_ = ProgramLines(app_.Rules().Programs());  // made and moved: no copy-assignment of the lines
  FillPrograms();
  frequency_->SetText(FrequencyText(app_.Interval(), views_.DecimalSeparator()));
  tester_.reset();
  counter_.reset();
  SelectTab(0);
  FocusControl(*frequency_);
}

void FrmOptions::FillPrograms() {
  std::vector<std::string> items;
  for (std::size_t k = 0; k < editedPrograms_.size(); ++k)
    if (!editedPrograms_[k].IsComment())
      items.push_back(views_.Ansi().FromUtf8(ProgramLineText(editedPrograms_[k], static_cast<int>(k) + 1)));
  list(kProgramsPage).SetItems(std::move(items));
  ProgramsChanged();
}

void FrmOptions::ProgramsChanged() {
  programLineOf_.clear();
  for (std::size_t k = 0; k < editedPrograms_.size(); ++k)
    if (!editedPrograms_[k].IsComment()) programLineOf_.push_back(k);  // comments are the file's, not rules
  if (tester_) tester_->SetEditedPrograms(editedPrograms_);
}

ListContents FrmOptions::EditedContents() const {
  ListContents contents;
  for (int i = 0; i < kListPages; ++i) contents[Slot(i)] = lists_[Slot(i)]->Items();
  return contents;
}

RuleTester& FrmOptions::Tester() {
  if (!tester_) tester_.emplace(views_.TesterFor(app_.Rules().InForce(), EditedContents(), editedPrograms_));
  return *tester_;
}

const HitCounter& FrmOptions::Counter() {
  if (!counter_) counter_.emplace(app_.History().ReadHitCounter());
  return *counter_;
}

void FrmOptions::SelectTab(int i) {
  PlaceTabRows(i);
  for (int j = 0; j < kTabCount; ++j) {
    TabShape(j).SetFillColour(j == i ? kSelectedTab : kUnselectedTab);
    TabPage(j).SetVisible(j == i);
  }
  PlaceTabGap();
  // The windows open now, judged by the lists as the other pages left them.
  if (i == kTestPage) RefreshWindows();
}

// The line in the page's colour that opens the selected tab into its page, one pixel inside
// the tab's border at either end, whatever the window's scale.
void FrmOptions::PlaceTabGap() {
  for (int i = 0; i < kTabCount; ++i) {
    if (TabShape(i).FillColour() != kSelectedTab) continue;
    const int p = Scale().OnePixel();
    const int start = TabShape(i).Bounds().left + p;
    selectedTabGap_->SetEnds({start, kPanelTop}, {start + TabShape(i).Bounds().width - p, kPanelTop});
  }
}

void FrmOptions::TabHover(int i) {
  for (int j = 0; j < kTabCount; ++j)
    if (TabShape(j).FillColour() != kSelectedTab) TabShape(j).SetFillColour(j == i ? colours::kHoverTab : kUnselectedTab);
}

void FrmOptions::AddEntry(int i) {
  if (i == kProgramsPage) return AddProgramRule();
  const auto kind = static_cast<ListKind>(i);
  // The list file counts a list's entries with a 16-bit number: OK could not save one more.
  if (list(i).ListCount() >= static_cast<int>(kMaxListEntries)) return GetToolkit().MessageBox(this, FullListMessage(kind));
  const std::string answer = CleanPickedText(GetToolkit().InputBox(this, "Inserisci la striga:", "Aggiungi", ""));
  if (answer.empty()) return;
  ProposedEntry proposed = Tester().Propose(kind, answer);
  if (!proposed.question.empty() && !GetToolkit().Ask(this, proposed.question)) return;
  Tester().Accept(std::move(proposed));
  list(i).AddItem(answer);
}

void FrmOptions::AddProgramRule() {
  auto& toolkit = GetToolkit();
  const auto& ansi = views_.Ansi();
  // The input boxes answer in the code page; the program file is UTF-8.
  const std::string program(TrimSpaces(ansi.ToUtf8(toolkit.InputBox(
      this, kProgramNamePrompt, "Aggiungi", ""))));
  if (program.empty()) return;
  ProgramRule rule{ProgramAction::Never, program, std::nullopt};
  if (toolkit.Ask(this, ProgramActionQuestion(program))) {
    rule.action = ProgramAction::Close;
    const std::string caption = ansi.ToUtf8(toolkit.InputBox(this, kConditionListPrompt, "Aggiungi", ""));
    if (!TrimSpaces(caption).empty()) {
      const auto kind = ConditionListOfCaption(caption);
      if (!kind) return toolkit.MessageBox(this, kUnknownConditionMessage);
      const std::string text =
          ansi.ToUtf8(toolkit.InputBox(this, ConditionTextPrompt(*kind), "Aggiungi", ""));
      if (text.empty()) return;
      rule.condition = TitleCondition{*kind, text};
    }
  }
  // A rule that the file would keep and not use (a folder in the name, a shell program
  // without a title condition) is told now rather than saved.
  ProgramLine line = ProgramLineOf(rule);
  if (!line.InUse())
    return toolkit.MessageBox(this, "La regola \"" + ProgramRuleListText(rule) + "\" non verrebbe usata: " +
                                        ProgramLineFaultText(line.fault) + ".");
  ProposedProgramRule proposed = Tester().ProposeProgramRule(rule);
  if (!proposed.question.empty() && !toolkit.Ask(this, proposed.question)) return;
  std::string item = ansi.FromUtf8(ProgramLineText(line, static_cast<int>(editedPrograms_.size()) + 1));
  editedPrograms_.push_back(std::move(line));
  list(kProgramsPage).AddItem(std::move(item));
  ProgramsChanged();
}

void FrmOptions::DeleteSelected(int i) {
  auto& box = list(i);
  std::vector<int> selected = box.SelectedItems();
  if (selected.empty()) return;
  if (i == kProgramsPage) {
    // From the bottom up, so that the lines above keep their places.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
      if (Slot(*it) < programLineOf_.size())
        editedPrograms_.erase(editedPrograms_.begin() + static_cast<std::ptrdiff_t>(programLineOf_[Slot(*it)]));
    box.RemoveItems(selected);
    ProgramsChanged();
    ShowHits(i);
    return;
  }
  // The selected entries go from the top down, and a list keeps one entry: when every
  // entry is selected, all but the last go, and then the message says why.
  const bool all = static_cast<int>(selected.size()) == box.ListCount();
  if (all) selected.pop_back();
  box.RemoveItems(selected);
  if (tester_ && !selected.empty()) tester_->SetEdited(EditedContents());
  ShowHits(i);
  if (all) GetToolkit().MessageBox(this, kLastEntryMessage);
}

void FrmOptions::ShowVerdict() {
  verdict_->SetCaption(Tester().VerdictOf(testerTitle_->Text(), testerProgram_->Text()));
}

void FrmOptions::RefreshWindows() {
  const std::vector<JudgedWindow> windows = Tester().OpenWindows();
  std::vector<std::string> lines;
  lines.reserve(windows.size());
  windowTexts_.clear();
  windowTexts_.reserve(windows.size());
  windowPrograms_.clear();
  windowPrograms_.reserve(windows.size());
  for (const auto& window : windows) {
    lines.push_back(OpenWindowLine(window, views_.Ansi()));
    windowTexts_.push_back(window.text);
    windowPrograms_.push_back(window.program);
  }
  openWindows_->SetItems(std::move(lines));
  ShowVerdict();  // the lists may have changed since the title was typed
}

void FrmOptions::WindowChosen() {
  const std::vector<int> chosen = openWindows_->SelectedItems();
  if (chosen.size() != 1 || Slot(chosen[0]) >= windowTexts_.size()) return;
  testerTitle_->SetText(views_.Ansi().ToUtf8(windowTexts_[Slot(chosen[0])]));
  testerProgram_->SetText(windowPrograms_[Slot(chosen[0])]);
  ShowVerdict();
}

void FrmOptions::ShowHits(int i) {
  const std::vector<int> selected = list(i).SelectedItems();
  std::string line;
  if (selected.size() == 1 && i == kProgramsPage) {
    if (Slot(selected[0]) < programLineOf_.size()) {
      const auto at = programLineOf_[Slot(selected[0])];
      const ProgramLine& programLine = editedPrograms_[at];
      if (!programLine.InUse())
        line = std::string("Non usata: ") + ProgramLineFaultText(programLine.fault) + ".";
      else if (programLine.rule->action == ProgramAction::Never)
        line = SparedText(WindowsSparedByProgram(Tester().OpenWindows(), static_cast<int>(at)));
      else
        line = HitsText(Counter().ProgramRuleHits(editedPrograms_, static_cast<int>(at), app_.History().Records()));
    }
  } else if (selected.size() == 1) {
    const auto kind = static_cast<ListKind>(i);
    const int entry = selected[0];
    if (kind == ListKind::NeverList) {
      if (Slot(entry) < Tester().Edited()[kind].size()) line = SparedText(WindowsSpared(Tester().OpenWindows(), entry));
    } else {
      // The entry's list as it stands in the window (the hits of an entry that repeats an
      // earlier one go to the earlier one); the other lists play no part.
      ListContents contents;
      for (auto& other : contents) other.emplace_back();
      contents[Slot(i)] = list(i).Items();
      line = HitsText(Counter().Hits(FilterLists(std::move(contents)), kind, entry, app_.History().Records()));
    }
  }
  hits(i).SetCaption(line);
}

void FrmOptions::ApplyOptions() {
  const RuleChange change = app_.Rules().ReplaceRules(EditedContents(), editedPrograms_);
  if (!change.message.empty()) GetToolkit().MessageBox(this, change.message);
  if (!change.Written()) return;  // every edit stays in the window
  if (!app_.ApplyFrequency(frequency_->Text())) {
    GetToolkit().MessageBox(this, kFrequencyMessage);
    FocusControl(*frequency_);
    return;  // the window stays open so that the number can be mended
  }
  Unload();
}

}  // namespace quellix
