// A form made with the toolkit alone, for the end-to-end tests of the Win32 backend.
//   demo_form.exe REPORT           shows the form and reports what happens in it
//   demo_form.exe REPORT instance  reports only whether another instance runs
//   demo_form.exe REPORT broadcast sends "TaskbarCreated" to every top-level window
// Report lines, flushed as they happen:
//   previous <0|1>                 another instance runs
//   version <a.b.c>  decimal <c>  settings <saved value read back>|<missing key's default>
//   ready <hwnd> <twips-per-pixel> rect <left> <top> <width> <height>   the form is shown
//   click <name>                   a control's click
//   formup <button>                a release that no control took
//   keyup <vk> <shift>             key preview
//   listsel <indexes>  text <text> the list's selection or the field's text changed
//   input <answer>  msgbox-returned  menu <index>
//   pbdown|pbup <button> <x> <y>  pbmove <buttons>   the picture box's mouse, in twips
//   tray <message>                 the notification icon's callback (hex)
//   resize <normal|minimised>  close-request  unloaded
//   modal-shown <left> <top> <width> <height>  modal-keyup <vk>  modal-returned
//                                  F2 shows a modal form; a click on its label unloads it
//   doevents <ticks>               F3 runs a busy second that lets events in
//   taskbar-created  end-session   the shell's broadcasts
#include "platform/win32/win32_toolkit.hpp"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/menu.hpp"
#include "platform/forms/picture.hpp"
#include "platform/forms/settings_store.hpp"
#include "platform/forms/shape.hpp"
#include "platform/forms/timer.hpp"
#include "platform/win32/text_encoding.hpp"
#include "platform/win32/unique_handle.hpp"
#include "platform/win32/win32_desktop.hpp"

namespace {

using namespace quellix;

class Report {
 public:
  explicit Report(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  bool Ok() const { return static_cast<bool>(file_); }
  void Line(const std::string& text) {
    const std::string line = text + "\n";
    DWORD wrote = 0;
    WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &wrote, nullptr);
    FlushFileBuffers(file_.Get());
  }

