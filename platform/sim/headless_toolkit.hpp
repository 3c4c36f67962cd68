#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/menu.hpp"
#include "platform/forms/settings_store.hpp"
#include "platform/forms/timer.hpp"

namespace quellix {

// Settings kept in memory, by section and key.
class MemorySettings final : public SettingsStore {
 public:
  std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) override;
  bool Save(const std::string& section, const std::string& key, const std::string& value) override;
  const std::string* Find(const std::string& section, const std::string& key) const;
  void Clear() { values_.clear(); }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

class HeadlessToolkit;

// A form's window without a window system: what it shows, for a test to look at.
class HeadlessForm final : public NativeForm {
 public:
  HeadlessForm(HeadlessToolkit& toolkit, Form& form, Form* owner);
  ~HeadlessForm() override;

  WindowHandle Handle() const override { return handle_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void Focus() override;
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetWindowState(WindowState state) override { state_ = state; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void Invalidate(const TwipRect& area) override { invalidated_.push_back(area); }
  void ControlChanged(Control& control) override { changed_.push_back(&control); }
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

 private:
  HeadlessToolkit& toolkit_;
  Form& form_;
  WindowHandle handle_;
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
};

// The toolkit's services with no window system. A test drives it: it queues the actions
// that run inside modal loops and pop-up menus, the answers of the next dialogs, and moves
// a clock under its own control that fires the timers.
class HeadlessToolkit final : public Toolkit {
 public:
  explicit HeadlessToolkit(int twipsPerPixel = 15) : twipsPerPixel_(twipsPerPixel) {}

  // Toolkit
  std::unique_ptr<NativeForm> CreateNativeForm(Form& form, Form* owner) override;
  TwipSize MeasureText(const Font& font, std::string_view utf8) override;
  int TwipsPerPixelX() const override { return twipsPerPixel_; }
  int TwipsPerPixelY() const override { return twipsPerPixel_; }
  void ScheduleTimer(Timer& timer, int intervalMs) override;
  void CancelTimer(Timer& timer) override;
  int PopUpMenu(Form& owner, const Menu& menu) override;
  std::string InputBox(Form* owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void MessageBox(Form* owner, const std::string& text) override;
  SettingsStore& Settings() override { return settings_; }
  bool PreviousInstance() override { return previousInstance_; }
  // Keeps the settings as they stand when the claim goes, for the tests of the exit order.
  void ReleaseInstanceClaim() override { settingsAtClaimRelease_ = settings_; }
  std::string ProgramFolder() override { return programFolder_; }
  std::string ProgramFilePath(std::string_view name) override { return programFolder_ + "/" + std::string(name); }
  Version ProgramVersion() override { return version_; }
  void SetApplicationPointer(Pointer pointer) override { applicationPointer_ = pointer; }
  void DoEvents() override;
  char DecimalSeparator() override { return decimalSeparator_; }
  int RunMessageLoop() override;
  void EndProgram() override { ended_ = true; }
  std::uintptr_t ProgramIconHandle() override { return 0x7710; }
  bool ShellNotifyIcon(NotifyIconMessage message, std::span<const std::uint8_t, 88> record, WindowHandle window,
                       std::uintptr_t icon) override;
  void SetTaskbarCreatedHandler(std::function<void()> handler) override { taskbarCreated_ = std::move(handler); }
  void SetEndSessionHandler(std::function<void()> handler) override { endSession_ = std::move(handler); }

  // What a test sets up.
  MemorySettings settings_;
  bool previousInstance_ = false;
  std::string programFolder_ = "/quellix";
  Version version_{2, 5, 12};
  char decimalSeparator_ = '.';
  bool shellAcceptsIcon_ = true;

  // Actions that run when the program next waits for events: inside a modal loop, a
  // pop-up menu, DoEvents or the message loop. Each runs once, in order.
  void Post(std::function<void()> action) { pending_.push_back(std::move(action)); }
  // The answer of the next pop-up menu (an item index, -1 for none); default -1.
  void AnswerNextMenu(int index) { menuAnswers_.push_back(index); }
  void AnswerNextInputBox(std::string text) { inputAnswers_.push_back(std::move(text)); }
  // Moves the clock and fires every timer that falls due, in time order.
  void AdvanceClock(int milliseconds);
  void FireTaskbarCreated() {
    if (taskbarCreated_) taskbarCreated_();
  }
  void FireEndSession() {
    if (endSession_) endSession_();
  }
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
  struct IconRequest {
    NotifyIconMessage message;
    std::vector<std::uint8_t> record;
    WindowHandle window;
    std::uintptr_t icon;
  };
  std::vector<ShownMenu> menus_;
  std::vector<InputPrompt> inputPrompts_;
  std::vector<std::string> messages_;
  std::vector<IconRequest> iconRequests_;
  Pointer applicationPointer_ = Pointer::Default;
  bool ended_ = false;
  std::optional<MemorySettings> settingsAtClaimRelease_;
  int doEventsCalls_ = 0;
  HeadlessForm* Find(const Form& form) const;
  HeadlessForm* Focused() const { return focused_; }
  long long Now() const { return now_; }
  bool TimerScheduled(const Timer& timer) const { return timers_.count(const_cast<Timer*>(&timer)) != 0; }

 private:
  friend class HeadlessForm;
  bool RunOnePending();
  int twipsPerPixel_;
  std::deque<std::function<void()>> pending_;
  std::deque<int> menuAnswers_;
  std::deque<std::string> inputAnswers_;
  struct Scheduled {
    int interval;
    long long due;
  };
  std::map<Timer*, Scheduled> timers_;
  long long now_ = 0;
  std::vector<HeadlessForm*> forms_;
  HeadlessForm* focused_ = nullptr;
  std::uintptr_t nextHandle_ = 0x1000;
  std::function<void()> taskbarCreated_, endSession_;
};

}  // namespace quellix
