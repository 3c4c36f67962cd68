#pragma once
#include <array>
#include <memory>
#include <string>

#include "app/instant_close.hpp"
#include "app/pass_session.hpp"
#include "app/traybar.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/menu.hpp"
#include "platform/forms/timer.hpp"
#include "ui/app_services.hpp"
#include "ui/chrome.hpp"

namespace quellix {

class FrmOptions;
class FrmAbout;

inline constexpr const char* kTrayTip = "Quellix! -Click to kill!-";

// The control panel: the program's main window. Loading it starts the program and
// unloading it ends it; in between it is hidden and shown, never re-created.
class FrmMain final : public Form {
 public:
  explicit FrmMain(AppServices& services);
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
  void ToggleOnTop();

  // What the other windows and the tests read.
  PassSession& Session() { return session_; }
  Timer& autokill() { return autokill_; }
  InstantClose& Instant() { return instant_; }
  Label& status() { return *status_; }
  Label& Cmd(int i) { return *cmd_[static_cast<std::size_t>(i)]; }
  Image& OnTop() { return *onTop_; }
  PictureBox& sel() { return *sel_; }
  Menu& TrayMenu() { return menu_; }
  Traybar& Tray() { return traybar_; }
  const Chrome& GetChrome() const { return chrome_; }
  const std::string& pickedTitle() const { return pickedTitle_; }
  FrmOptions* Options() { return options_.get(); }
  FrmAbout* About() { return about_.get(); }
  AppServices& Services() { return services_; }

 private:
  void BuildControls();
  void BuildTrayMenu();
  void Load_();
  void Unload_();
  void ExitFromPanel();
  void SetMode(int command);
  void Hide_();
  void OnKeyUp(int keyCode, int shift);
  void OnTrayMessage(const MouseEvent& e);
  void ShowError(const std::string& message);
  // The target picker on sel.
  void PickerStart();
  void PickerMove(const MouseEvent& e);
  void PickerRelease();
  // The open options or about window, which takes the focus instead of the panel.
  Form* OpenModalWindow() const;

  AppServices& services_;
  PassSession session_;
  Traybar traybar_;
  Timer autokill_;
  InstantClose instant_;
  Menu menu_;
  Chrome chrome_;
  std::array<Label*, 7> cmd_{};
  Image* onTop_ = nullptr;
  Label* status_ = nullptr;
  PictureBox* sel_ = nullptr;
  std::string pickedTitle_;
  bool pickedRefused_ = false;  // the shell's own window lies under the picker
  bool hiddenAtStart_ = false;
  std::unique_ptr<FrmOptions> options_;
  std::unique_ptr<FrmAbout> about_;
};

}  // namespace quellix