 private:
  win32::UniqueHandle file_;
};

std::string Twips(TwipPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// A small form shown modally over the demo form; a click on its label unloads it.
class ModalForm final : public Form {
 public:
  ModalForm(Toolkit& toolkit, Report& report) : Form(toolkit, "frmModal") {
    SetCaption("Quellix modale");
    SetClientSize({1500, 900});
    SetBackColour(Rgb(192, 255, 255));
    SetStartUpPosition(StartUpPosition::OwnerCentre);
    SetShowInTaskbar(false);
    SetKeyPreview(true);
    auto& close = Add<Label>("lblClose");
    close.Move({150, 150, 1200, 600});
    close.SetCaption("&Chiudi");
    close.SetBackStyle(1);
    close.SetBackColour(Rgb(255, 255, 255));
    close.onClick = [this] { Unload(); };
    onKeyUp = [&report](int key, int) { report.Line("modal-keyup " + std::to_string(key)); };
    onLoad = [this, &report] {
      RECT r{};
      GetWindowRect(win32::ToHwnd(Handle()), &r);
      report.Line("modal-shown " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                  std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top));
    };
  }
};

class DemoForm final : public Form {
 public:
  DemoForm(Toolkit& toolkit, Report& report) : Form(toolkit, "frmDemo"), report_(report), poll_(toolkit) {
    SetCaption("Quellix demo");
    SetClientSize({3000, 2400});
    SetBackColour(Rgb(255, 255, 192));
    SetStartUpPosition(StartUpPosition::ScreenCentre);
    SetKeyPreview(true);

    // Topmost first. This shape comes first, yet the frame that it overlaps lies above it:
    // frames go above everything that the form draws.
    auto& under = Add<Shape>("shpUnderFrame");
    under.Move({2700, 1800, 300, 600});
    under.SetFillColour(Rgb(64, 64, 64));
    under.SetBorderColour(Rgb(64, 64, 64));

    auto& input = Add<Label>("lblInput");
    input.Move({120, 120, 1200, 300});
    input.SetCaption("&Inserisci");
    input.SetBackStyle(1);
    input.SetBackColour(Rgb(160, 200, 255));
    input.SetMousePointer(Pointer::Hand);
    input.onClick = [this] {
      report_.Line("click lblInput");
      report_.Line("input " + GetToolkit().InputBox(this, "Scrivi una parola", "Domanda", "predefinito"));
    };

    auto& over = Add<Label>("lblOver");
    over.Move({240, 720, 900, 300});
    over.SetCaption("&Messaggio");
    over.SetBackStyle(1);
    over.SetBorderStyle(1);
    over.SetBackColour(Rgb(255, 160, 64));
    over.SetTooltip("Apre un messaggio");
    over.onClick = [this] {
      report_.Line("click lblOver");
      GetToolkit().MessageBox(this, "Messaggio di prova: è tutto a posto");
      report_.Line("msgbox-returned");
    };

    auto& picture = Add<PictureBox>("picDrag");
    picture.Move({2100, 480, 600, 600});
    picture.SetBackColour(Rgb(128, 0, 128));
    picture.SetPicture(Picture::OnTop);
    picture.onMouseDown = [this](const MouseEvent& e) {
      report_.Line("pbdown " + std::to_string(e.button) + " " + Twips(e.at));
    };
    picture.onMouseMove = [this](const MouseEvent& e) {
      if (e.button) report_.Line("pbmove " + std::to_string(e.button));
    };
    picture.onMouseUp = [this](const MouseEvent& e) {
      report_.Line("pbup " + std::to_string(e.button) + " " + Twips(e.at));
    };
    picture.onClick = [this] { report_.Line("click picDrag"); };

    list_ = &Add<ListBox>("lstItems");
    list_->Move({120, 1440, 1500, 840});
    list_->SetBackColour(Rgb(224, 255, 224));
    for (const char* item : {"uno", "due", "tre", "quattro"}) list_->AddItem(item);

    text_ = &Add<TextBox>("txtName");
    text_->Move({1740, 1440, 1140, 330});
    text_->SetBackColour(Rgb(255, 224, 240));
    text_->SetTooltip("Scrivi qui");

    auto& frame = Add<Frame>("fraPage");
    frame.Move({1740, 1860, 1140, 420});
    frame.SetBackColour(Rgb(200, 200, 255));
    auto& inFrame = frame.Add<Label>("lblInFrame");
    inFrame.Move({60, 60, 600, 240});  // relative to the frame
    inFrame.SetBackStyle(1);
    inFrame.SetBackColour(Rgb(255, 0, 255));
    inFrame.onClick = [this] { report_.Line("click lblInFrame"); };

    auto& bin = Add<Image>("imgBin");
    bin.Move({2100, 120, 270, 270});
    bin.SetPicture(Picture::WasteBin);
    bin.SetBorderStyle(1);
    bin.onClick = [this] { report_.Line("click imgBin"); };

    auto& line = Add<Line>("linBar");
    line.SetEnds({120, 1320}, {1920, 1320});
    line.SetColour(Rgb(255, 0, 0));

    auto& box = Add<Shape>("shpBox");
    box.Move({120, 600, 1800, 600});
    box.SetFillColour(Rgb(0, 128, 0));
    box.SetBorderColour(Rgb(0, 0, 0));

    onKeyUp = [this](int key, int shift) {
      report_.Line("keyup " + std::to_string(key) + " " + std::to_string(shift));
      if (key == VK_F2) {
        ModalForm modal(GetToolkit(), report_);
        modal.ShowModal(this);
        report_.Line("modal-returned");
      }
      if (key == VK_F3) BusySecond();
    };
    onMouseUp = [this](const MouseEvent& e) {
      report_.Line("formup " + std::to_string(e.button));
      if (e.button == kRightButton) ShowMenu();
    };
    onMouseMove = [this](const MouseEvent& e) {
      // The icon's callback: the mouse message where x would be, far beyond the form.
      if (e.raw.x >= 0x200 && e.raw.y == 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(e.raw.x));
        report_.Line(std::string("tray ") + hex);
      }
    };
    onResize = [this] {
      report_.Line(GetWindowState() == WindowState::Minimised ? "resize minimised" : "resize normal");
    };
    onCloseRequest = [this] {
      report_.Line("close-request");
      Unload();
    };
    onLoad = [this] { AddIcon(true); };
    onUnload = [this] {
      AddIcon(false);
      report_.Line("unloaded");
    };

