#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/combo_box.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/menu.hpp"
#include "platform/failure_trace.hpp"

namespace quellix {

class HeadlessToolkit;

// A form's window without a window system: what it shows, for a test to look at.
class HeadlessForm final : public NativeForm {
 public:
  HeadlessForm(HeadlessToolkit& toolkit, Form& form, Form* owner);
  ~HeadlessForm() override;

  WindowHandle Handle() const override { return handle_; }
  int Dpi() const override { return dpi_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void Focus() override;
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetWindowState(WindowState state) override { state_ = state; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void Invalidate(const TwipRect& area) override { invalidated_.push_back(area); }
  void ControlChanged(Control& control) override;
  void ListBoxChanged(ListBox& list, const ListBoxChange& change) override;
  void TooltipChanged(Control& control) override { tooltipsChanged_.push_back(&control); }
  void FocusControl(Control& control) override { focusedControl_ = &control; }
  void RunModalLoop() override;
  void EndModalLoop() override { modalEnded_ = true; }

  Form& GetForm() const { return form_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  const std::string& Caption() const { return caption_; }
  Control* FocusedControl() const { return focusedControl_; }
  std::vector<TwipRect>& Invalidated() { return invalidated_; }
  std::vector<Control*>& ChangedControls() { return changed_; }
  std::vector<Control*>& ChangedTooltips() { return tooltipsChanged_; }

  // Each list box change as it came, and what a native list that followed the changes
  // alone would show: its items and their selection.
  struct ListBoxChangeSeen {
    const ListBox* list;
    ListBoxChange::Kind kind;
    std::size_t removed;
  };
  struct ShownItem {
    std::string text;
    bool selected = false;
    friend bool operator==(const ShownItem&, const ShownItem&) = default;
  };
  std::vector<ListBoxChangeSeen>& ListBoxChanges() { return listChanges_; }
  const std::vector<ShownItem>& Shown(const ListBox& list) { return shownLists_[&list]; }
  // The user selects these items (and no others) in the list box's window, which tells the
  // control, as a click or a shift-click there does.
  void SelectInList(ListBox& list, std::span<const int> selected);
  // A double click on item i: the first click selects it alone.
  void DoubleClickInList(ListBox& list, int i);
  // What a combo box's window shows, as the Win32 one follows the control: its items,
  // filled anew only when the control's revision of them changed, the chosen one and the
  // text.
  struct ShownCombo {
    std::vector<std::string> items;
    std::uint64_t itemsRevision = 0;
    int refills = 0;
    int listIndex = -1;
    std::string text;
  };
  const ShownCombo& Shown(const ComboBox& combo) { return shownCombos_[&combo]; }
  // The user chooses item i in the combo box's drop-down, or types text into an editable
  // one (the whole text after the key), which tells the control.
  void ChooseInCombo(ComboBox& combo, int i);
  void TypeInCombo(ComboBox& combo, std::string text);
  // The system says the window is now at this scale (it moved to another monitor, or the
  // monitor's scale changed), as WM_DPICHANGED does.
  void ChangeDpi(int dpi);

 private:
  void FollowCombos(const std::vector<std::unique_ptr<Control>>& controls);
  void FollowCombo(const ComboBox& combo);

  HeadlessToolkit& toolkit_;
  Form& form_;
  WindowHandle handle_;
  int dpi_;
  bool visible_ = false;
  bool enabled_ = true;
  bool modalEnded_ = false;
  std::string caption_;
  WindowState state_ = WindowState::Normal;
  Control* focusedControl_ = nullptr;
  std::vector<TwipRect> invalidated_;
  std::vector<Control*> changed_;
  std::vector<Control*> tooltipsChanged_;
  std::vector<ListBoxChangeSeen> listChanges_;
  std::map<const ListBox*, std::vector<ShownItem>> shownLists_;
  std::map<const ComboBox*, ShownCombo> shownCombos_;
};

// The toolkit's services with no window system. A test drives it: it queues the actions
// that run inside modal loops and pop-up menus and the answers of the next dialogs. Windows are made at the system's
// dots per inch, or at the monitor's that a test gives a form.
class HeadlessToolkit final : public Toolkit {
 public:
  explicit HeadlessToolkit(int systemDpi = kStandardDpi) : systemDpi_(systemDpi) {}

  // Toolkit
  NativeFormResult CreateNativeForm(Form& form, Form* owner) override;
  TwipSize MeasureText(const Font& font, std::string_view utf8, int dpi) override;
  int SystemDpi() const override { return systemDpi_; }
  int PopUpMenu(Form& owner, const Menu& menu) override;
  std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void MessageBox(Form* owner, const std::string& text) override;
  bool Ask(Form* owner, const std::string& question) override;
  void SetApplicationPointer(Pointer pointer) override { applicationPointer_ = pointer; }
  void DoEvents() override;

  // Failing variant: forms of that name get no window, with the error a backend would give.
  void FailFormsNamed(std::string name, PlatformError error) { failingForms_[std::move(name)] = std::move(error); }
  void StopFailingForms() { failingForms_.clear(); }
  // Where a form that gets no window is written.
  void TraceTo(FailureTrace& trace) { trace_ = &trace; }
  // Forms of that name open on a monitor at this scale.
  void SetDpiOfForms(std::string name, int dpi) { formDpis_[std::move(name)] = dpi; }

  // The program's end (the host's): every loop returns, as a native one would.
  void EndEventLoops() { ended_ = true; }
  bool EventLoopsEnded() const { return ended_; }
  // Runs the queued actions until the last form has gone or the program has ended.
  int RunEvents();

  // Actions that run when the program next waits for events: inside a modal loop, a
  // pop-up menu, DoEvents or the message loop. Each runs once, in order.
  void Post(std::function<void()> action) { pending_.push_back(std::move(action)); }
  // The answer of the next pop-up menu (an item index, -1 for none); default -1.
  void AnswerNextMenu(int index) { menuAnswers_.push_back(index); }
  void AnswerNextInputBox(std::string text) { inputAnswers_.push_back(std::move(text)); }
  // The answer of the next question; No when none is queued.
  void AnswerNextQuestion(bool yes) { questionAnswers_.push_back(yes); }
  // The window system took the mouse from the window (the system's move loop does): its
  // form's press is over.
  void CaptureTaken(WindowHandle window);

  // What a test looks at.
  struct ShownMenu {
    std::vector<MenuItem> items;  // as they were when shown
    WindowHandle owner;
  };
  struct InputPrompt {
    std::string prompt, title, defaultText;
  };
  std::vector<ShownMenu> menus_;
  std::vector<InputPrompt> inputPrompts_;
  std::vector<std::string> messages_;
  std::vector<std::string> questions_;
  Pointer applicationPointer_ = Pointer::Default;
  int doEventsCalls_ = 0;
  std::vector<int> measuredAtDpi_;  // the scale of each text measured
  HeadlessForm* Find(const Form& form) const;
  HeadlessForm* Focused() const { return focused_; }

 private:
  friend class HeadlessForm;
  bool RunOnePending();
  int systemDpi_;
  std::map<std::string, int> formDpis_;
  std::deque<std::function<void()>> pending_;
  std::deque<int> menuAnswers_;
  std::deque<std::string> inputAnswers_;
  std::deque<bool> questionAnswers_;
  std::vector<HeadlessForm*> forms_;
  HeadlessForm* focused_ = nullptr;
  std::uintptr_t nextHandle_ = 0x1000;
  bool ended_ = false;
  std::map<std::string, PlatformError> failingForms_;
  FailureTrace* trace_ = &NoTrace();
};

}  // namespace quellix
