/*
 * Exercises the tray icon logic against a headless icon that records the requests it gets: first
 * which mouse event leads to which action, then how adding, adding again and removing depend on
 * each other. The second test is one sequence, where the result of a call rests on those before
 * it.
 */
#include "app/traybar.hpp"

#include <gtest/gtest.h>

#include "platform/sim/headless_host.hpp"

namespace quellix {
namespace {

TEST(Traybar, AClickADoubleClickAndARightClickAskForAPassThePanelAndTheMenu) {
  struct Case {
    IconMouse mouse;
    TrayAction action;
  } cases[] = {
      {IconMouse::LeftUp, TrayAction::Pass},
      {IconMouse::LeftDoubleClick, TrayAction::ShowPanel},
      {IconMouse::RightUp, TrayAction::PopUpMenu},
      {IconMouse::Move, TrayAction::None},
      {IconMouse::LeftDown, TrayAction::None},
      {IconMouse::RightDown, TrayAction::None},
      {IconMouse::RightDoubleClick, TrayAction::None},
      {IconMouse::MiddleUp, TrayAction::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ActionOf(c.mouse), c.action) << static_cast<int>(c.mouse);
}

TEST(Traybar, AsksAgainAsTheFirstTimeAndRemovesOnlyWhatItAskedFor) {
  HeadlessNotifyIcon icon;
  Traybar tray(icon);
  using Asked = HeadlessNotifyIcon::Asked;
  EXPECT_FALSE(tray.TrayReAdd());  // nothing asked for yet: nothing asked again
  tray.TrayDelete();
  EXPECT_TRUE(icon.requests_.empty());

  icon.refusal_ = PlatformError{"Shell_NotifyIconA", 1460};
  // The refusal reaches the caller, yet owner and tip are kept, so TrayReAdd below can ask again
  // with both.
  EXPECT_EQ(tray.TrayAdd("Quellix! -Click to kill!-", WindowHandle{0x1234}), icon.refusal_);
  icon.refusal_.reset();
  EXPECT_FALSE(tray.TrayReAdd());
  tray.TrayDelete();
  tray.TrayDelete();  // gone already
  // The refused add, the repeated one and one removal; the second TrayDelete sends nothing.
  ASSERT_EQ(icon.requests_.size(), 3u);
  for (const auto& r : icon.requests_) {
    EXPECT_EQ(r.owner, WindowHandle{0x1234});
    if (r.asked == Asked::Add) {
      EXPECT_EQ(r.tip, "Quellix! -Click to kill!-");
    }
  }
  EXPECT_EQ(icon.requests_[0].asked, Asked::Add);
  EXPECT_EQ(icon.requests_[1].asked, Asked::Add);
  EXPECT_EQ(icon.requests_[2].asked, Asked::Remove);
  EXPECT_FALSE(icon.Shown());
}

}  // namespace
}  // namespace quellix
