#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/traybar.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/menu.hpp"
#include "ui/chrome.hpp"

namespace quellix {

class FrmOptions;
class FrmAbout;
class FrmRegistro;

// The panel's commands, by the index of their label Cmd(n).
enum class Command { Pass = 0, Manual = 1, Auto = 2, Options = 3, Hide = 4, About = 5, Exit = 6 };

// The message of a panel that Windows gave no window: the program cannot run.
std::string PanelWindowMessage(const PlatformError& error, const SystemText& system);
// The message of a window that would not open; the program goes on without it.
std::string WindowNotOpenedMessage(const std::string& window, const PlatformError& error, const SystemText& system);

// The control panel: the program's main window and the first view of its state. Loading
// it starts the program and unloading it ends it; in between it is hidden and shown, never
// re-created.
class FrmMain final : public Form {
 public:
  FrmMain(Application& app, Toolkit& toolkit);
  ~FrmMain() override;

  // Loads the panel, starts the program on it and shows what came of that; false when the
  // program does not run (another copy runs, or the panel has no window).
  bool Start();

  // The operations that the tray menu, the icon and the other windows call.
  void mn_kill();
  void mn_show();
  void mn_options();
  void mn_registro();
  void mn_about();
  void mn_auto();
  void mn_manual();
  void mn_exit();
  // Every way out of the panel.
  void Exit(ExitWay way) { app_.Exit(way); }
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
  FrmRegistro* Registro() { return registro_.get(); }

 private:
  // What the panel shows of the program's state, from the topics it joins at the start.
  void JoinTopics();
  void ShowStatus(const std::string& status);
  void ShowMode(ScanMode mode);
  void ShowOnTop(bool onTop);
  void ShowPanel(bool shown);
  void ShowError(const std::string& message);
  // Opens one of the other windows, modal over the panel, and lets it go when it closes;
  // one that would not open is reported by its name.
  template <typename Window>
  void OpenWindow(std::unique_ptr<Window>& slot, const char* name);
  void SetMode(ScanMode mode);

  void BuildControls();
  void BuildTrayMenu();
  void HidePanel();
  void OnKeyUp(int keyCode, int shift);
  // The mouse over the notification icon, once every waiting event has run.
  void OnTrayMessage(IconMouse mouse);
  // The target picker on sel.
  void PickerStart();
  void PickerMove(const MouseEvent& e);
  void PickerRelease();
  // The open options or about window, which takes the focus instead of the panel.
  Form* OpenModalWindow() const;

  Application& app_;
  ViewServices& views_;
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
  std::unique_ptr<FrmRegistro> registro_;
  std::vector<Subscription> topics_;  // from the start on
};

}  // namespace quellix
