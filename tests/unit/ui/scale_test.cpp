#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app_fixture.hpp"
#include "ui/frm_options.hpp"

namespace quellix {
namespace {

// The windows at the scales of Windows' usual settings: 100, 125, 150 and 200 %.
constexpr int kDpis[] = {96, 120, 144, 192};

// Where each control's window or drawing lies, in the window's pixels, at each scale: the
// twips of the layout at 1440 a inch, each edge on the pixel that holds it.
struct Placed {
  const char* form;
  const char* name;
  int index;
  PixelRect at[4];  // at 96, 120, 144 and 192 dpi
};
constexpr Placed kLayout[] = {
    {"frmMain", "Cmd", 0, {{9, 24, 132, 40}, {11, 30, 165, 50}, {13, 36, 198, 60}, {18, 48, 264, 80}}},
    {"frmMain", "Chiudi", -1, {{126, 3, 137, 14}, {157, 3, 171, 17}, {189, 4, 205, 21}, {252, 6, 274, 28}}},
    {"frmMain", "OnTop", -1, {{4, 119, 20, 135}, {5, 148, 25, 168}, {6, 178, 30, 202}, {8, 238, 40, 270}}},
    {"frmMain", "sel", -1, {{121, 131, 137, 147}, {151, 163, 171, 183}, {181, 196, 205, 220}, {242, 262, 274, 294}}},
    {"frmOptions", "Chiudi", -1, {{252, 3, 263, 14}, {315, 3, 328, 17}, {378, 4, 394, 21}, {504, 6, 526, 28}}},
    // Under the options window's two rows of tabs.
    {"frmOptions", "list", 0, {{11, 80, 161, 225}, {13, 100, 201, 281}, {16, 120, 241, 337}, {22, 160, 322, 450}}},
    {"frmOptions", "frec", -1, {{149, 251, 198, 267}, {186, 313, 247, 333}, {223, 376, 297, 400}, {298, 502, 396, 534}}},
    {"frmOptions", "Cmd", 0, {{100, 273, 176, 289}, {125, 341, 220, 361}, {150, 409, 264, 433}, {200, 546, 352, 578}}},
};
// The client area at each scale.
struct Window {
  const char* form;
  PixelPoint size[4];
};
constexpr Window kWindows[] = {
    {"frmMain", {{140, 150}, {175, 187}, {210, 225}, {280, 300}}},
    {"frmOptions", {{264, 292}, {330, 365}, {396, 438}, {528, 584}}},
};
// Where the options window's first tab opens into its page: one pixel inside the tab.
constexpr int kTabGapFrom[4] = {60, 57, 55, 53};

class ScaleTest : public AppFixture {
 protected:
  // The panel and the options window open, the actions run while they are.
  void WithBoth(std::function<void(FrmMain&, FrmOptions&)> actions) {
    auto& p = Start();
    toolkit.Post([&p, actions] { actions(p, *p.Options()); });
    ClickOn(p, p.Cmd(Command::Options));
  }
  static std::size_t Column(int dpi) {
    for (std::size_t i = 0; i < 4; ++i)
      if (kDpis[i] == dpi) return i;
    return 0;
  }
  // Every control and window of the table as it stands at that scale.
  static void ExpectLayout(const Form& form, int dpi) {
    const std::size_t column = Column(dpi);
    EXPECT_EQ(form.Dpi(), dpi) << form.Name();
    for (const auto& w : kWindows) {
      if (form.Name() != w.form) continue;
      const TwipSize size = form.ClientSize();
      EXPECT_EQ((PixelPoint{form.Scale().Pixels(size.width), form.Scale().Pixels(size.height)}), w.size[column])
          << form.Name() << " at " << dpi;
    }
    for (const auto& c : kLayout) {
      if (form.Name() != c.form) continue;
      const Control* control = form.FindControl(c.name, c.index);
      ASSERT_NE(control, nullptr) << c.form << "." << c.name;
      const PixelRect got = form.PixelBounds(*control);
      const PixelRect& want = c.at[column];
      EXPECT_EQ(got, want) << c.form << "." << c.name << "(" << c.index << ") at " << dpi << ": " << got.left << ","
                           << got.top << "-" << got.right << "," << got.bottom;
    }
  }
};

TEST_F(ScaleTest, EachWindowIsLaidOutAtItsMonitorsScale) {
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    toolkit.SetDpiOfForms("frmMain", dpi);
    toolkit.SetDpiOfForms("frmOptions", dpi);
    WithBoth([&](FrmMain& p, FrmOptions& o) {
      ExpectLayout(p, dpi);
      ExpectLayout(o, dpi);
      EXPECT_EQ(o.SelectedTabGap().From().x, kTabGapFrom[Column(dpi)]);
      EXPECT_EQ(o.Scale().Pixels(o.SelectedTabGap().From().x), o.Scale().Pixels(o.TabShape(0).Bounds().left) + 1);
      // A press at a control's middle pixel, as the backend turns it into twips, is its.
      const PixelRect ok = o.PixelBounds(o.Cmd(0));
      EXPECT_EQ(o.HitTest(o.Scale().Twips((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2)), &o.Cmd(0));
      o.Unload();
    });
    Forget();
  }
}

TEST_F(ScaleTest, TwoMonitorsTwoScales) {
  // The panel on a monitor at 100 %, the options window opened on one at 150 %.
  toolkit.SetDpiOfForms("frmOptions", 144);
  WithBoth([&](FrmMain& p, FrmOptions& o) {
    ExpectLayout(p, 96);
    ExpectLayout(o, 144);
    o.Unload();
  });
}

TEST_F(ScaleTest, AScaleChangeLaysTheOpenWindowsOutAgain) {
  WithBoth([&](FrmMain& p, FrmOptions& o) {
    o.SelectTab(1);
    const std::size_t measured = toolkit.measuredAtDpi_.size();
    auto& panelWindow = *Native(p);
    auto& optionsWindow = *Native(o);
    panelWindow.Invalidated().clear();
    // Windows moved to a monitor at 200 %: the system says so to each.
    panelWindow.ChangeDpi(192);
    optionsWindow.ChangeDpi(192);
    ExpectLayout(p, 192);
    ExpectLayout(o, 192);
    EXPECT_EQ(p.Dpi(), 192);
    // The labels sized to their text were measured again at the new scale...
    ASSERT_GT(toolkit.measuredAtDpi_.size(), measured);
    for (std::size_t i = measured; i < toolkit.measuredAtDpi_.size(); ++i) EXPECT_EQ(toolkit.measuredAtDpi_[i], 192);
    // ...and the selected tab's gap is one pixel inside that tab at 200 % too.
    EXPECT_EQ(o.SelectedTabGap().From().x, o.TabShape(1).Bounds().left + 8);
    EXPECT_EQ(o.SelectedTabGap().To().x, o.TabShape(1).Bounds().Right());
    // Back at 150 %, then again at the same scale: nothing more to lay out.
    optionsWindow.ChangeDpi(144);
    ExpectLayout(o, 144);
    ExpectLayout(p, 192);  // the other window stays where it is
    const std::size_t before = toolkit.measuredAtDpi_.size();
    optionsWindow.ChangeDpi(144);
    EXPECT_EQ(toolkit.measuredAtDpi_.size(), before);
    o.Unload();
  });
}

}  // namespace
}  // namespace quellix
