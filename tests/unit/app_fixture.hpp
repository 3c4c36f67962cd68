#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sim/cp1252_text.hpp"
#include "platform/sim/headless_host.hpp"
#include "platform/sim/headless_toolkit.hpp"
#include "platform/sim/sim_desktop.hpp"
#include "platform/sim/sim_local_clock.hpp"
#include "platform/sim/sim_startup_value.hpp"
#include "platform/sim/sim_system_text.hpp"
#include "platform/sim/std_file_store.hpp"
#include "app/app_services.hpp"
#include "app/application.hpp"
#include "app/traybar.hpp"
#include "ui/frm_main.hpp"
#include "test_folder.hpp"

namespace quellix {

// The whole program on the headless toolkit and the simulated desktop, with its program
// folder in a temporary directory of its own.
class AppFixture : public ::testing::Test {
 protected:
  AppFixture() : services{host, host.Timers(), desktop, ansi, files, clock, systemText} {
    folder = TestFolder("quellix-app-");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    host.programFolder_ = folder.string();
    services.startup = &startup;
    desktop.SetCaptureListener([this](WindowHandle window) { toolkit.CaptureTaken(window); });
  }
  ~AppFixture() override {
    panel.reset();
    app.reset();
    std::filesystem::remove_all(folder);
  }

  std::string ListPath() const { return (folder / "Quellix.list").string(); }
  void PutList(const std::string& bytes) { std::ofstream(ListPath(), std::ios::binary) << bytes; }
  std::string GetList() const {
    std::ifstream in(ListPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void SetSetting(const std::string& key, const std::string& value) { host.settings_.Save("Settings", key, value); }
  std::string Setting(const std::string& key) const {
    const auto* v = host.settings_.Find("Settings", key);
    return v ? *v : "<absent>";
  }

  // The program as Quellix.exe starts it: the application, its panel, the start-up.
  FrmMain& Start() {
    panel.reset();
    app = std::make_unique<Application>(services);
    panel = std::make_unique<FrmMain>(*app, toolkit);
    panel->Start();
    return *panel;
  }
  // Ends the program started last without any exit path, as a test between its cases.
  void Forget() {
    panel.reset();
    app.reset();
  }

  // The program started on a toolkit of its own at another scale (dots per inch), over the
  // same desktop, files and folder.
  struct ScaledApp {
    ScaledApp(AppFixture& f, int dpi)
        : toolkit(dpi), host(toolkit), services{host, host.Timers(), f.desktop, f.ansi, f.files, f.clock, f.systemText} {
      host.programFolder_ = f.folder.string();
      app = std::make_unique<Application>(services);
      panel = std::make_unique<FrmMain>(*app, toolkit);
      panel->Start();
    }
    HeadlessToolkit toolkit;
    HeadlessHost host;
    AppServices services;
    std::unique_ptr<Application> app;
    std::unique_ptr<FrmMain> panel;
  };

  // A click of the left button in the middle of a control, as the user makes it.
  static void ClickOn(Form& form, const Control& control, int button = kLeftButton) {
    const TwipRect r = control.FormBounds();
    const TwipPoint at{r.left + r.width / 2, r.top + r.height / 2};
    form.NativeMouseDown(button, 0, at, {});
    form.NativeMouseUp(button, 0, at, {});
  }
  static void MoveOver(Form& form, const Control& control) {
    const TwipRect r = control.FormBounds();
    form.NativeMouseMove(0, 0, {r.left + r.width / 2, r.top + r.height / 2}, {});
  }
  // The mouse over the notification icon, as the shell tells the program.
  void TrayMessage(IconMouse mouse) { host.icon_.Mouse(mouse); }
  HeadlessTimers& Timers() { return host.timers_; }
  // Answers the next pop-up menu with the item of that name.
  void AnswerNextMenu(const std::string& item) {
    const auto& items = panel->TrayMenu().Items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].name == item) return toolkit.AnswerNextMenu(static_cast<int>(i));
    ADD_FAILURE() << "no menu item " << item;
  }
  Application& App() { return *app; }
  HeadlessForm* Native(const Form& form) { return toolkit.Find(form); }

  HeadlessToolkit toolkit;
  HeadlessHost host{toolkit};
  SimDesktop desktop;
  Cp1252Text ansi;
  StdFileStore files;
  SimLocalClock clock;
  SimStartupValue startup;
  SimSystemText systemText;
  AppServices services;
  std::filesystem::path folder;
  std::unique_ptr<Application> app;
  std::unique_ptr<FrmMain> panel;
};

}  // namespace quellix
