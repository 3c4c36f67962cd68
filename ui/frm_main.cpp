#include "ui/frm_main.hpp"

#include "platform/forms/shape.hpp"
#include "ui/colours.hpp"
#include "ui/frm_about.hpp"
#include "ui/frm_options.hpp"
#include "ui/target_picker.hpp"

namespace quellix {
namespace {

constexpr const char* kCommandCaptions[7] = {"Trova e &uccidi", "&Manuale", "&Auto", "&Opzioni",
                                             "Mi&nimizza",      "A&bout",   "&Chiudi"};
constexpr TwipRect kCommandPlaces[7] = {{135, 360, 1845, 240}, {135, 615, 915, 240},   {1065, 615, 915, 240},
                                        {135, 870, 1845, 240}, {135, 1125, 1845, 240}, {135, 1380, 1845, 240},
                                        {135, 1635, 1845, 240}};

}  // namespace

FrmMain::FrmMain(Application& app)
    : Form(app.Services().toolkit, "frmMain"), app_(app), services_(app.Services()) {
  SetCaption("Quellix!");
  SetClientSize({2100, 2250});
  SetStartUpPosition(StartUpPosition::ScreenCentre);
  SetKeyPreview(true);
  BuildControls();
  BuildTrayMenu();
  app_.SetView(*this);

  onLoad = [this] { Load_(); };
  // Every way out runs the unload, and the unload runs the program's exit sequence.
  onUnload = [this] { app_.Exit(); };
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
  // panel's own exit path.
  onCloseRequest = [this] { ExitFromPanel(); };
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
  if (!Loaded() || !app_.PanelShown()) return;
  Show();
}

void FrmMain::Load_() {
  FitFrame(*this, *chrome_.box);
  // A second instance has ended the program here, and shows nothing.
  if (app_.Start() && !app_.PanelShown()) Hide();
}

// The close image, command 6 and Alt+C take the icon away before the windows, which under
// Wine take seconds to go; the exit sequence of the unload asks the shell again.
void FrmMain::ExitFromPanel() {
  app_.RemoveIcon();
  Unload();
  services_.toolkit.EndProgram();
}

// The tray item does the same, but leaves the end to the message loop, which stops when the
// last window has gone: a modal window's loop may still be running under it.
void FrmMain::mn_exit() {
  app_.RemoveIcon();
  Unload();
}

void FrmMain::mn_kill() { app_.Pass(); }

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
  app_.SetPanelShown(true);
  Focus();
}

void FrmMain::mn_options() { Cmd_Click(Command::Options); }
void FrmMain::mn_about() { Cmd_Click(Command::About); }
void FrmMain::mn_auto() { Cmd_Click(Command::Auto); }
void FrmMain::mn_manual() { Cmd_Click(Command::Manual); }

void FrmMain::Cmd_Click(int index) {
  if (index < 0 || index > static_cast<int>(Command::Exit)) return;
  switch (static_cast<Command>(index)) {
    case Command::Pass: mn_kill(); break;
    case Command::Manual: app_.SetMode(ScanMode::Manual); break;
    case Command::Auto: app_.SetMode(ScanMode::Automatic); break;
    case Command::Options:
    case Command::About:
      // One window at a time: asking again for an open one brings it forward.
      if (Form* open = OpenModalWindow()) {
        open->Focus();
      } else if (index == static_cast<int>(Command::Options)) {
        options_ = std::make_unique<FrmOptions>(app_, *this);
        options_->ShowModal(this);
        options_.reset();
      } else {
        about_ = std::make_unique<FrmAbout>(app_.Services(), *this);
        about_->ShowModal(this);
        about_.reset();
      }
      break;
    case Command::Hide: Hide_(); break;
    case Command::Exit: ExitFromPanel(); break;
  }
}

void FrmMain::ToggleOnTop() { app_.SetOnTop(!app_.OnTop()); }

void FrmMain::Hide_() { app_.SetPanelShown(false); }

void FrmMain::ShowMode(ScanMode mode) {
  const bool automatic = mode == ScanMode::Automatic;
  menu_.Find("mn_auto")->checked = automatic;
  menu_.Find("mn_manual")->checked = !automatic;
  Cmd(Command::Auto).SetBold(automatic);
  Cmd(Command::Manual).SetBold(!automatic);
}

void FrmMain::ShowOnTop(bool onTop) { onTop_->SetBorderStyle(onTop ? 1 : 0); }

void FrmMain::ShowStatus(const std::string& status) { status_->SetCaption(status); }

void FrmMain::ShowPanel(bool shown) {
  if (!shown)
    Hide();
  else if (!Visible())
    Show();
}

void FrmMain::CloseOtherWindows() {
  if (options_) options_->Unload();
  if (about_) about_->Unload();
}

void FrmMain::OnKeyUp(int keyCode, int shift) {
  if (shift != kAltKey) return;  // exactly Alt: Shift and Ctrl (AltGr too) up
  switch (keyCode) {
    case 'A': Cmd_Click(Command::Auto); break;
    case 'B': Cmd_Click(Command::About); break;
    case 'C': Cmd_Click(Command::Exit); break;
    case 'M': Cmd_Click(Command::Manual); break;
    case 'N': Cmd_Click(Command::Hide); break;
    case 'O': Cmd_Click(Command::Options); break;
    case 'T': ToggleOnTop(); break;
    case 'U': Cmd_Click(Command::Pass); break;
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
  if (pickedRefused_ || IsProtectedTitle(app_.Lists(), pickedTitle_)) {
    toolkit.SetApplicationPointer(Pointer::Default);
    return;
  }
  pickedTitle_ = NormalisePickedTitle(services_.ansi, pickedTitle_);
  const ListChange change = app_.AppendPickedTitle(pickedTitle_);
  if (change.outcome == ListChange::Outcome::Refused) {
    toolkit.SetApplicationPointer(Pointer::Default);
    ShowError(change.message);
    return;
  }
  // Whatever became of the file, the pass runs, so that the window the user pointed at
  // closes now.
  if (!change.message.empty()) ShowError(change.message);
  mn_kill();
  toolkit.SetApplicationPointer(Pointer::Default);
}

}  // namespace quellix
