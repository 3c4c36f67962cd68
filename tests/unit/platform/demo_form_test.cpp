// The toolkit's demo form on the headless backend, driven with the inputs that
// tests/e2e/toolkit_demo_test.sh gives demo_form.exe under Wine, and checked against the
// report lines that the script expects there. Points are the script's, in pixels of the
// form's client area.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/combo_box.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/picture.hpp"
#include "platform/sim/headless_host.hpp"
#include "platform/sim/headless_toolkit.hpp"
#include "tools/demo_form_layout.hpp"

namespace quellix {
namespace {

using Lines = std::vector<std::string>;

// The end-to-end test's display.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// What demo_form.exe gives the demo, without a window system: the report kept in order,
// windows placed on the screen as the system places them, and the timers' clock.
class TestHost final : public demo::DemoHost {
 public:
  explicit TestHost(HeadlessTimers& timers) : timers_(timers) {}

  void Report(const std::string& line) override { lines.push_back(line); }
  demo::ScreenRect WindowRect(Form& form) override {
    demo::ScreenRect around{0, 0, kScreenWidth, kScreenHeight};
    if (form.GetStartUpPosition() == StartUpPosition::OwnerCentre && form.ModalOwner())
      around = WindowRect(*form.ModalOwner());
    const int width = form.Scale().Pixels(form.ClientSize().width);
    const int height = form.Scale().Pixels(form.ClientSize().height);
    placed.push_back(&form);
    const auto by = dragged.find(&form);
    const PixelPoint offset = by == dragged.end() ? PixelPoint{} : by->second;
    return {around.left + (around.width - width) / 2 + offset.x, around.top + (around.height - height) / 2 + offset.y,
            width, height};
  }
  std::int64_t Milliseconds() override { return timers_.Now(); }
  // The time passes at once, and the timers that fall due meanwhile fire here; under Win32
  // their messages would wait for the next DoEvents.
  void Pause(int milliseconds) override { timers_.AdvanceClock(milliseconds); }

  std::size_t Mark() const { return lines.size(); }
  Lines Since(std::size_t mark) const { return {lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end()}; }

  Lines lines;
  std::vector<Form*> placed;                  // the forms whose windows were asked for, latest last
  std::map<const Form*, PixelPoint> dragged;  // windows that the user moved from their place

 private:
  HeadlessTimers& timers_;
};

// demo_form.exe's run up to its message loop, at a given number of twips per pixel.
struct DemoRun {
  explicit DemoRun(int twipsPerPixel = 15)
      : toolkit(1440 / twipsPerPixel), program(toolkit), host(program.timers_), form(toolkit, program, host) {
    demo::ReportStartUp(program, host);
    form.Start();
  }

  int Tpp() const { return form.Scale().OnePixel(); }
  HeadlessForm& Native() { return *toolkit.Find(form); }
  template <typename T>
  T& Get(const std::string& name) {
    for (const auto& c : form.Controls())
      if (c->Name() == name) return static_cast<T&>(*c);
    throw std::invalid_argument(name);
  }

  // A press and release at a pixel of a form, over what the form draws itself.
  void Click(Form& target, PixelPoint p, int button = kLeftButton) {
    const TwipPoint at{form.Scale().Twips(p.x), form.Scale().Twips(p.y)};
    target.NativeMouseDown(button, 0, at, p);
    target.NativeMouseUp(button, 0, at, p);
  }
  void Click(PixelPoint p, int button = kLeftButton) { Click(form, p, button); }
  // A form pixel as the picture box's own window sees it: in twips relative to the box.
  TwipPoint InPicture(PixelPoint p) {
    const TwipRect box = Get<PictureBox>("picDrag").FormBounds();
    return {form.Scale().Twips(p.x) - box.left, form.Scale().Twips(p.y) - box.top};
  }
  // The list and the field are looked at on the timer.
  void Tick() { program.timers_.AdvanceClock(100); }

