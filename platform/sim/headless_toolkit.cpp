/*
 * Plays windows, menus, dialogs and event loops in memory. Posted actions wait in one queue, which
 * modal loops, pop-up menus, DoEvents and RunEvents all work off through RunOnePending, while
 * menus and dialogs take their results from answer queues of their own. A HeadlessForm enters
 * itself in the toolkit's list for as long as it lives, so the toolkit must outlive its forms. It
 * keeps copies of list and combo box contents, updated as the controls report changes.
 */
#include "platform/sim/headless_toolkit.hpp"

#include <algorithm>

namespace quellix {

// Handles step by 0x10, so the first window gets 0x1010 and the next 0x1020, and CaptureTaken can
// tell windows apart by them.
HeadlessForm::HeadlessForm(HeadlessToolkit& toolkit, Form& form, Form*)
    : toolkit_(toolkit), form_(form), handle_{toolkit.nextHandle_ += 0x10}, caption_(form.Caption()) {
  const auto given = toolkit_.formDpis_.find(form.Name());
  dpi_ = given == toolkit_.formDpis_.end() ? toolkit_.systemDpi_ : given->second;
  toolkit_.forms_.push_back(this);
  // As a window learns its monitor's scale once it is made.
  form_.NativeDpiChanged(dpi_);
  // The combo boxes' windows are made with the form's, filled as their controls stand.
  FollowCombos(form_.Controls());
}

// Goes down into frames at any depth, since a combo box inside a frame is not in the form's own
// list of controls.
void HeadlessForm::FollowCombos(const std::vector<std::unique_ptr<Control>>& controls) {
  for (const auto& c : controls) {
    if (c->Kind() == ControlKind::Frame) FollowCombos(static_cast<const Frame&>(*c).Children());
    if (c->Kind() == ControlKind::ComboBox) FollowCombo(static_cast<const ComboBox&>(*c));
  }
}

void HeadlessForm::ChangeDpi(int dpi) {
  dpi_ = dpi;
  form_.NativeDpiChanged(dpi);
}

// The toolkit holds plain pointers to its forms, so both must go here; RunEvents also ends once
// the list is empty.
HeadlessForm::~HeadlessForm() {
  std::erase(toolkit_.forms_, this);
  if (toolkit_.focused_ == this) toolkit_.focused_ = nullptr;
}

void HeadlessForm::ListBoxChanged(ListBox& list, const ListBoxChange& change) {
  changed_.push_back(&list);
  listChanges_.push_back({&list, change.kind, change.removed.size()});
  // Only the items that the change names are read from the list.
  auto& shown = shownLists_[&list];
  switch (change.kind) {
    case ListBoxChange::Kind::Replaced:
      shown.clear();
      [[fallthrough]];
    case ListBoxChange::Kind::Appended:
      // Added items start unselected; a selection reaches the copy through a Selection change, one
      // item at a time.
      for (int i = change.first; i < list.ListCount(); ++i) shown.push_back({list.Item(i), false});
      break;
    case ListBoxChange::Kind::Removed:
      EraseAt(shown, change.removed);
      break;
    case ListBoxChange::Kind::Selection:
      // An index that the copy lacks throws here, so a change that was never reported shows up
      // instead of passing unseen.
      shown.at(static_cast<std::size_t>(change.first)).selected = list.Selected(change.first);
      break;
  }
}

// The copy changes before the control is told, as a real window already shows the new selection
// when it reports it. An empty span clears the selection.
void HeadlessForm::SelectInList(ListBox& list, std::span<const int> selected) {
  auto& shown = shownLists_[&list];
  for (auto& item : shown) item.selected = false;
  for (int i : selected) shown.at(static_cast<std::size_t>(i)).selected = true;
  list.SelectionFromNative(selected);
}

void HeadlessForm::DoubleClickInList(ListBox& list, int i) {
  SelectInList(list, std::vector<int>{i});
  list.DoubleClickFromNative();
}

void HeadlessForm::ControlChanged(Control& control) {
  changed_.push_back(&control);
  if (control.Kind() == ControlKind::ComboBox) FollowCombo(static_cast<const ComboBox&>(control));
}

void HeadlessForm::FollowCombo(const ComboBox& combo) {
  ShownCombo& shown = shownCombos_[&combo];
  // Comparing revisions keeps the refill count honest: a change of text or choice alone copies no
  // items.
  if (shown.itemsRevision != combo.ItemsRevision()) {
    shown.items = combo.Items();
    shown.itemsRevision = combo.ItemsRevision();
    ++shown.refills;
  }
  shown.listIndex = combo.ListIndex();
  shown.text = combo.Text();
}

void HeadlessForm::ChooseInCombo(ComboBox& combo, int i) {
  ShownCombo& shown = shownCombos_[&combo];
  shown.listIndex = i;
  // An index outside the items, -1 included, throws here, before the control hears of the choice.
  shown.text = shown.items.at(static_cast<std::size_t>(i));
  combo.SelectionFromNative(i);
}

void HeadlessForm::TypeInCombo(ComboBox& combo, std::string text) {
  ShownCombo& shown = shownCombos_[&combo];
  // The text is copied here because the next line moves it away.
  shown.text = text;
  combo.TextFromNative(std::move(text));
}

void HeadlessForm::Focus() { toolkit_.focused_ = this; }

void HeadlessForm::RunModalLoop() {
  // The queued actions are the user's doings while the window is open. A test that queues
  // too few leaves the window open; the loop then returns so that the test can see it.
  while (!modalEnded_ && !toolkit_.ended_ && toolkit_.RunOnePending()) {
  }
}

NativeFormResult HeadlessToolkit::CreateNativeForm(Form& form, Form* owner) {
  if (const auto failing = failingForms_.find(form.Name()); failing != failingForms_.end())
    return {nullptr, Traced(*trace_, failing->second, form.Name())};
  return {std::make_unique<HeadlessForm>(*this, form, owner), std::nullopt};
}

// The scale is only recorded and does not alter the result. At font size 8, "né" is three bytes
// but two characters, so it measures 2 * 8 * 12 = 192 by 8 * 24 + 3 = 195 twips.
TwipSize HeadlessToolkit::MeasureText(const Font& font, std::string_view utf8, int dpi) {
  measuredAtDpi_.push_back(dpi);
  // A fixed advance per character: enough for tests to see sizes follow text and font.
  const int chars = static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 lead bytes only
  }));
  return {chars * font.size * 12, font.size * 24 + 3};
}

