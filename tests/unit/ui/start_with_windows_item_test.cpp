// The tray menu's "Avvia con Windows" over the start-up value.
#include "app_fixture.hpp"

namespace quellix {
namespace {

// Each test sets the simulated start-up value, clicks the item through the tray menu and reads the
// value back; the panel must be started first.
class StartWithWindowsItem : public AppFixture {
 protected:
  std::string ThisExeQuoted() const { return "\"" + startup.exePath_ + "\""; }
  // Opens the tray menu, chooses the item, and says whether it showed checked.
  bool ClickItem() {
    // The answer is queued before the tray message, because the menu has opened and closed by the
    // time TrayMessage returns.
    const std::size_t before = toolkit.menus_.size();
    AnswerNextMenu("mn_startup");
    TrayMessage(IconMouse::RightUp);
    EXPECT_EQ(toolkit.menus_.size(), before + 1);
    // The check is the one recorded as the menu was shown, so the result is the state before the
    // click.
    for (const auto& item : toolkit.menus_.back().items)
      if (item.name == "mn_startup") return item.checked;
    ADD_FAILURE() << "no item mn_startup";
    return false;
  }
};

TEST_F(StartWithWindowsItem, TheCheckFollowsTheValueAndAClickTurnsIt) {
  const std::string otherCopy = "\"C:\\Users\\anna\\Desktop\\Quellix-2.5.11\\Quellix.exe\"";
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool checked;
    std::optional<std::string> afterClick;
  };
  // Quotes don't matter to the check, but the path does: another copy's value shows unchecked, and
  // a click replaces it instead of removing it.
  const Case cases[] = {
      {"absent", std::nullopt, false, ThisExeQuoted()},
      {"this exe, quoted", ThisExeQuoted(), true, std::nullopt},
      {"this exe, unquoted", startup.exePath_, true, std::nullopt},
      {"another copy", otherCopy, false, ThisExeQuoted()},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startup.value_ = c.value;
    EXPECT_EQ(ClickItem(), c.checked);
    EXPECT_EQ(startup.value_, c.afterClick);
    // And back: the check shows what the click made.
    EXPECT_EQ(ClickItem(), !c.checked);
    // The second click doesn't restore the starting value: "another copy" ends absent, and the
    // unquoted path comes back quoted.
    EXPECT_EQ(startup.value_, c.checked ? std::optional(ThisExeQuoted()) : std::nullopt);
  }
  EXPECT_TRUE(toolkit.messages_.empty());
}

TEST_F(StartWithWindowsItem, ARefusedKeyIsSaidAndNothingChanges) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool refuseRead;
    const char* said;
  };
  // The starting value picks the operation refused: absent makes the click write, present makes it
  // remove.
  const Case cases[] = {
      {"not readable", ThisExeQuoted(), true, "leggere l'avvio con Windows. (RegOpenKeyExW"},
      {"no write", std::nullopt, false, "scrivere l'avvio con Windows. (RegSetValueExW"},
      {"no removal", ThisExeQuoted(), false, "togliere l'avvio con Windows. (RegDeleteValueW"},
  };
  SetSetting("Interval", "250");
  Start();
  const std::string interval = Setting("Interval");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startup.value_ = c.value;
    // Without these resets the first case's read refusal would carry into the next two.
    startup.readRefusal_.reset();
    startup.writeRefusal_.reset();
    if (c.refuseRead)
      startup.readRefusal_ = PlatformError{"RegOpenKeyExW", 5};
    else
      startup.writeRefusal_ = PlatformError{"RegSetValueExW", 5};
    toolkit.messages_.clear();
    const bool checked = ClickItem();
    // An unreadable value shows unchecked, even though it names this exe.
    EXPECT_EQ(checked, c.value.has_value() && !c.refuseRead);
    ASSERT_EQ(toolkit.messages_.size(), 1u);
    EXPECT_EQ(toolkit.messages_[0], std::string("Quellix non ha potuto ") + c.said +
                                        ": Access is denied. Errore 5.) Nulla è stato cambiato.");
    EXPECT_EQ(startup.value_, c.value);
  }
  EXPECT_EQ(Setting("Interval"), interval);
  EXPECT_TRUE(panel->Loaded());
}

}  // namespace
}  // namespace quellix
