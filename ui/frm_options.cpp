#include "ui/frm_options.hpp"

#include <array>
#include <cstddef>
#include <iterator>

#include "app/application.hpp"
#include "app/frequency.hpp"
#include "ui/colours.hpp"

namespace quellix {
namespace {

constexpr Colour kSelectedTab = colours::kStrip;
constexpr Colour kUnselectedTab = colours::kLit;

// The tabs by index, each row from the left: a tab begins where the one before it in its
// row ends.
struct Tab {
  const char* caption;
  int width;
  int captionInset;  // from the tab's left edge
  int row;           // 0: the four lists; 1: "Prova" and "Programmi"
};
constexpr Tab kTabs[] = {
    {"Uguale a", 795, 45, 0},  {"Con la parola", 1005, 15, 0}, {"Simile a", 675, 60, 0},
    {"Diverso da", 885, 45, 0}, {"Prova", 630, 120, 1},        {"Programmi", 945, 75, 1},
};
constexpr int kTabCount = FrmOptions::kTabCount;
static_assert(std::size(kTabs) == kTabCount);
constexpr int kRowLeft = 45;
constexpr std::array<int, kTabCount> kTabLefts = [] {
  std::array<int, kTabCount> lefts{};
  for (std::size_t i = 0; i < lefts.size(); ++i)
    lefts[i] = i > 0 && kTabs[i - 1].row == kTabs[i].row ? lefts[i - 1] + kTabs[i - 1].width : kRowLeft;
  return lefts;
}();
// The two rows of tabs: the one of the selected tab against the page, the other above it.
constexpr int kUpperRowTop = 330;
constexpr int kRowHeight = 270;
constexpr int kLowerRowTop = kUpperRowTop + kRowHeight;
// Everything under the tabs lies one row lower than in a window with one row.
constexpr int kBelowTabs = kRowHeight;
constexpr int kPanelTop = 555 + kBelowTabs;
// Where every page lies.
constexpr TwipRect kPagePlace{90, 660 + kBelowTabs, 3780, 2520};

}  // namespace

FrmOptions::FrmOptions(Application& app, Form& panel)
    : Form(panel.GetToolkit(), "frmOptions"), app_(app), views_(app.Views()),
      ending_(app.Topics().ProgramEnding().Join([this] { Unload(); })), chrome_(BuildChrome()),
      trial_(app, [this] { return views_.TesterFor(app_.Rules().InForce(), EditedContents(), programsPage_.Lines()); }),
      listPages_{{{*this, kPagePlace, ListKind::EqualList, app, trial_},
                  {*this, kPagePlace, ListKind::WordList, app, trial_},
                  {*this, kPagePlace, ListKind::PatternList, app, trial_},
                  {*this, kPagePlace, ListKind::NeverList, app, trial_}}},
      testPage_(*this, kTestPage, kPagePlace, app, trial_),
      programsPage_(*this, kProgramsPage, kPagePlace, app, trial_) {
  SetCaption("");
  SetClientSize({3960, 4110 + kBelowTabs});
  SetStartUpPosition(StartUpPosition::SystemDefault);
  SetShowInTaskbar(true);
  BuildControls();
  onLoad = [this] { Opening(); };
  onDpiChanged = [this] { PlaceTabGap(); };
}

Chrome FrmOptions::BuildChrome() {
  Chrome chrome = AddChrome(*this, {3990, {210, 30, 3735, 195}, "Opzioni", 840, 3525, 3585, std::nullopt, 3780,
                                    std::nullopt, 0});
  MoveAndHelpByChrome(chrome, views_, *this);
  chrome.close->onClick = [this] { Unload(); };
  return chrome;
}

OptionsPage& FrmOptions::Page(int i) {
  if (i == kTestPage) return testPage_;
  return Entries(i);
}

EntryPage& FrmOptions::Entries(int i) {
  if (i == kProgramsPage) return programsPage_;
  return listPages_[Slot(i)];
}

// The pages are made first, with their list boxes and text boxes, which have windows of
// their own, as frec has; the rest follows in drawing order, the topmost first.
void FrmOptions::BuildControls() {
  // Whatever of a page is not one of its buttons puts them out, as the window does.
  for (int i = 0; i < kTabCount; ++i) Page(i).onPointerOffButtons = [this] { DarkenPageButtons(); };
  onMouseMove = [this](const MouseEvent&) { DarkenPageButtons(); };
  for (auto& page : listPages_)
    page.onEntriesRemoved = [this] {
      if (RuleTester* tester = trial_.MadeTester()) tester->SetEdited(EditedContents());
    };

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
  selectedTabGap_->SetColour(colours::kStrip);

  for (int i = kTabCount - 1; i >= 0; --i) {
    const TwipPoint at{kTabLefts[Slot(i)] + kTabs[i].captionInset, kLowerRowTop + 15};
    auto& tab = StyleCaption(Add<Label>("LTab", i), kTabs[i].caption, at);
    tab.SetMousePointer(Pointer::Arrow);
    tab.onClick = [this, i] { SelectTab(i); };
    tab.onMouseMove = [this, i](const MouseEvent&) { TabHover(i); };
    tabCaptions_[Slot(i)] = &tab;
  }
  StyleCaption(Add<Label>("Label2"), "al secondo.", {3045, 3525 + kBelowTabs});
  StyleCaption(Add<Label>("Label1"), "Frequenza di aggiornamento:", {120, 3510 + kBelowTabs});

  auto& panelShape = Add<Shape>("Shape1");
  panelShape.Move({45, kPanelTop, 3855, 2895});
  panelShape.SetFillColour(colours::kStrip);
  panelShape.SetBorderColour(colours::kOrange);

  // In each row the first tab lies over the others, and each of the others over the one
  // before it, so that their borders stay as they were.
  const auto addShape = [this](int i) {
    auto& tab = Add<Shape>("RTab", i);
    tab.Move({kTabLefts[Slot(i)], kLowerRowTop, kTabs[i].width, kRowHeight});
    tab.SetShapeKind(ShapeKind::RoundedRectangle);
    tab.SetBorderColour(colours::kRed);
    tab.SetFillColour(i == 0 ? kSelectedTab : kUnselectedTab);
    tabShapes_[Slot(i)] = &tab;
  };
  for (int first = 0, end = 0; first < kTabCount; first = end) {
    while (end < kTabCount && kTabs[end].row == kTabs[first].row) ++end;
    addShape(first);
    for (int i = end - 1; i > first; --i) addShape(i);
  }
  PlaceTabRows(0);
  PlaceTabGap();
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
  for (auto& page : listPages_) page.DarkenButtons();
  programsPage_.DarkenButtons();
  testPage_.DarkenButtons();
}

void FrmOptions::Opening() {
  for (auto& page : listPages_) page.Open();
  programsPage_.Open();
  frequency_->SetText(FrequencyText(app_.Interval(), views_.DecimalSeparator()));
  trial_.Forget();
  SelectTab(0);
  FocusControl(*frequency_);
}

ListContents FrmOptions::EditedContents() const {
  ListContents contents;
  for (int i = 0; i < kListPages; ++i) contents[Slot(i)] = listPages_[Slot(i)].List().Items();
  return contents;
}

void FrmOptions::SelectTab(int i) {
  PlaceTabRows(i);
  for (int j = 0; j < kTabCount; ++j) {
    TabShape(j).SetFillColour(j == i ? kSelectedTab : kUnselectedTab);
    TabPage(j).SetVisible(j == i);
  }
  PlaceTabGap();
  // The windows open now, judged by the lists as the other pages left them.
  if (i == kTestPage) testPage_.RefreshWindows();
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

void FrmOptions::ApplyOptions() {
  const RuleChange change = app_.Rules().ReplaceRules(EditedContents(), programsPage_.Lines());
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