int HeadlessToolkit::PopUpMenu(Form& owner, const Menu& menu) {
  // The items are copied before any waiting action runs, so an action that changes the menu does
  // not alter the record.
  menus_.push_back({menu.Items(), owner.Handle()});
  // The menu runs a loop of its own: waiting events run there.
  while (RunOnePending()) {
  }
  // The answer is taken after the queue has run dry, so a waiting action can still supply it.
  if (menuAnswers_.empty()) return -1;
  const int answer = menuAnswers_.front();
  menuAnswers_.pop_front();
  return answer;
}

std::string HeadlessToolkit::InputBox(Form*, const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  inputPrompts_.push_back({prompt, title, defaultText});
  if (inputAnswers_.empty()) return {};
  std::string answer = std::move(inputAnswers_.front());
  inputAnswers_.pop_front();
  return answer;
}

void HeadlessToolkit::MessageBox(Form*, const std::string& text) { messages_.push_back(text); }

bool HeadlessToolkit::Ask(Form*, const std::string& question) {
  questions_.push_back(question);
  if (questionAnswers_.empty()) return false;
  const bool yes = questionAnswers_.front();
  questionAnswers_.pop_front();
  return yes;
}

void HeadlessToolkit::DoEvents() {
  ++doEventsCalls_;
  while (RunOnePending()) {
  }
}

// Also returns when the queue runs dry with forms still open, since nothing else could wake it.
// The end is checked before each action, so actions left over after it stay queued.
int HeadlessToolkit::RunEvents() {
  while (!ended_ && !forms_.empty() && RunOnePending()) {
  }
  return 0;
}

void HeadlessToolkit::CaptureTaken(WindowHandle window) {
  for (auto* f : forms_) {
    if (f->Handle() != window) continue;
    f->GetForm().NativeCaptureLost();
    // Leaves at once, because the form's handler may have opened or closed forms and so changed
    // the list being walked.
    return;
  }
}

HeadlessForm* HeadlessToolkit::Find(const Form& form) const {
  for (auto* f : forms_)
    if (&f->GetForm() == &form) return f;
  return nullptr;
}

bool HeadlessToolkit::RunOnePending() {
  if (pending_.empty()) return false;
  // The action leaves the queue before it runs, since it may post more actions or open a nested
  // loop that calls this method again; left in place, it would run twice.
  auto action = std::move(pending_.front());
  pending_.pop_front();
  action();
  return true;
}

}  // namespace quellix
