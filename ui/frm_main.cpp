#include "ui/frm_main.hpp"

#include "app/start_with_windows.hpp"
#include "platform/forms/shape.hpp"
#include "ui/colours.hpp"
#include "ui/frm_about.hpp"
#include "ui/frm_options.hpp"
#include "ui/frm_registro.hpp"
#include "ui/target_picker.hpp"

namespace quellix {
namespace {

// The order is that of Command, since a button's index is cast to it. The letter after each
// ampersand is the one OnKeyUp answers to with Alt: "Mi&nimizza" goes with 'N'. Change both
// together.
constexpr const char* kCommandCaptions[7] = {"Trova e &uccidi", "&Manuale", "&Auto", "&Opzioni",
                                             "Mi&nimizza",      "A&bout",   "&Chiudi"};
// Left, top, width and height, one row every 255 twips. The second row holds two buttons: 135 +
// 915 = 1050, a gap of 15, then 1065 + 915 = 1980, the same right edge as 135 + 1845.
constexpr TwipRect kCommandPlaces[7] = {{135, 360, 1845, 240}, {135, 615, 915, 240},   {1065, 615, 915, 240},
                                        {135, 870, 1845, 240}, {135, 1125, 1845, 240}, {135, 1380, 1845, 240},
                                        {135, 1635, 1845, 240}};

}  // namespace

std::string PanelWindowMessage(const PlatformError& error, const SystemText& system) {
  return "Quellix non può partire: Windows non ha creato la finestra del pannello di controllo. " +
         FailedCallNote(error, system) + " Le impostazioni e le liste non sono state toccate.";
}

std::string WindowNotOpenedMessage(const std::string& window, const PlatformError& error, const SystemText& system) {
  return "Windows non ha aperto la finestra " + window + ". " + FailedCallNote(error, system);
}

FrmMain::FrmMain(Application& app, Toolkit& toolkit)
    : Form(toolkit, "frmMain"), app_(app), views_(app.Views()) {
  SetCaption("Quellix!");
  SetClientSize({2100, 2250});
  SetStartUpPosition(StartUpPosition::ScreenCentre);
  SetKeyPreview(true);
  BuildControls();
  BuildTrayMenu();
  app_.Tray().SetMouseHandler([this](IconMouse mouse) { RunHandler([this, mouse] { OnTrayMessage(mouse); }); });

  onLoad = [this] { FitFrame(*this, *chrome_.box); };
  // Every way out unloads the panel at the end of the exit sequence; an unload that comes
  // first runs that sequence.
  onUnload = [this] { app_.Exit(ExitWay::PanelUnloaded); };
  onKeyUp = [this](int key, int shift) { OnKeyUp(key, shift); };
  onResize = [this] {
    // The panel is never left minimised: a minimise hides it instead.
    if (GetWindowState() == WindowState::Minimised) {
      SetWindowState(WindowState::Normal);
      HidePanel();
    }
  };
  // Alt+F4, the taskbar's close command and a close request from outside.
  onCloseRequest = [this] { Exit(ExitWay::CloseRequest); };
}

FrmMain::~FrmMain() { app_.Tray().SetMouseHandler(nullptr); }

void FrmMain::BuildControls() {
  chrome_ = AddChrome(*this, {2100, {150, 30, 1890, 180}, "Quellix!", 870, 1470, 1530, 1710, 1890, colours::kOrange});
  MoveAndHelpByChrome(chrome_, views_, *this);
  chrome_.minimise->onClick = [this] { HidePanel(); };
  chrome_.close->onClick = [this] { Exit(ExitWay::PanelCommand); };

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
  menu_.Add({"mn_registro", "Registro", false, false, [this] { mn_registro(); }});
  menu_.Add({"sep2", "-", false, false, nullptr});
  menu_.Add({"mn_auto", "Automatico", false, false, [this] { mn_auto(); }});
  menu_.Add({"mn_manual", "Manuale", true, false, [this] { mn_manual(); }});
  if (views_.Startup())
    menu_.Add({"mn_startup", "Avvia con Windows", false, false, [this] {
                 const std::string message = ToggleStartWithWindows(*views_.Startup(), views_.System());
                 if (!message.empty()) ShowError(message);
               }});
  menu_.Add({"sep4", "-", false, false, nullptr});
  menu_.Add({"mn_exit", "Chiudi", false, false, [this] { mn_exit(); }});
  menu_.Add({"sep3", "-", false, false, nullptr});
  menu_.Add({"mn_about", "About", false, false, [this] { mn_about(); }});
}

bool FrmMain::Start() {
  Load();
  if (!Loaded()) {
    // Nothing has been read or written yet: the program ends as it found everything.
    GetToolkit().MessageBox(nullptr, PanelWindowMessage(LoadProblem().value_or(PlatformError{}), views_.System()));
    app_.AbandonStart();
    return false;
  }
  const StartOutcome started = app_.Start(Handle());
  if (started.anotherCopyRuns) return false;
  JoinTopics();
  ShowMode(app_.Mode());
  ShowOnTop(app_.OnTop());
  if (!started.listFileMessage.empty()) ShowError(started.listFileMessage);
  if (!started.programFileMessage.empty()) ShowError(started.programFileMessage);
  if (started.timerProblem) ShowError(TimerProblemMessage(*started.timerProblem, views_.System()));
  // A message box's loop may have run an exit meanwhile.
  if (!Loaded()) return false;
  if (started.panelShown) Show();
  return true;
}

void FrmMain::mn_exit() { Exit(ExitWay::TrayMenu); }

void FrmMain::mn_kill() { app_.Pass(); }

// A slot can hold a window that is not loaded, before its load or after its unload while ShowModal
// has yet to return, so both the pointer and Loaded are tested.
Form* FrmMain::OpenModalWindow() const {
  if (options_ && options_->Loaded()) return options_.get();
  if (about_ && about_->Loaded()) return about_.get();
  if (registro_ && registro_->Loaded()) return registro_.get();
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

// Has no Command of its own, as the panel has no button for it, so it repeats the one-window check
// here.
void FrmMain::mn_registro() {
  if (Form* open = OpenModalWindow()) return open->Focus();
  OpenWindow(registro_, "Registro");
}

template <typename Window>
void FrmMain::OpenWindow(std::unique_ptr<Window>& slot, const char* name) {
  slot = std::make_unique<Window>(app_, *this);
  slot->ShowModal(this);
  if (slot->LoadProblem()) ShowError(WindowNotOpenedMessage(name, *slot->LoadProblem(), views_.System()));
  slot.reset();
}
void FrmMain::mn_about() { Cmd_Click(Command::About); }
void FrmMain::mn_auto() { Cmd_Click(Command::Auto); }
void FrmMain::mn_manual() { Cmd_Click(Command::Manual); }

void FrmMain::Cmd_Click(int index) {
  if (index < 0 || index > static_cast<int>(Command::Exit)) return;
  switch (static_cast<Command>(index)) {
    case Command::Pass: mn_kill(); break;
    case Command::Manual: SetMode(ScanMode::Manual); break;
    case Command::Auto: SetMode(ScanMode::Automatic); break;
    case Command::Options:
    case Command::About:
      // One window at a time: asking again for an open one brings it forward.
      if (Form* open = OpenModalWindow()) {
        open->Focus();
      } else if (index == static_cast<int>(Command::Options)) {
        OpenWindow(options_, "Opzioni");
      } else {
        OpenWindow(about_, "About");
      }
      break;
    case Command::Hide: HidePanel(); break;
    case Command::Exit: Exit(ExitWay::PanelCommand); break;
  }
}

void FrmMain::ToggleOnTop() { app_.SetOnTop(!app_.OnTop()); }

void FrmMain::HidePanel() { app_.SetPanelShown(false); }

void FrmMain::SetMode(ScanMode mode) {
  if (const auto problem = app_.SetMode(mode)) ShowError(TimerProblemMessage(*problem, views_.System()));
}

void FrmMain::JoinTopics() {
  auto& topics = app_.Topics();
  topics_.push_back(topics.CountChanged().Join([this](KillCount, const std::string& status) { ShowStatus(status); }));
  topics_.push_back(topics.ModeChanged().Join([this](ScanMode mode) { ShowMode(mode); }));
  topics_.push_back(topics.OnTopChanged().Join([this](bool onTop) { ShowOnTop(onTop); }));
  topics_.push_back(topics.PanelShownChanged().Join([this](bool shown) { ShowPanel(shown); }));
  topics_.push_back(topics.ProgramEnding().Join([this] { Unload(); }));
}

void FrmMain::ShowMode(ScanMode mode) {
  const bool automatic = mode == ScanMode::Automatic;
  menu_.Find("mn_auto")->checked = automatic;
  menu_.Find("mn_manual")->checked = !automatic;
  Cmd(Command::Auto).SetBold(automatic);
  Cmd(Command::Manual).SetBold(!automatic);
}

void FrmMain::ShowOnTop(bool onTop) { onTop_->SetBordered(onTop); }

void FrmMain::ShowStatus(const std::string& status) {
  // A pass that asked nothing tells the same text: no copy of it is made to compare.
  if (status != status_->Caption()) status_->SetCaption(status);
}

void FrmMain::ShowPanel(bool shown) {
  if (!shown)
    Hide();
  else if (!Visible())
    Show();
}

// Letter keys arrive as virtual-key codes, which equal the capital letters whatever the case
// typed.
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

void FrmMain::OnTrayMessage(IconMouse mouse) {
  GetToolkit().DoEvents();
  if (!Loaded()) return;  // a waiting event ended the program
  switch (ActionOf(mouse)) {
    case TrayAction::PopUpMenu:
      // The value may have been changed meanwhile by another copy, the installer or the user.
      if (MenuItem* startup = menu_.Find("mn_startup")) startup->checked = StartsWithWindows(*views_.Startup());
      menu_.Choose(GetToolkit().PopUpMenu(*this, menu_));
      break;
    case TrayAction::Pass: mn_kill(); break;
    case TrayAction::ShowPanel: mn_show(); break;
    case TrayAction::None: break;
  }
}

void FrmMain::ShowError(const std::string& message) { GetToolkit().MessageBox(this, message); }

// Set for the whole application, so each path out of PickerRelease has to put the default pointer
// back.
void FrmMain::PickerStart() { GetToolkit().SetApplicationPointer(Pointer::Hand); }

void FrmMain::PickerMove(const MouseEvent& e) {
  if (e.button != kLeftButton) return;  // the left button, and no other
  const PointedWindow pointed = views_.WindowUnderPointer();
  pickedTitle_ = pointed.found ? CleanPickedText(pointed.text) : std::string();
  // Passes never close the desktop or the taskbar, so the picker does not take them.
  pickedRefused_ = pointed.shell;
  status_->SetCaption(views_.Ansi().ToUtf8(pickedTitle_));
  // The status line shows the title now: the next pass says its count again.
  app_.ReportNextPass();
}

void FrmMain::PickerRelease() {
  auto& toolkit = GetToolkit();
  if (pickedRefused_ || IsProtectedTitle(app_.Rules().Lists(), pickedTitle_)) {
    toolkit.SetApplicationPointer(Pointer::Default);
    return;
  }
  pickedTitle_ = NormalisePickedTitle(views_.Ansi(), pickedTitle_);
  const RuleChange change = app_.Rules().AppendPickedTitle(pickedTitle_);
  if (change.outcome == RuleChange::Outcome::Refused) {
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
