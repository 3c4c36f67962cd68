#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control_query.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/label.hpp"
#include "platform/forms/list_box.hpp"
#include "platform/forms/shape.hpp"
#include "platform/timer.hpp"
#include "platform/sim/headless_timers.hpp"
#include "platform/sim/headless_toolkit.hpp"

namespace quellix {
namespace {

// A small form: an image over a label over a shape, a line across, a list box, a frame.
class FormTest : public ::testing::Test {
 protected:
  FormTest() : form(toolkit, "demo") {
    form.SetClientSize({3000, 2400});
    image = &form.Add<Image>("image");
    image->Move({1000, 100, 165, 165});
    label = &form.Add<Label>("label");
    label->Move({900, 100, 900, 240});
    line = &form.Add<Line>("line");
    line->SetEnds({0, 150}, {3000, 150});
    shape = &form.Add<Shape>("shape");
    shape->Move({0, 0, 3000, 600});
    list = &form.Add<ListBox>("list");
    list->Move({100, 700, 1000, 1000});
    page = &form.Add<Frame>("page");
    page->Move({1500, 700, 1000, 1000});
    pageLabel = &page->Add<Label>("pageLabel");
    pageLabel->Move({100, 100, 500, 200});
    for (Control* c : std::vector<Control*>{image, label, line, shape, list, page, pageLabel})
      c->onClick = [this, c] { clicks.push_back(c->Name()); };
    form.onMouseDown = [this](const MouseEvent&) { clicks.push_back("form"); };
    form.Show();
  }

  void Click(TwipPoint at, int button = kLeftButton) {
    form.NativeMouseDown(button, 0, at, {});
    form.NativeMouseUp(button, 0, at, {});
  }
  HeadlessForm& Native() { return *toolkit.Find(form); }

  HeadlessToolkit toolkit;
  Form form;
  Image* image;
  Label* label;
  Line* line;
  Shape* shape;
  ListBox* list;
  Frame* page;
  Label* pageLabel;
  std::vector<std::string> clicks;
};

TEST_F(FormTest, HitTestingFollowsStackingAndLetsClicksThroughShapesAndLines) {
  struct Case {
    TwipPoint at;
    const char* hit;  // nullptr: the form itself
  } cases[] = {
      {{1050, 150}, "image"},      // the image lies over the label, the line runs across both
      {{1500, 150}, "label"},      // the line over the label lets the click through
      {{2500, 150}, nullptr},      // only the line and the shape: the form gets it
      {{200, 200}, nullptr},       // only the shape
      {{500, 1000}, "list"},       // a control with its own window takes its area
      {{1650, 850}, "pageLabel"},  // a frame's control, placed relative to the frame
      {{2400, 1600}, "page"},      // the frame itself
  };
  for (const auto& c : cases) {
    const Control* hit = form.HitTest(c.at);
    EXPECT_EQ(hit ? hit->Name() : std::string("form"), c.hit ? c.hit : "form") << c.at.x << "," << c.at.y;
  }
  page->SetVisible(false);
  EXPECT_EQ(form.HitTest({1650, 850}), nullptr);
}

TEST_F(FormTest, ClicksAreALeftPressAndReleaseOnTheSameControl) {
  Click({1050, 150});
  Click({1500, 150}, kRightButton);  // no click for the right button
  form.NativeMouseDown(kLeftButton, 0, {1500, 150}, {});
  form.NativeMouseUp(kLeftButton, 0, {2500, 150}, {});  // released elsewhere
  Click({200, 200});
  EXPECT_EQ(clicks, (std::vector<std::string>{"image", "form"}));
}

TEST_F(FormTest, APressedControlKeepsTheMouseUntilRelease) {
  std::vector<TwipPoint> moves;
  label->onMouseMove = [&](const MouseEvent& e) { moves.push_back(e.at); };
  form.NativeMouseDown(kLeftButton, 0, {1500, 150}, {});
  form.NativeMouseMove(kLeftButton, 0, {2900, 2300}, {});  // far outside, still the label's
  form.NativeMouseUp(kLeftButton, 0, {2900, 2300}, {});
  form.NativeMouseMove(0, 0, {2900, 2300}, {});            // released: no longer the label's
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], (TwipPoint{2000, 2200}));  // relative to the label
}

TEST_F(FormTest, ALostCaptureEndsThePress) {
  std::vector<std::string> moves;
  label->onMouseMove = [&](const MouseEvent&) { moves.push_back("label"); };
  form.onMouseMove = [&](const MouseEvent&) { moves.push_back("form"); };
  form.NativeMouseDown(kLeftButton, 0, {1500, 150}, {});
  form.NativeCaptureLost();  // the system's move loop took the mouse, and the release
  // A move that reads as with the button held (as the notification icon's callback does)
  // goes where the pointer is, and a release there is a click of its own.
  form.NativeMouseMove(kLeftButton, 0, {2500, 150}, {});
  form.NativeMouseUp(kLeftButton, 0, {1050, 150}, {});
  EXPECT_EQ(moves, (std::vector<std::string>{"form"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"image"}));
}

