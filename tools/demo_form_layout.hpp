#pragma once
// The demo form of the toolkit, made of the form model alone: demo_form.exe shows it under
// Wine for tests/e2e/toolkit_demo_test.sh, and the unit tests run the same code on the
// headless toolkit. What it does is written as report lines (listed in demo_form.cpp).
#include <cstdint>
#include <string>

#include "platform/forms/form.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/timer.hpp"
#include "platform/program_host.hpp"

namespace quellix::demo {

// Where the system has put a form's window on the screen, in pixels.
struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// What the demo asks of the program around it: the form model knows neither the screen
// nor the time.
class DemoHost {
 public:
  virtual ~DemoHost() = default;
  // Writes one report line at once, so that a test sees it while the form runs.
  virtual void Report(const std::string& line) = 0;
  virtual ScreenRect WindowRect(Form& form) = 0;
  // A steady clock, and a pause in which no event runs.
  virtual std::int64_t Milliseconds() = 0;
  virtual void Pause(int milliseconds) = 0;
};

// The window system's virtual-key codes of the keys that the demo acts on.
inline constexpr int kKeyF2 = 0x71;  // shows the modal form
inline constexpr int kKeyF3 = 0x72;  // runs a busy second that lets events in

// Listens to the shell's broadcasts, then reports the version, the decimal separator and a
// setting saved and read back.
void ReportStartUp(ProgramHost& program, DemoHost& host);

// A small form shown modally over the demo form; a click on its label unloads it.
class ModalForm final : public Form {
 public:
  ModalForm(Toolkit& toolkit, DemoHost& host);
};

class DemoForm final : public Form {
 public:
  DemoForm(Toolkit& toolkit, ProgramHost& program, DemoHost& host);
  // Shows the form and reports it ready, with its window handle and place.
  void Start();

 private:
  void BusySecond();
  void ShowMenu();
  void Poll();
  void AddIcon(bool add);

  ProgramHost& program_;
  DemoHost& host_;
  Timer poll_;
  ListBox* list_ = nullptr;
  TextBox* text_ = nullptr;
  std::string lastSelection_, lastText_;
  int ticks_ = 0;
};

}  // namespace quellix::demo
