#include "ui/frm_main.hpp"

#include "app/frequency.hpp"
#include "app/settings_keys.hpp"
#include "platform/forms/settings_store.hpp"
#include "platform/forms/shape.hpp"
#include "ui/colours.hpp"
#include "ui/frm_about.hpp"
#include "ui/frm_options.hpp"
#include "ui/target_picker.hpp"

namespace quellix {
namespace {

// The panel's commands.
enum Command { kPass = 0, kManual = 1, kAuto = 2, kOptions = 3, kHide = 4, kAboutWindow = 5, kExit = 6 };

constexpr const char* kCommandCaptions[7] = {"Trova e &uccidi", "&Manuale", "&Auto", "&Opzioni",
                                             "Mi&nimizza",      "A&bout",   "&Chiudi"};
constexpr TwipRect kCommandPlaces[7] = {{135, 360, 1845, 240}, {135, 615, 915, 240},   {1065, 615, 915, 240},
                                        {135, 870, 1845, 240}, {135, 1125, 1845, 240}, {135, 1380, 1845, 240},
                                        {135, 1635, 1845, 240}};

}  // namespace

FrmMain::FrmMain(AppServices& services)
    : Form(services.toolkit, "frmMain"),
      services_(services),
      session_(services.desktop, services.ansi, services.files, services.toolkit.ProgramFilePath(kListFileName)),
      traybar_(services.toolkit),
      autokill_(services.toolkit),
      instant_(services.toolkit, services.desktop, services.ansi, services.windowEvents, session_.Engine().Lists(),
               session_.Counter(), [this] { return autokill_.Interval(); }) {
  SetCaption("Quellix!");
  SetClientSize({2100, 2250});
  SetStartUpPosition(StartUpPosition::ScreenCentre);
  SetKeyPreview(true);
  BuildControls();
  BuildTrayMenu();
  autokill_.SetInterval(kDefaultInterval);
  autokill_.onTick = [this] { mn_kill(); };
  instant_.onClosed = [this] { status_->SetCaption(StatusText(session_.Count())); };

  onLoad = [this] { Load_(); };
  onUnload = [this] { Unload_(); };
  onKeyUp = [this](int key, int shift) { OnKeyUp(key, shift); };
  onMouseMove = [this](const MouseEvent& e) { OnTrayMessage(e); };
  onResize = [this] {
    // The panel is never left minimised: a minimise hides it instead.
    if (GetWindowState() == WindowState::Minimised) {
      SetWindowState(WindowState::Normal);
      Hide_();
    }
  };
  // Alt+F4, the taskbar's close command and a close request from outside all take the
  // panel's own exit path, so that the settings are saved and the icon removed.
  onCloseRequest = [this] { ExitFromPanel(); };
  services_.toolkit.SetTaskbarCreatedHandler([this] {
    if (Loaded()) traybar_.TrayReAdd();
  });
  services_.toolkit.SetEndSessionHandler([this] { Unload(); });
}

FrmMain::~FrmMain() = default;

void FrmMain::BuildControls() {
  chrome_ = AddChrome(*this, {2100, {150, 30, 1890, 180}, "Quellix!", 870, 1470, 1530, 1710, 1890, colours::kOrange});
  chrome_.titleBar->onMouseDown = [this](const MouseEvent&) { BeginTitleDrag(services_, *this, *chrome_.title); };
  chrome_.help->onClick = [this] { OpenReadMe(services_, *this); };
  chrome_.minimise->onClick = [this] { Hide_(); };
  chrome_.close->onClick = [this] { ExitFromPanel(); };

  for (int i = 0; i < 7; ++i) {
    auto& b = AddLabelButton(*this, "Cmd", i, kCommandCaptions[i], kCommandPlaces[i], Alignment::Center, Pointer::Arrow);
    b.onClick = [this, i] { Cmd_Click(i); };
    b.onMouseMove = [this, i](const MouseEvent&) { HighlightButton(cmd_, i); };
    cmd_[static_cast<std::size_t>(i)] = &b;
  }
  onTop_ = &Add<Image>("OnTop");
  onTop_->Move({60, 1785, 240, 240});
  onTop_->SetPicture(Picture::OnTop);
  onTop_->SetTooltip("Sempre in primo piano");
  onTop_->SetMousePointer(Pointer::Arrow);
  onTop_->onClick = [this] { ToggleOnTop(); };

  auto& line5 = Add<Line>("Line5");
  line5.SetEnds({330, 1935}, {2040, 1935});
  line5.SetColour(colours::kStripBorder);

  status_ = &Add<Label>("status");
  status_->Move({30, 1980, 1560, 195});
  status_->SetAutoSize(true);
  status_->SetCaption("Pronto.");

  sel_ = &Add<PictureBox>("sel");
  sel_->Move({1815, 1965, 240, 240});
  sel_->SetPicture(Picture::WasteBin);
  sel_->SetBackColour(colours::kBody);
  sel_->SetTooltip("Trascina sulla finestra da chiudere");
  sel_->SetMousePointer(Pointer::Hand);
  sel_->onMouseDown = [this](const MouseEvent&) { PickerStart(); };
  sel_->onMouseMove = [this](const MouseEvent& e) { PickerMove(e); };
  sel_->onMouseUp = [this](const MouseEvent&) { PickerRelease(); };
}

void FrmMain::BuildTrayMenu() {
  menu_.Add({"mn_kill", "Trova e uccidi", false, true, [this] { mn_kill(); }});
  menu_.Add({"sep1", "-", false, false, nullptr});
  menu_.Add({"mn_show", "Pannello di controllo", false, false, [this] { mn_show(); }});
  menu_.Add({"mn_options", "Opzioni", false, false, [this] { mn_options(); }});
  menu_.Add({"sep2", "-", false, false, nullptr});
  menu_.Add({"mn_auto", "Automatico", false, false, [this] { mn_auto(); }});
  menu_.Add({"mn_manual", "Manuale", true, false, [this] { mn_manual(); }});
  menu_.Add({"sep4", "-", false, false, nullptr});
  menu_.Add({"mn_exit", "Chiudi", false, false, [this] { mn_exit(); }});
  menu_.Add({"sep3", "-", false, false, nullptr});
  menu_.Add({"mn_about", "About", false, false, [this] { mn_about(); }});
}

void FrmMain::Start() {
  Load();
  if (!Loaded() || hiddenAtStart_) return;
  Show();
}

void FrmMain::Load_() {
  auto& toolkit = services_.toolkit;
  if (toolkit.PreviousInstance()) {
    toolkit.EndProgram();
    hiddenAtStart_ = true;
    return;
  }
  FitFrame(*this, *chrome_.box);
  if (auto message = session_.LoadLists()) ShowError(*message);
  auto& settings = toolkit.Settings();
  autokill_.SetInterval(IntervalAtStart(settings.Get(kSettingsSection, kIntervalKey, "500")));
  const bool iconAdded = traybar_.TrayAdd(kTrayTip, Handle(), toolkit.ProgramIconHandle());
  Cmd_Click(settings.Get(kSettingsSection, kModeKey, kModeManual) == kModeAuto ? kAuto : kManual);
  if (settings.Get(kSettingsSection, kOnTopKey, kNo) == kYes) ToggleOnTop();
  // Without its icon, a hidden panel could not be reached again: it shows all the same.
  if (settings.Get(kSettingsSection, kMinKey, kNo) == kYes && iconAdded) {
    Hide_();
    hiddenAtStart_ = true;
  }
}

void FrmMain::Unload_() {
  instant_.Stop();
  auto& settings = services_.toolkit.Settings();
  settings.Save(kSettingsSection, kModeKey, Cmd(kAuto).GetFont().Bold() ? kModeAuto : kModeManual);
  settings.Save(kSettingsSection, kOnTopKey, onTop_->BorderStyle() == 1 ? kYes : kNo);
  settings.Save(kSettingsSection, kMinKey, Visible() ? kNo : kYes);
  traybar_.TrayDelete();
  if (options_) options_->Unload();
  if (about_) about_->Unload();
}

void FrmMain::ExitFromPanel() {
  traybar_.TrayDelete();
  if (options_) options_->Unload();
  if (about_) about_->Unload();
  Unload();
  services_.toolkit.EndProgram();
}

void FrmMain::mn_exit() {
  traybar_.TrayDelete();
  Unload();
}

void FrmMain::mn_kill() { status_->SetCaption(session_.Pass()); }

Form* FrmMain::OpenModalWindow() const {
  if (options_ && options_->Loaded()) return options_.get();
  if (about_ && about_->Loaded()) return about_.get();
  return nullptr;
}

void FrmMain::mn_show() {
  if (Form* open = OpenModalWindow()) {
    open->Focus();
    return;
  }
  if (!Visible()) Show();
  Focus();
}

void FrmMain::mn_options() { Cmd_Click(kOptions); }
void FrmMain::mn_about() { Cmd_Click(kAboutWindow); }
void FrmMain::mn_auto() { Cmd_Click(kAuto); }
void FrmMain::mn_manual() { Cmd_Click(kManual); }

void FrmMain::Cmd_Click(int index) {
  switch (index) {
    case kPass: mn_kill(); break;
    case kManual:
    case kAuto: SetMode(index); break;
    case kOptions:
    case kAboutWindow:
      // One window at a time: asking again for an open one brings it forward.
      if (Form* open = OpenModalWindow()) {
        open->Focus();
      } else if (index == kOptions) {
        options_ = std::make_unique<FrmOptions>(*this);
        options_->ShowModal(this);
        options_.reset();
      } else {
        about_ = std::make_unique<FrmAbout>(*this);
        about_->ShowModal(this);
        about_.reset();
      }
      break;
    case kHide: Hide_(); break;
    case kExit: ExitFromPanel(); break;
    default: break;
  }
}

void FrmMain::SetMode(int command) {
  const bool automatic = command == kAuto;
  autokill_.SetEnabled(automatic);
  // Where the platform gives no window events, the timer's passes work alone.
  if (automatic)
    instant_.Start();
  else
    instant_.Stop();
  menu_.Find("mn_auto")->checked = automatic;
  menu_.Find("mn_manual")->checked = !automatic;
  Cmd(automatic ? kAuto : kManual).SetBold(true);
  Cmd(automatic ? kManual : kAuto).SetBold(false);
}

void FrmMain::ToggleOnTop() {
  onTop_->SetBorderStyle(onTop_->BorderStyle() == 1 ? 0 : 1);
  services_.desktop.SetTopMost(Handle(), onTop_->BorderStyle() != 0);
}

void FrmMain::Hide_() { Hide(); }

void FrmMain::OnKeyUp(int keyCode, int shift) {
  if (shift != kAltKey) return;  // exactly Alt: Shift and Ctrl (AltGr too) up
  switch (keyCode) {
    case 'A': Cmd_Click(kAuto); break;
    case 'B': Cmd_Click(kAboutWindow); break;
    case 'C': Cmd_Click(kExit); break;
    case 'M': Cmd_Click(kManual); break;
    case 'N': Cmd_Click(kHide); break;
    case 'O': Cmd_Click(kOptions); break;
    case 'T': ToggleOnTop(); break;
    case 'U': Cmd_Click(kPass); break;
    default: break;
  }
}

void FrmMain::OnTrayMessage(const MouseEvent& e) {
  services_.toolkit.DoEvents();
  if (!Loaded()) return;  // a waiting event ended the program
  // The icon's callback carries its mouse message where a move carries x; the backend
  // hands the pixel value through untouched.
  switch (DecodeTrayMessage(e.raw.x)) {
    case TrayAction::PopUpMenu: menu_.Choose(services_.toolkit.PopUpMenu(*this, menu_)); break;
    case TrayAction::Pass: mn_kill(); break;
    case TrayAction::ShowPanel: mn_show(); break;
    case TrayAction::None: break;
  }
}

void FrmMain::ShowError(const std::string& message) { services_.toolkit.MessageBox(this, message); }

void FrmMain::PickerStart() { services_.toolkit.SetApplicationPointer(Pointer::Hand); }

void FrmMain::PickerMove(const MouseEvent& e) {
  if (e.button != kLeftButton) return;  // the left button, and no other
  auto& desktop = services_.desktop;
  const PixelPoint at = desktop.CursorPosition();
  const WindowHandle window = desktop.WindowFromPoint(at);
  pickedTitle_ = window ? CleanPickedText(desktop.WindowText(window)) : std::string();
  // Passes never close the desktop or the taskbar, so the picker does not take them.
  pickedRefused_ = window && desktop.IsShellWindow(window);
  status_->SetCaption(services_.ansi.ToUtf8(pickedTitle_));
}

void FrmMain::PickerRelease() {
  auto& toolkit = services_.toolkit;
  auto& lists = session_.Engine();
  if (pickedRefused_ || IsProtectedTitle(lists.Lists(), pickedTitle_)) {
    toolkit.SetApplicationPointer(Pointer::Default);
    return;
  }
  pickedTitle_ = NormalisePickedTitle(services_.ansi, pickedTitle_);
  if (auto error = lists.AppendEqualEntry(pickedTitle_)) {
    toolkit.SetApplicationPointer(Pointer::Default);
    ShowError(DescribeListFileError(*error, services_.ansi));
    return;
  }
  // A failed write keeps the new entry in memory and skips the read-back; the pass still
  // runs, so the window the user pointed at closes now.
  if (auto error = lists.WriteListFile(lists.Lists().Contents()))
    ShowError(DescribeListFileError(*error, services_.ansi));
  else if (auto readError = lists.ReadListFile())
    ShowError(DescribeListFileError(*readError, services_.ansi));
  mn_kill();
  toolkit.SetApplicationPointer(Pointer::Default);
}

}  // namespace quellix