TEST_F(FormTest, TheNativeFormHearsWhatItsTooltipsMustFollow) {
  auto& heard = Native().ChangedTooltips();
  heard.clear();
  label->SetTooltip("Etichetta");
  label->SetTooltip("Etichetta");  // the same text: nothing to follow
  label->Move({900, 300, 900, 240});
  label->SetVisible(false);
  shape->SetFillColour(0x123456);  // no tooltip, no frame: nothing
  page->SetVisible(false);         // what the frame holds may have one
  EXPECT_EQ(heard, (std::vector<Control*>{label, label, label, page}));
}

TEST_F(FormTest, APropertyChangeRedrawsOnlyTheControl) {
  Native().Invalidated().clear();
  label->SetBackColour(0x123456);
  ASSERT_EQ(Native().Invalidated().size(), 1u);
  EXPECT_EQ(Native().Invalidated()[0], label->Bounds());
  label->SetBackColour(0x123456);  // no change, no redraw
  EXPECT_EQ(Native().Invalidated().size(), 1u);
  pageLabel->SetBold(true);
  EXPECT_EQ(Native().Invalidated().back(), (TwipRect{1600, 800, 500, 200}));
  list->AddItem("x");
  EXPECT_EQ(Native().ChangedControls().back(), list);
}

// What the end-to-end probes ask: a control by the form's name, its own and its index; its
// area relative to the form, inside a frame too, and whether it is shown.
TEST_F(FormTest, AControlIsFoundByItsNamesWithItsPlaceOnTheForm) {
  auto& second = page->Add<Label>("cmd", 2);
  second.Move({10, 20, 30, 40});
  page->SetVisible(false);
  struct Case {
    const char* query;
    std::optional<ControlPlace> place;
  };
  const Case cases[] = {
      {"demo/label", ControlPlace{{900, 100, 900, 240}, true}},
      {"demo/pageLabel", ControlPlace{{1600, 800, 500, 200}, false}},  // in the hidden frame
      {"demo/cmd/2", ControlPlace{{1510, 720, 30, 40}, false}},
      {"demo/page", ControlPlace{{1500, 700, 1000, 1000}, false}},
      {"demo/cmd", std::nullopt},      // an indexed control is asked with its index
      {"demo/label/0", std::nullopt},  // and one of no group without
      {"demo/cmd/1", std::nullopt},
      {"demo/nothing", std::nullopt},
      {"other/label", std::nullopt},  // another form's question
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const auto query = ParseControlQuery(c.query);
    ASSERT_TRUE(query);
    const auto place = PlaceOf(form, *query);
    ASSERT_EQ(place.has_value(), c.place.has_value());
    if (!place) continue;
    EXPECT_EQ(place->area, c.place->area);
    EXPECT_EQ(place->shown, c.place->shown);
  }
}

TEST(ControlQuery, TakesAFormAControlAndAnIndexAndNothingElse) {
  const auto indexed = ParseControlQuery("frmOptions/PTab/4");
  ASSERT_TRUE(indexed);
  EXPECT_EQ(indexed->form, "frmOptions");
  EXPECT_EQ(indexed->control, "PTab");
  EXPECT_EQ(indexed->index, 4);
  EXPECT_EQ(ParseControlQuery("frmOptions/verdetto")->index, -1);
  for (const char* bad : {"", "frmOptions", "frmOptions/", "/verdetto", "frmOptions//1", "frmOptions/PTab/",
                          "frmOptions/PTab/x", "frmOptions/PTab/-1", "frmOptions/PTab/4/5", "frmOptions/PTab/99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseControlQuery(bad));
  }
}

TEST(AccessCaption, TheLetterAfterTheAmpersandIsUnderlined) {
  struct Case {
    const char* caption;
    const char* text;
    int underline;  // -1: none
  } cases[] = {
      {"Trova e &uccidi", "Trova e uccidi", 8}, {"&Auto", "Auto", 0}, {"Mi&nimizza", "Minimizza", 2},
      {"OK", "OK", -1}, {"A && B", "A & B", -1}, {"x&", "x&", -1}, {"&a&b", "ab", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseAccessCaption(c.caption);
    EXPECT_EQ(parsed.text, c.text);
    EXPECT_EQ(parsed.underline ? static_cast<int>(*parsed.underline) : -1, c.underline) << c.caption;
  }
}

TEST(Label, SizedToItsTextKeepsItsAlignedEdge) {
  HeadlessToolkit toolkit;
  Form form(toolkit, "f");
  auto& right = form.Add<Label>("ver");
  right.Move({2100, 1095, 615, 195});
  right.SetAlignment(Alignment::Right);
  right.SetAutoSize(true);
  right.SetCaption("Versione: 2.5.12");
  EXPECT_EQ(right.Bounds().Right(), 2715);
  EXPECT_EQ(right.Bounds().width, toolkit.MeasureText(right.GetFont(), "Versione: 2.5.12", 96).width);
  auto& left = form.Add<Label>("status");
  left.Move({30, 1980, 1560, 195});
  left.SetAutoSize(true);
  left.SetCaption("&Chiuse");
  EXPECT_EQ(left.Bounds().left, 30);
  EXPECT_EQ(left.Bounds().width, toolkit.MeasureText(left.GetFont(), "Chiuse", 96).width);
}

TEST(KeyPreview, TheFormSeesKeyReleasesOnlyWhenPreviewIsOn) {
  HeadlessToolkit toolkit;
  Form form(toolkit, "f");
  std::vector<std::pair<int, int>> keys;
  form.onKeyUp = [&](int key, int shift) { keys.emplace_back(key, shift); };
  form.Show();
  form.NativeKeyUp('U', kAltKey);
  form.SetKeyPreview(true);
  form.NativeKeyUp('U', kAltKey | kShiftKey);
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{'U', kAltKey | kShiftKey}}));
}