  HeadlessToolkit toolkit;
  HeadlessHost program;
  TestHost host;
  demo::DemoForm form;
};

TEST(DemoForm, StartsWithTheLinesOfTheWin32Program) {
  struct Case {
    int tpp;
    const char* rect;  // centred on the screen, its size from twips
  } cases[] = {{15, "rect 540 416 200 192"}, {10, "rect 490 368 300 288"}};
  for (const auto& c : cases) {
    DemoRun run(c.tpp);
    const std::string ready =
        "ready " + std::to_string(run.form.Handle().value) + " " + std::to_string(c.tpp) + " " + c.rect;
    EXPECT_EQ(run.host.lines,
              (Lines{"version 2.5.12", "decimal .", "settings perché sì|predefinito", "icon added", ready}));
    EXPECT_TRUE(run.Native().Visible());
    EXPECT_EQ(run.Native().Caption(), "Quellix demo");  // the script finds the window by it
    const std::string* saved = run.program.settings_.Find("Demo", "Parola");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, "perché sì");
  }
}

TEST(DemoForm, ClicksReachTheControlOnTopAndPassThroughShapesAndLines) {
  struct Case {
    const char* what;
    int tpp;
    PixelPoint at;
    int button;
    Lines lines;
  } cases[] = {
      {"image", 15, {150, 15}, kLeftButton, {"click imgBin"}},
      {"shape", 15, {110, 70}, kLeftButton, {"formup 1"}},
      {"line", 15, {68, 88}, kLeftButton, {"formup 1"}},
      {"label over the shape", 15, {40, 58}, kLeftButton, {"click lblOver", "msgbox-returned"}},
      {"frame", 15, {170, 148}, kLeftButton, {}},  // it takes the press and does nothing
      {"label in the frame", 15, {140, 136}, kLeftButton, {"click lblInFrame"}},
      {"body", 15, {112, 150}, kLeftButton, {"formup 1"}},
      {"image's right button", 15, {150, 15}, kRightButton, {}},
      {"image at 144 dpi", 10, {225, 25}, kLeftButton, {"click imgBin"}},
      {"label over the shape at 144 dpi", 10, {108, 97}, kLeftButton, {"click lblOver", "msgbox-returned"}},
  };
  for (const auto& c : cases) {
    DemoRun run(c.tpp);
    const auto mark = run.host.Mark();
    run.Click(c.at, c.button);
    EXPECT_EQ(run.host.Since(mark), c.lines) << c.what;
  }
}

TEST(DemoForm, TheInputBoxAndTheMessageBoxReportWhenTheyReturn) {
  DemoRun run;
  const auto mark = run.host.Mark();
  run.toolkit.AnswerNextInputBox("ciao mondo");
  run.Click({80, 25});
  run.Click({80, 25});  // no answer queued: Cancel
  run.Click({40, 58});
  EXPECT_EQ(run.host.Since(mark), (Lines{"click lblInput", "input ciao mondo", "click lblInput", "input ",
                                         "click lblOver", "msgbox-returned"}));
  ASSERT_EQ(run.toolkit.inputPrompts_.size(), 2u);
  EXPECT_EQ(run.toolkit.inputPrompts_[0].title, "Domanda");  // the script finds the box by it
  EXPECT_EQ(run.toolkit.inputPrompts_[0].defaultText, "predefinito");
  EXPECT_EQ(run.toolkit.messages_, (Lines{"Messaggio di prova: è tutto a posto"}));
}

TEST(DemoForm, KeyPreviewReportsEveryKeyWithItsShiftState) {
  struct Case {
    int key, shift;
    const char* line;
  } cases[] = {
      {'U', kAltKey, "keyup 85 4"},
      {'A', 0, "keyup 65 0"},
      {'C', kShiftKey | kCtrlKey, "keyup 67 3"},
  };
  DemoRun run;
  for (const auto& c : cases) {
    const auto mark = run.host.Mark();
    run.form.NativeKeyUp(c.key, c.shift);
    EXPECT_EQ(run.host.Since(mark), (Lines{c.line}));
  }
}

TEST(DemoForm, ThePollReportsEachChangeOfSelectionAndTextOnce) {
  struct Step {
    const char* what;
    std::function<void(DemoRun&)> act;
    Lines lines;  // at the next tick
  } steps[] = {
      {"nothing yet", [](DemoRun&) {}, {}},
      {"first item", [](DemoRun& r) { r.Get<ListBox>("lstItems").SelectionFromNative(0, true); }, {"listsel 0"}},
      {"ctrl+third item", [](DemoRun& r) { r.Get<ListBox>("lstItems").SelectionFromNative(2, true); }, {"listsel 0 2"}},
      {"nothing", [](DemoRun&) {}, {}},
      {"typed", [](DemoRun& r) { r.Get<TextBox>("txtName").TextFromNative("abc"); }, {"text abc"}},
      {"all cleared",
       [](DemoRun& r) {
         r.Get<ListBox>("lstItems").SelectionFromNative(0, false);
         r.Get<ListBox>("lstItems").SelectionFromNative(2, false);
         r.Get<TextBox>("txtName").TextFromNative("");
       },
       {"listsel ", "text "}},
  };
  DemoRun run;
  for (const auto& s : steps) {
    s.act(run);
    const auto mark = run.host.Mark();
    run.Tick();
    EXPECT_EQ(run.host.Since(mark), s.lines) << s.what;
  }
}

TEST(DemoForm, ThePictureBoxKeepsTheMouseFromPressToRelease) {
  DemoRun run;
  auto& box = run.Get<PictureBox>("picDrag");
  auto mark = run.host.Mark();
  // Pressed inside, dragged and released far outside: its own window keeps the mouse.
  run.form.NativeControlMouseDown(box, kLeftButton, 0, run.InPicture({160, 48}));
  run.form.NativeControlMouseMove(box, kLeftButton, 0, run.InPicture({300, 250}));
  run.form.NativeControlMouseUp(box, kLeftButton, 0, run.InPicture({300, 250}));
  EXPECT_EQ(run.host.Since(mark), (Lines{"pbdown 1 300 240", "pbmove 1", "pbup 1 2400 3270"}));  // no click
  mark = run.host.Mark();
  run.form.NativeControlMouseMove(box, 0, 0, run.InPicture({170, 50}));  // no button: not reported
  run.form.NativeControlMouseDown(box, kLeftButton, 0, run.InPicture({160, 48}));
  run.form.NativeControlMouseUp(box, kLeftButton, 0, run.InPicture({160, 48}));
  EXPECT_EQ(run.host.Since(mark), (Lines{"pbdown 1 300 240", "pbup 1 300 240", "click picDrag"}));
}

TEST(DemoForm, ARightReleaseOnTheBodyShowsTheMenuAndReportsTheChoice) {
  struct Case {
    int answer;  // the script presses Terzo's access letter, then Escape
    const char* line;
  } cases[] = {{3, "menu 3"}, {-1, "menu -1"}};
  for (const auto& c : cases) {
    DemoRun run;
    const auto mark = run.host.Mark();
    run.toolkit.AnswerNextMenu(c.answer);
    run.Click({112, 140}, kRightButton);
    EXPECT_EQ(run.host.Since(mark), (Lines{"formup 2", c.line}));
    ASSERT_EQ(run.toolkit.menus_.size(), 1u);
    EXPECT_EQ(run.toolkit.menus_[0].owner, run.form.Handle());
    Lines captions;
    for (const auto& item : run.toolkit.menus_[0].items) captions.push_back(item.caption);
    EXPECT_EQ(captions, (Lines{"&Primo", "-", "&Secondo", "&Terzo"}));
  }
}

TEST(DemoForm, TheIconIsTheFormsAndItsMouseIsReportedAsItCame) {
  DemoRun run;
  ASSERT_EQ(run.program.icon_.requests_.size(), 1u);
  const auto& added = run.program.icon_.requests_[0];
  EXPECT_EQ(added.asked, HeadlessNotifyIcon::Asked::Add);
  EXPECT_EQ(added.owner, run.form.Handle());
  EXPECT_EQ(added.tip, "Quellix demo");

  struct Case {
    IconMouse mouse;
    const char* line;
  } cases[] = {
      {IconMouse::LeftDown, "tray left-down"}, {IconMouse::LeftUp, "tray left-up"},
      {IconMouse::Move, "tray move"},          {IconMouse::RightDoubleClick, "tray right-double"},
  };
  for (const auto& c : cases) {
    const auto mark = run.host.Mark();
    run.program.icon_.Mouse(c.mouse);
    EXPECT_EQ(run.host.Since(mark), Lines{c.line});
  }
  // An ordinary move of the form, however far out, is no message of the icon.
  const auto mark = run.host.Mark();
  run.form.NativeMouseMove(kLeftButton, 0, {run.form.Scale().Twips(0x202), 0}, {0x202, 0});
  EXPECT_EQ(run.host.Since(mark), Lines{});
}

TEST(DemoForm, AModalFormCentredOnItsOwnerTakesTheInputUntilItsLabelUnloadsIt) {
  DemoRun run;
  // Moved off the screen's centre, so that centred on the owner and on the screen differ.
  run.host.dragged[&run.form] = {-300, 200};
  const auto mark = run.host.Mark();
  run.toolkit.Post([&run] {
    Form& modal = *run.host.placed.back();
    ASSERT_EQ(modal.Name(), "frmModal");
    EXPECT_EQ(run.toolkit.Find(modal)->Caption(), "Quellix modale");
    EXPECT_FALSE(run.Native().Enabled());
    modal.NativeKeyUp('X', 0);
    run.program.FireTaskbarCreated();
    // The owner's point (80, 80) lies on the modal form's label.
    const demo::ScreenRect owner = run.host.WindowRect(run.form), over = run.host.WindowRect(modal);
    run.Click(modal, {owner.left + 80 - over.left, owner.top + 80 - over.top});
  });
  run.form.NativeKeyUp(demo::kKeyF2, 0);
  EXPECT_EQ(run.host.Since(mark), (Lines{"keyup 113 0", "modal-shown 290 682 100 60",  // the owner at 240,616, 50 and 66 in
                                         "modal-keyup 88", "taskbar-created", "modal-returned"}));
  EXPECT_TRUE(run.Native().Enabled());
  EXPECT_EQ(run.toolkit.Focused(), &run.Native());  // the keyboard is the owner's again
}

// The drop-downs tell each choice and each key typed, with the chosen item and the text.
TEST(DemoForm, TheCombosReportTheUsersChoiceAndText) {
  DemoRun run;
  auto& verb = run.Get<ComboBox>("cboVerb");
  auto& word = run.Get<ComboBox>("cboWord");
  EXPECT_EQ(run.Native().Shown(verb).text, "chiudi");
  const auto mark = run.host.Mark();
  run.Native().ChooseInCombo(verb, 2);
  run.Native().TypeInCombo(word, "bet");
  run.Native().TypeInCombo(word, "beta");
  EXPECT_EQ(run.host.Since(mark), (Lines{"combo cboVerb 2 premi", "combo cboWord -1 bet", "combo cboWord 1 beta"}));
}

TEST(DemoForm, TheBusySecondLetsWaitingEventsAndTheTimerIn) {
  DemoRun run;
  const auto mark = run.host.Mark();
  run.toolkit.Post([&run] { run.Get<TextBox>("txtName").TextFromNative("x"); });
  run.form.NativeKeyUp(demo::kKeyF3, 0);
  EXPECT_EQ(run.host.Since(mark), (Lines{"keyup 114 0", "text x", "doevents 10"}));
}

TEST(DemoForm, WindowEventsReachTheForm) {
  struct Case {
    const char* what;
    std::function<void(DemoRun&)> act;
    Lines lines;
  } cases[] = {
      {"minimised", [](DemoRun& r) { r.form.NativeResized(WindowState::Minimised); }, {"resize minimised"}},
      {"restored", [](DemoRun& r) { r.form.NativeResized(WindowState::Normal); }, {"resize normal"}},
      {"Alt+F4", [](DemoRun& r) { r.form.NativeCloseRequested(); }, {"close-request", "unloaded"}},
      {"the session ends", [](DemoRun& r) { r.program.FireEndSession(); }, {"end-session"}},  // no unload
  };
  for (const auto& c : cases) {
    DemoRun run;
    const auto mark = run.host.Mark();
    c.act(run);
    EXPECT_EQ(run.host.Since(mark), c.lines) << c.what;
  }
}

TEST(DemoForm, AnUnloadRemovesTheIconAndEndsTheLoop) {
  DemoRun run;
  run.form.NativeCloseRequested();
  EXPECT_FALSE(run.form.Loaded());
  ASSERT_EQ(run.program.icon_.requests_.size(), 2u);
  EXPECT_EQ(run.program.icon_.requests_[1].asked, HeadlessNotifyIcon::Asked::Remove);
  run.toolkit.Post([] { ADD_FAILURE() << "the loop ran with no form left"; });
  EXPECT_EQ(run.program.RunMessageLoop(), 0);
}

TEST(DemoForm, TheEndOfTheSessionEndsTheLoopWithTheFormStillLoaded) {
  DemoRun run;
  run.toolkit.Post([&run] { run.program.FireEndSession(); });
  run.toolkit.Post([] { ADD_FAILURE() << "the loop ran on after the session ended"; });
  EXPECT_EQ(run.program.RunMessageLoop(), 0);
  EXPECT_TRUE(run.form.Loaded());
}

}  // namespace
}  // namespace quellix
