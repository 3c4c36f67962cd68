#include "ui/frm_options.hpp"

#include <algorithm>

#include "app/application.hpp"
#include "app/frequency.hpp"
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
};
constexpr TabLayout kTabs[4] = {
    {"Uguale a", 45, 795, 90, "Chiudi tutte le finestre con titolo uguale a:"},
    {"Con la parola", 840, 1005, 855, "Chiudi tutte le finestre con titolo contente le parole:"},
    {"Simile a", 1845, 675, 1905, "Chiudi tutte le finestre con titolo simile a:"},
    {"Diverso da", 2520, 885, 2565, "NON chiudere mai le finestre con titolo uguale a:"},
};

Label& AddCaption(Form& form, const char* name, int index, const char* caption, TwipPoint at) {
  auto& label = form.Add<Label>(name, index);
  label.Move({at.x, at.y, 0, 195});
  label.SetAutoSize(true);
  label.SetCaption(caption);
  return label;
}

}  // namespace

FrmOptions::FrmOptions(Application& app, Form& panel)
    : Form(panel.GetToolkit(), "frmOptions"), app_(app), services_(app.Services()), following_(app.Follow(*this)) {
  SetCaption("");
  SetClientSize({3960, 4110});
  SetStartUpPosition(StartUpPosition::SystemDefault);
  SetShowInTaskbar(true);
  BuildControls();
  onLoad = [this] { Opening(); };
}

void FrmOptions::BuildControls() {
  auto& services = services_;
  chrome_ = AddChrome(*this, {3990, {210, 30, 3735, 195}, "Opzioni", 840, 3525, 3585, std::nullopt, 3780,
                              std::nullopt, 0});
  chrome_.titleBar->onMouseDown = [this, &services](const MouseEvent&) {
    BeginTitleDrag(services, *this, *chrome_.title);
  };
  chrome_.help->onClick = [this, &services] { OpenReadMe(services, *this); };
  chrome_.close->onClick = [this] { Unload(); };

  // The pages, their list boxes and frec have windows of their own; the rest follows in
  // drawing order, the topmost first.
  for (int i = 0; i < 4; ++i) {
    auto& page = Add<Frame>("PTab", i);
    page.Move({90, 660, 3780, 2520});
    page.SetBackColour(colours::kStrip);
    page.SetVisible(i == 0);
    ptab_[Slot(i)] = &page;
    auto& list = page.Add<ListBox>("list", i);
    list.Move({75, 270, 2250, 2175});
    list.SetBackColour(kUnselectedTab);
    lists_[Slot(i)] = &list;
    auto& caption = page.Add<Label>("Label3", i);
    caption.Move({0, 0, 0, 195});
    caption.SetAutoSize(true);
    caption.SetCaption(kTabs[i].pageCaption);
    auto& add = StyleLabelButton(page.Add<Label>("Add", i), "Aggiungi", {2370, 285, 1275, 240}, Alignment::Center,
                                 Pointer::Arrow);
    auto& canc = StyleLabelButton(page.Add<Label>("Canc", i), "Cancella", {2370, 600, 1275, 240}, Alignment::Center,
                                  Pointer::Arrow);
    add.onClick = [this, i] { AddEntry(i); };
    canc.onClick = [this, i] { DeleteSelected(i); };
    // Within a page's pair, the other button goes out first, then this one lights.
    add.onMouseMove = [this, i](const MouseEvent&) {
      SetLit(Canc(i), false);
      SetLit(Add_(i), true);
    };
    canc.onMouseMove = [this, i](const MouseEvent&) {
      SetLit(Add_(i), false);
      SetLit(Canc(i), true);
    };
    add_[Slot(i)] = &add;
    canc_[Slot(i)] = &canc;
  }

  frec_ = &Add<TextBox>("frec");
  frec_->Move({2235, 3495, 735, 240});
  frec_->SetBackColour(colours::kStrip);

  help1_ = &Add<Image>("About", 1);
  help1_->Move({135, 3210, 165, 165});
  help1_->SetPicture(Picture::HelpButton);
  help1_->SetTooltip("Aiuto");
  help1_->SetMousePointer(Pointer::Hand);
  help1_->onClick = [this, &services] { OpenReadMe(services, *this); };

  cmd_[1] = &AddLabelButton(*this, "Cmd", 1, "Manuale d'uso", {105, 3180, 1590, 225}, Alignment::Right, Pointer::Hand);
  cmd_[2] = &AddLabelButton(*this, "Cmd", 2, "Annulla", {2760, 3825, 1140, 240}, Alignment::Center, Pointer::Hand);
  cmd_[0] = &AddLabelButton(*this, "Cmd", 0, "OK", {1500, 3825, 1140, 240}, Alignment::Center, Pointer::Hand);
  cmd_[0]->onClick = [this] { ApplyOptions(); };
  cmd_[1]->onClick = [this, &services] { OpenReadMe(services, *this); };
  cmd_[2]->onClick = [this] { Unload(); };
  for (int i = 0; i < 3; ++i) cmd_[Slot(i)]->onMouseMove = [this, i](const MouseEvent&) { HighlightButton(cmd_, i); };

  l_ = &Add<Line>("L");
  l_->SetEnds({810, 555}, {45, 555});
  l_->SetColour(colours::kStrip);

  for (int i = 3; i >= 0; --i) {
    auto& tab = AddCaption(*this, "LTab", i, kTabs[i].caption, {kTabs[i].captionLeft, 345});
    tab.SetMousePointer(Pointer::Arrow);
    tab.onClick = [this, i] { SelectTab(i); };
    tab.onMouseMove = [this, i](const MouseEvent&) { TabHover(i); };
    ltab_[Slot(i)] = &tab;
  }
  AddCaption(*this, "Label2", -1, "al secondo.", {3045, 3525});
  AddCaption(*this, "Label1", -1, "Frequenza di aggiornamento:", {120, 3510});

  auto& panelShape = Add<Shape>("Shape1");
  panelShape.Move({45, 555, 3855, 2895});
  panelShape.SetFillColour(colours::kStrip);
  panelShape.SetBorderColour(colours::kOrange);

  for (int i : {0, 3, 2, 1}) {
    auto& tab = Add<Shape>("RTab", i);
    tab.Move({kTabs[i].shapeLeft, 330, kTabs[i].shapeWidth, 270});
    tab.SetShapeKind(ShapeKind::RoundedRectangle);
    tab.SetBorderColour(colours::kRed);
    tab.SetFillColour(i == 0 ? kSelectedTab : kUnselectedTab);
    rtab_[Slot(i)] = &tab;
  }
}

