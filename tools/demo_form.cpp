// A form made with the toolkit alone, for the end-to-end tests of the Win32 backend. The
// form itself is portable (demo_form_layout.cpp) and runs on the headless toolkit too;
// this file gives it a report file, the screen and the clock.
//   demo_form.exe REPORT           shows the form and reports what happens in it
//   demo_form.exe REPORT instance  reports only whether another instance runs
//   demo_form.exe REPORT broadcast sends "TaskbarCreated" to every top-level window
//   demo_form.exe REPORT quit      with the form loaded, a thread message and a quit
//                                  request meet DoEvents, which must leave the quit for
//                                  the message loop: "doevents-returned", "loop-ended 7"
// Report lines, flushed as they happen:
//   previous <0|1>                 another instance runs
//   version <a.b.c>  decimal <c>  settings <saved value read back>|<missing key's default>
//   icon added|icon refused        the notification icon, when the form loads
//   ready <hwnd> <twips-per-pixel> rect <left> <top> <width> <height>   the form is shown
//   click <name>                   a control's click
//   formup <button>                a release that no control took
//   keyup <vk> <shift>             key preview
//   listsel <indexes>  text <text> the list's selection or the field's text changed
//   combo <name> <index> <text>    the user chose in a drop-down or typed into one
//   input <answer>  msgbox-returned  menu <index>
//   pbdown|pbup <button> <x> <y>  pbmove <buttons>   the picture box's mouse, in twips
//   tray <message>                 the notification icon's callback (hex)
//   resize <normal|minimised>  close-request  unloaded  loop-ended <code>
//   modal-shown <left> <top> <width> <height>  modal-keyup <vk>  modal-returned
//                                  F2 shows a modal form; a click on its label unloads it
//   doevents <ticks>               F3 runs a busy second that lets events in
//   taskbar-created  end-session   the shell's broadcasts
#include "platform/win32/win32_host.hpp"
#include "platform/win32/win32_toolkit.hpp"

#include <shellapi.h>

#include <chrono>
#include <string>

#include "platform/win32/unique_handle.hpp"
#include "platform/win32/win32_desktop.hpp"
#include "tools/demo_form_layout.hpp"

namespace {

using namespace quellix;

// The report file and what the demo needs of the system.
class ReportFile final : public demo::DemoHost {
 public:
  explicit ReportFile(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  bool Ok() const { return static_cast<bool>(file_); }

  void Report(const std::string& text) override {
    const std::string line = text + "\n";
    DWORD wrote = 0;
    WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr);
    FlushFileBuffers(file_.Get());
  }
  demo::ScreenRect WindowRect(Form& form) override {
    RECT r{};
    GetWindowRect(win32::ToHwnd(form.Handle()), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  std::int64_t Milliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

 private:
  win32::UniqueFile file_;
};

int Run() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 2;
  const std::wstring path = argv[1];
  const std::wstring mode = argc > 2 ? argv[2] : L"";
  LocalFree(argv);

  ReportFile host(path);
  if (!host.Ok()) return 3;
  win32::Win32Toolkit toolkit(NoTrace());
  toolkit.AnswerControlPlaces(true);  // a program for the end-to-end tests only
  win32::Win32Host program(toolkit, NoTrace());
  host.Report(std::string("previous ") + (program.PreviousInstance() ? "1" : "0"));
  if (mode == L"instance") return 0;
  if (mode == L"broadcast") {
    // As the shell does when it starts again.
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return 0;
  }
  demo::ReportStartUp(program, host);
  demo::DemoForm form(toolkit, program, host);
  form.Start();
  if (mode == L"quit") {
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 0, 0);  // nobody's: dropped
    PostQuitMessage(7);
    toolkit.DoEvents();
    host.Report("doevents-returned");
  }
  const int code = program.RunMessageLoop();
  host.Report("loop-ended " + std::to_string(code));
  return code;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return Run(); }
