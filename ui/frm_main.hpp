#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "app/traybar.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/menu.hpp"
#include "ui/chrome.hpp"

namespace quellix {

class FrmOptions;
class FrmAbout;

// The panel's commands, by the index of their label Cmd(n).
enum class Command { Pass = 0, Manual = 1, Auto = 2, Options = 3, Hide = 4, About = 5, Exit = 6 };

// The control panel: the program's main window and the view of its state. Loading it
// starts the program and unloading it ends it; in between it is hidden and shown, never
// re-created.
class FrmMain final : public Form, private ApplicationView {
 public:
  explicit FrmMain(Application& app);
  ~FrmMain() override;

  // Loads the panel (the start-up steps) and shows it unless start-up kept it hidden.
  void Start();

  // The operations that the tray menu, the icon and the other windows call.
  void mn_kill();
  void mn_show();
  void mn_options();
  void mn_about();
  void mn_auto();
  void mn_manual();
  void mn_exit();
  // The panel command of an index; any other index does nothing.
  void Cmd_Click(int index);
  void Cmd_Click(Command command) { Cmd_Click(static_cast<int>(command)); }
  void ToggleOnTop();

  // What the other windows and the tests read.
  Application& App() { return app_; }
  Label& status() { return *status_; }
  Label& Cmd(int i) { return *cmd_[static_cast<std::size_t>(i)]; }
  Label& Cmd(Command c) { return Cmd(static_cast<int>(c)); }
  Image& OnTop() { return *onTop_; }
  PictureBox& sel() { return *sel_; }
  Menu& TrayMenu() { return menu_; }
  const Chrome& GetChrome() const { return chrome_; }
  const std::string& pickedTitle() const { return pickedTitle_; }
  FrmOptions* Options() { return options_.get(); }
  FrmAbout* About() { return about_.get(); }
  AppServices& Services() { return services_; }

 private:
  // What the panel shows of the program's state.
  WindowHandle PanelWindow() const override { return Handle(); }
  void ShowMode(ScanMode mode) override;
  void ShowOnTop(bool onTop) override;
  void ShowStatus(const std::string& status) override;
  void ShowPanel(bool shown) override;
  void ShowError(const std::string& message) override;
  void CloseOtherWindows() override;

  void BuildControls();
  void BuildTrayMenu();
  void Load_();
  void ExitFromPanel();
  void Hide_();
  void OnKeyUp(int keyCode, int shift);
  void OnTrayMessage(const MouseEvent& e);
  // The target picker on sel.
  void PickerStart();
  void PickerMove(const MouseEvent& e);
  void PickerRelease();
  // The open options or about window, which takes the focus instead of the panel.
  Form* OpenModalWindow() const;

  Application& app_;
  AppServices& services_;
  Menu menu_;
  Chrome chrome_;
  std::array<Label*, 7> cmd_{};
  Image* onTop_ = nullptr;
  Label* status_ = nullptr;
  PictureBox* sel_ = nullptr;
  std::string pickedTitle_;
  bool pickedRefused_ = false;  // the shell's own window lies under the picker
  std::unique_ptr<FrmOptions> options_;
  std::unique_ptr<FrmAbout> about_;
};

}  // namespace quellix
