#include "tools/demo_form_layout.hpp"

#include <cstdio>

#include "platform/forms/combo_box.hpp"

#include "platform/forms/label.hpp"
#include "platform/forms/menu.hpp"
#include "platform/forms/picture.hpp"
#include "platform/settings_store.hpp"
#include "platform/forms/shape.hpp"

namespace quellix::demo {
namespace {

std::string Twips(TwipPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

std::string Pixels(const ScreenRect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

const char* NameOf(IconMouse mouse) {
  switch (mouse) {
    case IconMouse::Move: return "move";
    case IconMouse::LeftDown: return "left-down";
    case IconMouse::LeftUp: return "left-up";
    case IconMouse::LeftDoubleClick: return "left-double";
    case IconMouse::RightDown: return "right-down";
    case IconMouse::RightUp: return "right-up";
    case IconMouse::RightDoubleClick: return "right-double";
    case IconMouse::MiddleDown: return "middle-down";
    case IconMouse::MiddleUp: return "middle-up";
    case IconMouse::MiddleDoubleClick: return "middle-double";
  }
  return "?";
}

}  // namespace

void ReportStartUp(ProgramHost& program, DemoHost& host) {
  // Both handlers keep references, so the host and the program must live as long as these events
  // can arrive.
  program.SetTaskbarCreatedHandler([&host] { host.Report("taskbar-created"); });
  program.SetEndSessionHandler([&host, &program] {
    host.Report("end-session");
    program.EndProgram();
  });

  const Version v = program.ProgramVersion();
  host.Report("version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision));
  host.Report(std::string("decimal ") + program.DecimalSeparator());
  SettingsStore& settings = program.Settings();
  // Saved and read back at once, with accents to test the text conversion; a key that was never
  // saved gives its default. Success reads "settings perché sì|predefinito".
  const bool saved = settings.Save("Demo", "Parola", "perché sì");
  host.Report("settings " + std::string(saved ? "" : "(refused) ") + settings.Get("Demo", "Parola", "?") + "|" +
              settings.Get("Demo", "Assente", "predefinito"));
}

ModalForm::ModalForm(Toolkit& toolkit, DemoHost& host) : Form(toolkit, "frmModal") {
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
  // Unloading is what ends ShowModal, so the opener can then report "modal-returned".
  close.onClick = [this] { Unload(); };
  onKeyUp = [&host](int key, int) { host.Report("modal-keyup " + std::to_string(key)); };
  onLoad = [this, &host] { host.Report("modal-shown " + Pixels(host.WindowRect(*this))); };
}

DemoForm::DemoForm(Toolkit& toolkit, ProgramHost& program, DemoHost& host)
    : Form(toolkit, "frmDemo"), program_(program), host_(host), poll_(program.Timers()) {
  SetCaption("Quellix demo");
  SetClientSize({3000, 2880});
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
    host_.Report("click lblInput");
    host_.Report("input " + GetToolkit().InputBox(this, "Scrivi una parola", "Domanda", "predefinito"));
  };

  auto& over = Add<Label>("lblOver");
  over.Move({240, 720, 900, 300});
  over.SetCaption("&Messaggio");
  over.SetBackStyle(1);
  over.SetBordered(true);
  over.SetBackColour(Rgb(255, 160, 64));
  over.SetTooltip("Apre un messaggio");
  over.onClick = [this] {
    host_.Report("click lblOver");
    GetToolkit().MessageBox(this, "Messaggio di prova: è tutto a posto");
    host_.Report("msgbox-returned");
  };

  auto& picture = Add<PictureBox>("picDrag");
  picture.Move({2100, 480, 600, 600});
  picture.SetBackColour(Rgb(128, 0, 128));
  picture.SetPicture(Picture::OnTop);
  picture.onMouseDown = [this](const MouseEvent& e) {
    host_.Report("pbdown " + std::to_string(e.button) + " " + Twips(e.at));
  };
  picture.onMouseMove = [this](const MouseEvent& e) {
    if (e.button) host_.Report("pbmove " + std::to_string(e.button));
  };
  picture.onMouseUp = [this](const MouseEvent& e) {
    host_.Report("pbup " + std::to_string(e.button) + " " + Twips(e.at));
  };
  picture.onClick = [this] { host_.Report("click picDrag"); };

  list_ = &Add<ListBox>("lstItems");
  list_->Move({120, 1440, 1500, 840});
  list_->SetBackColour(Rgb(224, 255, 224));
  for (const char* item : {"uno", "due", "tre", "quattro"}) list_->AddItem(item);

  text_ = &Add<TextBox>("txtName");
  text_->Move({1740, 1440, 1140, 330});
  text_->SetBackColour(Rgb(255, 224, 240));
  text_->SetTooltip("Scrivi qui");

  // A row of drop-downs below the rest: one to choose from, one to type into as well.
  auto& verb = Add<ComboBox>("cboVerb", ComboBox::Style::List);
  verb.Move({120, 2430, 1500, 330});
  verb.SetBackColour(Rgb(224, 240, 255));
  verb.SetItems({"chiudi", "riduci", "premi", "annulla"});
  verb.SetListIndex(0);
  auto& word = Add<ComboBox>("cboWord", ComboBox::Style::Editable);
  word.Move({1740, 2430, 1140, 330});
  word.SetItems({"alfa", "beta", "gamma"});
  for (ComboBox* combo : {&verb, &word})
    combo->onChange = [this, combo] {
      host_.Report("combo " + combo->Name() + " " + std::to_string(combo->ListIndex()) + " " + combo->Text());
    };

  auto& frame = Add<Frame>("fraPage");
  frame.Move({1740, 1860, 1140, 420});
  frame.SetBackColour(Rgb(200, 200, 255));
  auto& inFrame = frame.Add<Label>("lblInFrame");
  inFrame.Move({60, 60, 600, 240});  // relative to the frame
  inFrame.SetBackStyle(1);
  inFrame.SetBackColour(Rgb(255, 0, 255));
  inFrame.onClick = [this] { host_.Report("click lblInFrame"); };

  auto& bin = Add<Image>("imgBin");
  bin.Move({2100, 120, 270, 270});
  bin.SetPicture(Picture::WasteBin);
  bin.SetBordered(true);
  bin.onClick = [this] { host_.Report("click imgBin"); };

  auto& line = Add<Line>("linBar");
  line.SetEnds({120, 1320}, {1920, 1320});
  line.SetColour(Rgb(255, 0, 0));

  auto& box = Add<Shape>("shpBox");
  box.Move({120, 600, 1800, 600});
  box.SetFillColour(Rgb(0, 128, 0));
  box.SetBorderColour(Rgb(0, 0, 0));

  onKeyUp = [this](int key, int shift) {
    host_.Report("keyup " + std::to_string(key) + " " + std::to_string(shift));
    if (key == kKeyF2) {
      ModalForm modal(GetToolkit(), host_);
      modal.ShowModal(this);
      host_.Report("modal-returned");
    }
    if (key == kKeyF3) BusySecond();
  };
  onMouseUp = [this](const MouseEvent& e) {
    host_.Report("formup " + std::to_string(e.button));
    if (e.button == kRightButton) ShowMenu();
  };
  program_.Icon().SetMouseHandler([this](IconMouse mouse) { host_.Report(std::string("tray ") + NameOf(mouse)); });
  onResize = [this] {
    host_.Report(GetWindowState() == WindowState::Minimised ? "resize minimised" : "resize normal");
  };
  onCloseRequest = [this] {
    host_.Report("close-request");
    Unload();
  };
  onLoad = [this] { AddIcon(true); };
  onUnload = [this] {
    AddIcon(false);
    host_.Report("unloaded");
  };

  poll_.onTick = [this] {
    ++ticks_;
    Poll();
  };
  poll_.SetInterval(100);
  poll_.SetEnabled(true);
}

void DemoForm::Start() {
  Show();
  host_.Report("ready " + std::to_string(Handle().value) + " " + std::to_string(Scale().OnePixel()) +
               " rect " + Pixels(host_.WindowRect(*this)));
}

// Work that takes a while and lets waiting events run now and then: the timer ticks
// meanwhile.
void DemoForm::BusySecond() {
  // Only the difference is reported: at one tick per 100 milliseconds, a second gives about ten if
  // DoEvents lets the timer in.
  const int before = ticks_;
  const std::int64_t end = host_.Milliseconds() + 1000;
  while (host_.Milliseconds() < end) {
    host_.Pause(10);
    GetToolkit().DoEvents();
  }
  host_.Report("doevents " + std::to_string(ticks_ - before));
}

void DemoForm::ShowMenu() {
  Menu menu;
  // The entries have empty handlers, so the choice is known only from the index that PopUpMenu
  // returns.
  menu.Add({"mnuFirst", "&Primo", false, false, {}});
  menu.Add({"mnuSep", "-", false, false, {}});
  menu.Add({"mnuSecond", "&Secondo", true, false, {}});
  menu.Add({"mnuThird", "&Terzo", false, true, {}});
  host_.Report("menu " + std::to_string(GetToolkit().PopUpMenu(*this, menu)));
}

// The list's selection and the field's text have no events of their own: they are
// looked at ten times a second.
void DemoForm::Poll() {
  // Indexes joined by spaces: the first and third items give "0 2". A report is made only when
  // this differs from the last look, so a change undone between two looks goes unseen.
  std::string selection;
  for (int i = 0; i < list_->ListCount(); ++i)
    if (list_->Selected(i)) selection += (selection.empty() ? "" : " ") + std::to_string(i);
  if (selection != lastSelection_) {
    lastSelection_ = selection;
    host_.Report("listsel " + selection);
  }
  if (text_->Text() != lastText_) {
    lastText_ = text_->Text();
    host_.Report("text " + lastText_);
  }
}

void DemoForm::AddIcon(bool add) {
  if (!add) return program_.Icon().RemoveIcon();
  host_.Report(program_.Icon().AddIcon(Handle(), "Quellix demo") ? "icon refused" : "icon added");
}

}  // namespace quellix::demo
