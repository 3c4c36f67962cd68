#include "ui/options_page.hpp"

#include "ui/chrome.hpp"
#include "ui/colours.hpp"

namespace quellix {

Label& StyleCaption(Label& label, const char* caption, TwipPoint at) {
  label.Move({at.x, at.y, 0, 195});
  label.SetAutoSize(true);
  label.SetCaption(caption);
  return label;
}

OptionsTrial::~OptionsTrial() = default;  // here, beside the tester's making, rather than in each window

RuleTester& OptionsTrial::Tester() {
  if (!tester_) tester_.emplace(makeTester_());
  return *tester_;
}

const HitCounter& OptionsTrial::Counter() {
  if (!counter_) counter_.emplace(app_.History().ReadHitCounter());
  return *counter_;
}

void OptionsTrial::Forget() {
  tester_.reset();
  counter_.reset();
}

OptionsPage::OptionsPage(Form& window, int tab, const TwipRect& place)
    : window_(window), page_(window.Add<Frame>("PTab", tab)) {
  page_.Move(place);
  page_.SetBackColour(colours::kStrip);
  page_.SetVisible(tab == 0);
  PutsOutButtons(page_);
}

Label& OptionsPage::AddPageCaption(int tab, const char* caption) {
  return StyleCaption(page_.Add<Label>("Label3", tab), caption, {0, 0});
}

void OptionsPage::PutsOutButtons(Control& control) {
  control.onMouseMove = [this](const MouseEvent&) { onPointerOffButtons(); };
}

EntryPage::EntryPage(Form& window, int tab, const TwipRect& place, const char* caption,
                     const EntryPageLayout& layout)
    : OptionsPage(window, tab, place),
      list_(page_.Add<ListBox>("list", tab)),
      caption_(AddPageCaption(tab, caption)),
      hits_(page_.Add<Label>("hits", tab)),
      add_(StyleLabelButton(page_.Add<Label>("Add", tab), "Aggiungi", layout.add, Alignment::Center, Pointer::Arrow)),
      remove_(StyleLabelButton(page_.Add<Label>("Canc", tab), "Cancella", layout.remove, Alignment::Center,
                               Pointer::Arrow)) {
  list_.Move(layout.list);
  list_.SetBackColour(colours::kLit);
  hits_.Move(layout.hits);
  PutsOutButtons(list_);
  PutsOutButtons(hits_);
  add_.onMouseMove = [this](const MouseEvent&) {
    SetLit(remove_, false);
    SetLit(add_, true);
  };
  remove_.onMouseMove = [this](const MouseEvent&) {
    SetLit(add_, false);
    SetLit(remove_, true);
  };
}

void EntryPage::DarkenButtons() {
  SetLit(add_, false);
  SetLit(remove_, false);
}

}  // namespace quellix