    poll_.onTick = [this] {
      ++ticks_;
      Poll();
    };
    poll_.SetInterval(100);
    poll_.SetEnabled(true);
  }

 private:
  // Work that takes a while and lets waiting events run now and then: the timer ticks
  // meanwhile.
  void BusySecond() {
    const int before = ticks_;
    const DWORD end = GetTickCount() + 1000;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
      Sleep(10);
      GetToolkit().DoEvents();
    }
    report_.Line("doevents " + std::to_string(ticks_ - before));
  }

  void ShowMenu() {
    Menu menu;
    menu.Add({"mnuFirst", "&Primo", false, false, {}});
    menu.Add({"mnuSep", "-", false, false, {}});
    menu.Add({"mnuSecond", "&Secondo", true, false, {}});
    menu.Add({"mnuThird", "&Terzo", false, true, {}});
    report_.Line("menu " + std::to_string(GetToolkit().PopUpMenu(*this, menu)));
  }

  // The list's selection and the field's text have no events of their own: they are
  // looked at ten times a second.
  void Poll() {
    std::string selection;
    for (int i = 0; i < list_->ListCount(); ++i)
      if (list_->Selected(i)) selection += (selection.empty() ? "" : " ") + std::to_string(i);
    if (selection != lastSelection_) {
      lastSelection_ = selection;
      report_.Line("listsel " + selection);
    }
    if (text_->Text() != lastText_) {
      lastText_ = text_->Text();
      report_.Line("text " + lastText_);
    }
  }

  // The 88-byte record of the first notification icon structure, as the program keeps it.
  void AddIcon(bool add) {
    std::uint8_t record[88] = {};
    auto put = [&record](std::size_t at, std::uint32_t value) { std::memcpy(record + at, &value, sizeof value); };
    const std::uintptr_t icon = GetToolkit().ProgramIconHandle();
    put(0, 88);
    put(4, static_cast<std::uint32_t>(Handle().value));
    put(8, 1);
    put(12, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    put(16, WM_MOUSEMOVE);
    put(20, static_cast<std::uint32_t>(icon));
    std::strcpy(reinterpret_cast<char*>(record + 24), "Quellix demo");
    const bool ok = GetToolkit().ShellNotifyIcon(add ? NIM_ADD : NIM_DELETE, std::span<const std::uint8_t, 88>(record),
                                                 Handle(), icon);
    if (add) report_.Line(ok ? "icon added" : "icon refused");
  }

  Report& report_;
  Timer poll_;
  ListBox* list_ = nullptr;
  TextBox* text_ = nullptr;
  std::string lastSelection_, lastText_;
  int ticks_ = 0;
};

int Run() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 2;
  const std::wstring path = argv[1];
  const std::wstring mode = argc > 2 ? argv[2] : L"";
  LocalFree(argv);

  Report report(path);
  if (!report.Ok()) return 3;
  win32::Win32Toolkit toolkit;
  report.Line(std::string("previous ") + (toolkit.PreviousInstance() ? "1" : "0"));
  if (mode == L"instance") return 0;
  if (mode == L"broadcast") {
    // As the shell does when it starts again.
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return 0;
  }
  toolkit.SetTaskbarCreatedHandler([&report] { report.Line("taskbar-created"); });
  toolkit.SetEndSessionHandler([&report, &toolkit] {
    report.Line("end-session");
    toolkit.EndProgram();
  });

  const Version v = toolkit.ProgramVersion();
  report.Line("version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision));
  report.Line(std::string("decimal ") + toolkit.DecimalSeparator());
  SettingsStore& settings = toolkit.Settings();
  const bool saved = settings.Save("Demo", "Parola", "perché sì");
  report.Line("settings " + std::string(saved ? "" : "(refused) ") + settings.Get("Demo", "Parola", "?") + "|" +
              settings.Get("Demo", "Assente", "predefinito"));

  DemoForm form(toolkit, report);
  form.Show();
  RECT r{};
  GetWindowRect(win32::ToHwnd(form.Handle()), &r);
  report.Line("ready " + std::to_string(form.Handle().value) + " " + std::to_string(toolkit.TwipsPerPixelX()) +
              " rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
              " " + std::to_string(r.bottom - r.top));
  const int code = toolkit.RunMessageLoop();
  report.Line("loop-ended " + std::to_string(code));
  return code;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return Run(); }