void FrmOptions::Opening() {
  const auto& lists = app_.Lists();
  auto& ansi = services_.ansi;
  for (ListKind kind : kAllListKinds) {
    // The first three lists show their entries as a pass compares them, in lower case.
    std::vector<std::string> shown;
    shown.reserve(lists[kind].size());
    for (const auto& entry : lists[kind]) shown.push_back(kind == ListKind::NeverList ? entry : ansi.Lower(entry));
    list(static_cast<int>(kind)).SetItems(std::move(shown));
  }
  frec_->SetText(FrequencyText(app_.Interval(), services_.host.DecimalSeparator()));
  SelectTab(0);
  FocusControl(*frec_);
}

void FrmOptions::SelectTab(int i) {
  for (int j = 0; j < 4; ++j) {
    RTab(j).SetFillColour(j == i ? kSelectedTab : kUnselectedTab);
    PTab(j).SetVisible(j == i);
  }
  const int p = GetToolkit().TwipsPerPixelX();
  const int start = RTab(i).Bounds().left + p;
  l_->SetEnds({start, 555}, {start + RTab(i).Bounds().width - p, 555});
}

void FrmOptions::TabHover(int i) {
  for (int j = 0; j < 4; ++j)
    if (RTab(j).FillColour() != kSelectedTab) RTab(j).SetFillColour(j == i ? colours::kHoverTab : kUnselectedTab);
}

void FrmOptions::AddEntry(int i) {
  const std::string answer = CleanPickedText(GetToolkit().InputBox(this, "Inserisci la striga:", "Aggiungi", ""));
  if (!answer.empty()) list(i).AddItem(answer);
}

void FrmOptions::DeleteSelected(int i) {
  auto& box = list(i);
  std::vector<int> selected = box.SelectedItems();
  if (selected.empty()) return;
  // The selected entries go from the top down, and a list keeps one entry: when every
  // entry is selected, all but the last go, and then the message says why.
  const bool all = static_cast<int>(selected.size()) == box.ListCount();
  if (all) selected.pop_back();
  box.RemoveItems(selected);
  if (all) GetToolkit().MessageBox(this, kLastEntryMessage);
}

void FrmOptions::ApplyOptions() {
  ListContents contents;
  for (int i = 0; i < 4; ++i) contents[Slot(i)] = list(i).Items();
  const ListChange change = app_.ReplaceLists(contents);
  if (!change.message.empty()) GetToolkit().MessageBox(this, change.message);
  if (!change.Written()) return;  // every edit stays in the window
  if (!app_.ApplyFrequency(frec_->Text())) {
    GetToolkit().MessageBox(this, kFrequencyMessage);
    FocusControl(*frec_);
    return;  // the window stays open so that the number can be mended
  }
  Unload();
}

}  // namespace quellix