TEST(Timer, TicksAtItsIntervalWhileEnabledAndNeverAtZero) {
  HeadlessTimers timers;
  Timer timer(timers);
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  timer.SetInterval(500);
  timers.AdvanceClock(2000);
  EXPECT_EQ(ticks, 0);  // disabled
  timer.SetEnabled(true);
  timers.AdvanceClock(499);
  EXPECT_EQ(ticks, 0);  // the first tick comes one interval later
  timers.AdvanceClock(1);
  EXPECT_EQ(ticks, 1);
  timer.SetInterval(100);
  timers.AdvanceClock(1000);
  EXPECT_EQ(ticks, 11);
  timer.SetInterval(0);
  timers.AdvanceClock(5000);
  EXPECT_EQ(ticks, 11);
  timer.SetInterval(250);
  timer.SetEnabled(false);
  timers.AdvanceClock(5000);
  EXPECT_EQ(ticks, 11);
}

TEST(ModalForm, UnloadInsideAHandlerDestroysTheWindowOnlyAfterItReturns) {
  HeadlessToolkit toolkit;
  Form owner(toolkit, "owner");
  Form dialog(toolkit, "dialog");
  auto& close = dialog.Add<Label>("close");
  close.Move({0, 0, 100, 100});
  bool windowKeptInsideHandler = false;
  close.onClick = [&] {
    dialog.Unload();
    windowKeptInsideHandler = dialog.Native() != nullptr && !dialog.Loaded();
  };
  int unloads = 0;
  dialog.onUnload = [&] { ++unloads; };
  owner.Show();
  toolkit.Post([&] {
    EXPECT_FALSE(toolkit.Find(owner)->Enabled());
    dialog.NativeMouseDown(kLeftButton, 0, {50, 50}, {});
    dialog.NativeMouseUp(kLeftButton, 0, {50, 50}, {});
  });
  dialog.ShowModal(&owner);
  EXPECT_TRUE(windowKeptInsideHandler);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(toolkit.Find(owner)->Enabled());
  EXPECT_EQ(toolkit.Focused(), toolkit.Find(owner));
}

TEST(Geometry, TwipsAndPixelsAtCommonDpis) {
  struct Case {
    int dpi, twips, pixels, outward;
  } cases[] = {
      {96, 2100, 140, 140}, {96, 2250, 150, 150}, {120, 2100, 175, 175}, {144, 2100, 210, 210},
      {192, 2100, 280, 280}, {96, 14, 0, 1},     {96, -1, -1, 0},       {144, 165, 16, 17},
      {192, 165, 22, 22},   {192, 45, 6, 6},     {192, 52, 6, 7},       {168, 165, 19, 20},
  };
  for (const auto& c : cases) {
    const PixelScale scale(c.dpi);
    EXPECT_EQ(scale.Pixels(c.twips), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_EQ(scale.PixelsOutward(c.twips), c.outward) << c.twips << " at " << c.dpi;
  }
  // A pixel's twips fall on that pixel again, at every scale, 7.5 twips a pixel too.
  for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
    const PixelScale scale(dpi);
    for (int px = -3; px < 400; ++px) ASSERT_EQ(scale.Pixels(scale.Twips(px)), px) << px << " at " << dpi;
  }
  EXPECT_EQ(PixelScale(96).OnePixel(), 15);
  EXPECT_EQ(PixelScale(192).OnePixel(), 8);
  EXPECT_EQ(PixelScale(0).Dpi(), 96);
}

}  // namespace
}  // namespace quellix
