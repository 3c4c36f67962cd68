/*
 * Runs the whole program through its control panel against a simulated desktop, host, toolkit and
 * timer, and checks what the user and the system would see. Tests store settings or a list file
 * first, since Start reads them, then act through buttons, keys, the tray icon or the clock, and
 * read the results from the panel and from the requests that the simulated parts record. Tests
 * that need several runs end each with Forget and clear the records that outlive it. A second
 * fixture adds window events, so that automatic mode can act without waiting for the timer.
 */
#include <gtest/gtest.h>

#include "app/traybar.hpp"
#include "app_fixture.hpp"
#include "engine/list_file.hpp"
#include "platform/sim/sim_window_events.hpp"
#include "ui/frm_about.hpp"
#include "ui/frm_options.hpp"

namespace quellix {
namespace {

using PanelTest = AppFixture;

// Whether the program is in automatic mode; the timer and the four displays of the mode
// must agree with it.
bool Automatic(FrmMain& p) {
  const bool automatic = p.App().Mode() == ScanMode::Automatic;
  // Checks of the kind that carry on, because the ASSERT macros return without a value and so
  // cannot stand in a function that returns bool. A mismatch fails the test that called, whatever
  // the mode returned.
  EXPECT_EQ(p.App().autokill().Enabled(), automatic);
  EXPECT_EQ(p.Cmd(Command::Auto).GetFont().Bold(), automatic);
  EXPECT_EQ(p.Cmd(Command::Manual).GetFont().Bold(), !automatic);
  EXPECT_EQ(p.TrayMenu().Find("mn_auto")->checked, automatic);
  EXPECT_EQ(p.TrayMenu().Find("mn_manual")->checked, !automatic);
  return automatic;
}

// Whether the panel is always on top; the OnTop picture must agree.
bool OnTop(FrmMain& p) {
  const bool onTop = p.App().OnTop();
  EXPECT_EQ(p.OnTop().Bordered(), onTop);
  return onTop;
}

TEST_F(PanelTest, FirstStartUsesTheDefaultsAndCreatesTheListFile) {
  // Nothing is stored beforehand: no settings and no list file, so what follows are the defaults,
  // and the list file is written by this very start.
  auto& p = Start();
  EXPECT_EQ(p.App().Interval(), 500);
  EXPECT_FALSE(Automatic(p));
  EXPECT_FALSE(OnTop(p));
  EXPECT_TRUE(p.Visible());
  EXPECT_EQ(p.GetStartUpPosition(), StartUpPosition::ScreenCentre);
  EXPECT_EQ(p.GetChrome().box->Bounds(), (TwipRect{0, 0, 2100, 2250}));
  EXPECT_EQ(GetList(), kDefaultListFileBytes);
  // Exactly one request: the icon is added once, owned by the panel's window.
  ASSERT_EQ(host.icon_.requests_.size(), 1u);
  EXPECT_EQ(host.icon_.requests_[0].asked, HeadlessNotifyIcon::Asked::Add);
  EXPECT_EQ(host.icon_.requests_[0].owner, p.Handle());
  EXPECT_EQ(host.icon_.requests_[0].tip, "Quellix! -Click to kill!-");
  EXPECT_TRUE(toolkit.messages_.empty());
}

TEST_F(PanelTest, ADamagedListFileAtStartIsReportedAndLeftAsItIs) {
  const std::string damaged = " 5 \r\nsolo una voce\r\n";
  PutList(damaged);
  auto& p = Start();
  ASSERT_EQ(toolkit.messages_.size(), 1u);
  EXPECT_NE(toolkit.messages_[0].find("danneggiato: alla riga 3"), std::string::npos) << toolkit.messages_[0];
  EXPECT_TRUE(p.Visible());
  // The defaults must not be written over the damaged file, or the user's entries could no longer
  // be rescued by hand.
  EXPECT_EQ(GetList(), damaged);
}

TEST_F(PanelTest, StoredSettingsAreTakenOnlyAtTheirExactValues) {
  // Words count only in their exact spelling: "auto" and "si" leave the defaults in force. The
  // interval takes the leading number and cuts its fraction, so "2.5" gives 2 and "120 ms" gives
  // 120; zero, negative, too large or unreadable values give 500.
  struct Case {
    const char *mode, *onTop, *min, *interval;
    bool automatic, topMost, hidden;
    int intervalMs;
  } cases[] = {
      {"Auto", "SI", "SI", "250", true, true, true, 250},
      {"auto", "si", "si", "333", false, false, false, 333},
      {"AUTO", "Si", "no", "2.5", false, false, false, 2},
      {"Manual", "NO", "NO", "0", false, false, false, 500},
      {"x", "", "", "-7", false, false, false, 500},
      {"Auto", "SI", "NO", "abc", true, true, false, 500},
      {"Auto", "NO", "NO", "1e20", true, false, false, 500},
      {"Manual", "NO", "NO", "120 ms", false, false, false, 120},
  };
  for (const auto& c : cases) {
    // The settings and the request log belong to the fixture and last from case to case. Left
    // alone, a TopMost request from an earlier case would be taken for this one's.
    host.settings_.Clear();
    desktop.ClearLog();
    SetSetting("Mode", c.mode);
    SetSetting("On Top", c.onTop);
    SetSetting("Min", c.min);
    SetSetting("Interval", c.interval);
    auto& p = Start();
    SCOPED_TRACE(c.mode + std::string(" ") + c.onTop + " " + c.min + " " + c.interval);
    EXPECT_EQ(Automatic(p), c.automatic);
    EXPECT_EQ(OnTop(p), c.topMost);
    // Where the setting is not exactly "SI" no such request may end the log; where it is, the
    // request has to be the last one made during the start.
    EXPECT_EQ(!desktop.Log().empty() && desktop.Log().back().kind == SimDesktop::Request::Kind::TopMost, c.topMost);
    EXPECT_EQ(p.Visible(), !c.hidden);
    EXPECT_EQ(p.App().Interval(), c.intervalMs);
    Forget();
  }
}

TEST_F(PanelTest, ASecondInstanceEndsAtOnceAndTouchesNothing) {
  // Set before Start, which is when the program looks for a copy already running.
  host.previousInstance_ = true;
  auto& p = Start();
  EXPECT_TRUE(host.ended_);
  EXPECT_FALSE(p.Visible());
  EXPECT_TRUE(host.icon_.requests_.empty());
  EXPECT_FALSE(std::filesystem::exists(ListPath()));
  // An ordinary end saves the mode. A second copy must not, or it would overwrite the settings of
  // the one still running.
  Forget();
  EXPECT_EQ(Setting("Mode"), "<absent>");
}

TEST_F(PanelTest, EveryExitPathSavesTheStateAndRemovesTheIcon) {
  struct Case {
    const char* name;
    std::function<void(FrmMain&)> exit;
    // The value expected under "Min": "SI" only where the panel was hidden when the exit came.
    const char* min;
    bool iconAtOnce;  // gone before the settings are saved
    // Whether the host was told to end the program. The direct call of mn_exit and the end of the
    // session leave this false, yet still save and remove the icon.
    bool ended;
  };
  const Case cases[] = {
      {"close image", [](FrmMain& p) { ClickOn(p, *p.GetChrome().close); }, "NO", true, true},
      {"command 6", [](FrmMain& p) { ClickOn(p, p.Cmd(Command::Exit)); }, "NO", true, true},
      {"Alt+C", [](FrmMain& p) { p.NativeKeyUp('C', kAltKey); }, "NO", true, true},
      {"Alt+F4", [](FrmMain& p) { p.NativeCloseRequested(); }, "NO", true, true},
      {"tray Chiudi while hidden",
       [](FrmMain& p) {
         p.Cmd_Click(Command::Hide);
         p.mn_exit();
       },
       "SI", true, false},
      {"end of session", [this](FrmMain&) { host.FireEndSession(); }, "NO", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host serves every case, so its settings and records are emptied first; otherwise values
    // saved by the previous exit would satisfy the checks of this one.
    host.settings_.Clear();
    host.icon_.requests_.clear();
    host.ended_ = false;
    host.settingsAtClaimRelease_.reset();
    auto& p = Start();
    // Mode and on-top state are both moved off their defaults, so the saved "Auto" and "SI" can
    // only come from the state at the exit.
    p.Cmd_Click(Command::Auto);
    p.ToggleOnTop();
    c.exit(p);
    EXPECT_FALSE(p.Loaded());
    EXPECT_EQ(Setting("Mode"), "Auto");
    EXPECT_EQ(Setting("On Top"), "SI");
    EXPECT_EQ(Setting("Min"), c.min);
    // Leaving does not store the default interval as if the user had chosen it.
    EXPECT_EQ(Setting("Interval"), "<absent>");
    ASSERT_EQ(host.icon_.requests_.size(), 2u);  // added, and removed once
    EXPECT_EQ(host.icon_.requests_.back().asked, HeadlessNotifyIcon::Asked::Remove);
    // The removal names the same owner window as the addition, although the panel is no longer
    // loaded by now.
    EXPECT_EQ(host.icon_.requests_.back().owner, host.icon_.requests_.front().owner);
    // The end of the session is the one path where the icon is still shown when the claim on being
    // the single copy is released; it is removed after that.
    EXPECT_EQ(host.iconShownAtClaimRelease_, !c.iconAtOnce);
    EXPECT_EQ(host.ended_, c.ended);
    // A copy started while this one's windows go runs, and it finds the settings saved.
    ASSERT_TRUE(host.settingsAtClaimRelease_.has_value());
    // Looks at the settings as they were when the claim was released, not as they are now, which
    // proves the order: save first, release second.
    const std::string* savedMode = host.settingsAtClaimRelease_->Find("Settings", "Mode");
    // Find gives a pointer, so its null is ruled out before the text is compared.
    EXPECT_TRUE(savedMode && *savedMode == "Auto");
    Forget();
  }
}

TEST_F(PanelTest, TheModeSwitchRunsNoPassAndTheTimerTicksPasses) {
  auto& p = Start();
  // This window ignores the request to close and stays open, so it is still there to be met if
  // passes went on after the switch to manual.
  desktop.AddWindow(SimWindow("hai vinto un premio!").Ignores());
  p.Cmd_Click(Command::Auto);
  EXPECT_TRUE(Automatic(p));
  EXPECT_EQ(p.App().Count(), 0);
  // One millisecond short of the default 500 nothing has run; the next one completes the interval
  // and brings the first pass. Switching the mode runs none by itself.
  Timers().AdvanceClock(499);
  EXPECT_EQ(p.App().Count(), 0);
  Timers().AdvanceClock(1);
  EXPECT_EQ(p.App().Count(), 1);
  EXPECT_EQ(p.status().Caption(), "Chiuse 1 finestre moleste.");
  p.Cmd_Click(Command::Auto);  // the mode already in force changes nothing
  EXPECT_TRUE(Automatic(p));
  p.mn_manual();
  EXPECT_FALSE(Automatic(p));
  // Ten intervals' worth of time; with the timer off the count stays at 1.
  Timers().AdvanceClock(5000);
  EXPECT_EQ(p.App().Count(), 1);
}

// What a tick of automatic mode does while no window matches: the walk and the decisions,
// and nothing else. The first pass shows the count; the passes after it change nothing
// that shows, so the panel is not repainted, and no file or setting is asked about.
TEST_F(PanelTest, AWaitingPassRepaintsNothingAndTouchesNoFileNorSetting) {
  SetSetting("Mode", "Auto");
  for (int i = 1; i <= 50; ++i) desktop.AddWindow(SimWindow("Finestra di prova " + std::to_string(i)));
  auto& p = Start();
  Timers().AdvanceClock(500);
  EXPECT_EQ(p.status().Caption(), "Chiuse 0 finestre moleste.");
  HeadlessForm& panelWindow = *Native(p);
  // The records are cleared and the counters read only after the first pass, whose change of the
  // status line repaints the panel legitimately.
  panelWindow.Invalidated().clear();
  panelWindow.ChangedControls().clear();
  desktop.ClearLog();
  const std::size_t fileCalls = files.Calls();
  const std::size_t settingUses = host.settings_.Uses();

  Timers().AdvanceClock(5000);  // ten passes
  EXPECT_EQ(p.App().Count(), 0);
  EXPECT_TRUE(panelWindow.Invalidated().empty());
  EXPECT_TRUE(panelWindow.ChangedControls().empty());
  EXPECT_TRUE(desktop.Log().empty());
  EXPECT_EQ(files.Calls(), fileCalls);
  EXPECT_EQ(host.settings_.Uses(), settingUses);

  // A window that matches is still found, and the count shows.
  desktop.AddWindow(SimWindow("Hai vinto un premio!").Ignores());
  // Guards against a test that passes because nothing runs: the same clock step does repaint once
  // a window matches.
  Timers().AdvanceClock(500);
  EXPECT_EQ(p.status().Caption(), "Chiuse 1 finestre moleste.");
  EXPECT_FALSE(panelWindow.Invalidated().empty());
}

TEST_F(PanelTest, ShortcutsActOnlyWithExactlyAlt) {
  struct Case {
    // The shift state has to equal Alt and nothing more; a test for the Alt bit alone would let
    // AltGr and Alt+Shift through. The flags after it tell which single effect the key has, and
    // 'X' has none.
    int key, shift;
    bool pass, automatic, hidden, topMost;
  } cases[] = {
      {'U', kAltKey, true, false, false, false},
      {'U', kAltKey | kShiftKey, false, false, false, false},
      {'U', kAltKey | kCtrlKey, false, false, false, false},  // AltGr is Ctrl+Alt
      {'U', 0, false, false, false, false},
      {'A', kAltKey, false, true, false, false},
      {'N', kAltKey, false, false, true, false},
      {'T', kAltKey, false, false, false, true},
      {'X', kAltKey, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + " shift " + std::to_string(c.shift));
    // A fresh run for each key, because a hidden panel or a changed mode would carry over into the
    // next case's flags.
    auto& p = Start();
    p.NativeKeyUp(c.key, c.shift);
    // The line reads "Pronto." until a pass has run, so any other text means that one did, even if
    // it closed nothing.
    EXPECT_EQ(p.status().Caption() != "Pronto.", c.pass);
    EXPECT_EQ(Automatic(p), c.automatic);
    EXPECT_EQ(!p.Visible(), c.hidden);
    EXPECT_EQ(OnTop(p), c.topMost);
    Forget();
  }
  auto& p = Start();
  p.NativeKeyUp('T', kAltKey);
  // The second press takes the first back, and the desktop is told so with a NotTopMost request.
  p.NativeKeyUp('T', kAltKey);
  EXPECT_FALSE(OnTop(p));
  EXPECT_EQ(desktop.Log().back().kind, SimDesktop::Request::Kind::NotTopMost);
  // Queued before the key, since the key's handler returns only when the opened window has closed.
  // The action closes it, and the pointer to it is null afterwards.
  toolkit.Post([&] { EXPECT_TRUE(p.Options()->Loaded()); p.Options()->Unload(); });
  p.NativeKeyUp('O', kAltKey);
  EXPECT_EQ(p.Options(), nullptr);
  toolkit.Post([&] { EXPECT_TRUE(p.About()->Loaded()); p.About()->Unload(); });
  p.NativeKeyUp('B', kAltKey);
  EXPECT_EQ(p.About(), nullptr);
  p.NativeKeyUp('A', kAltKey);
  p.NativeKeyUp('M', kAltKey);
  EXPECT_FALSE(Automatic(p));
}

TEST_F(PanelTest, TheDispatcherIgnoresOtherIndexes) {
  auto& p = Start();
  // The buttons run from 0 to 6, so 7 is the first index past the end and -1 the first below it.
  // Each has to fall through without a pass, a hide or a change of mode.
  for (int index : {7, -1, 100}) p.Cmd_Click(index);
  EXPECT_EQ(p.status().Caption(), "Pronto.");
  EXPECT_TRUE(p.Visible());
  EXPECT_FALSE(Automatic(p));
}

TEST_F(PanelTest, TheHoverRuleLightsOneButtonOfTheGroupAndKeepsIt) {
  auto& p = Start();
  // Button 3 is lit first, so that lighting button 0 has something to put out.
  MoveOver(p, p.Cmd(3));
  MoveOver(p, p.Cmd(0));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(IsLit(p.Cmd(i)), i == 0) << i;
  p.NativeMouseMove(0, 0, {30, 2100}, {2, 140});  // onto the body
  // Hiding and showing the panel does not reset the lit button either.
  p.Hide();
  p.mn_show();
  EXPECT_TRUE(IsLit(p.Cmd(0)));
  EXPECT_TRUE(p.Cmd(0).Bordered());
  EXPECT_EQ(p.Cmd(0).BackColour(), Rgb(255, 192, 128));
}

TEST_F(PanelTest, TheIconsMessagesAreDecodedAfterPendingEventsRun) {
  auto& p = Start();
  desktop.AddWindow(SimWindow("hai vinto un premio!").Ignores());
  std::vector<std::string> order;
  // None of these four may start a pass. The matching window opened above makes one visible in the
  // count.
  for (IconMouse message : {IconMouse::Move, IconMouse::LeftDown, IconMouse::RightDown, IconMouse::RightDoubleClick}) {
    TrayMessage(message);
    EXPECT_EQ(p.App().Count(), 0) << static_cast<int>(message);
  }
  toolkit.Post([&] { order.push_back("pending"); });
  // The posted event notes itself while TrayMessage runs, and the count is noted after it returns.
  // Were pending events not run first, the list would hold "1" alone.
  TrayMessage(IconMouse::LeftUp);  // left button up: a pass, after the pending event
  order.push_back(std::to_string(p.App().Count()));
  EXPECT_EQ(order, (std::vector<std::string>{"pending", "1"}));
  p.Hide();
  TrayMessage(IconMouse::LeftDoubleClick);  // double click: the panel shows
  EXPECT_TRUE(p.Visible());
  EXPECT_EQ(toolkit.Focused(), Native(p));
  // A move over the panel is no message of the icon, whatever its point: nothing happens.
  const int calls = toolkit.doEventsCalls_;
  p.NativeMouseMove(0, 0, {30, 1500}, {2, 100});
  // The pixel point is converted by the panel's own scale, so both arguments name one spot. The
  // unchanged count of DoEvents calls shows that the move was not even decoded as an icon message.
  p.NativeMouseMove(kLeftButton, 0, p.Scale().Twips(0x202, 0), {0x202, 0});
  EXPECT_EQ(toolkit.doEventsCalls_, calls);
  EXPECT_EQ(p.App().Count(), 1);
}

TEST_F(PanelTest, TheIconsMessagesActAtEveryScale) {
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    // A separate program with its own host and toolkit at this scale, hence app.host and
    // app.toolkit below and not the fixture's.
    ScaledApp app(*this, dpi);
    FrmMain& p = *app.panel;
    // Hidden first, so that the panel being visible at the end is the work of the double click.
    p.Hide();
    for (IconMouse mouse : {IconMouse::Move, IconMouse::LeftDown, IconMouse::LeftUp, IconMouse::LeftDoubleClick,
                            IconMouse::RightDown, IconMouse::RightUp, IconMouse::RightDoubleClick})
      app.host.icon_.Mouse(mouse);
    EXPECT_EQ(p.status().Caption(), "Chiuse 0 finestre moleste.");  // left button up
    EXPECT_TRUE(p.Visible());                                          // double click
    EXPECT_EQ(app.toolkit.menus_.size(), 1u);                          // right button up
    // Seven messages were sent, and pending events run before each one, including those that then
    // do nothing.
    EXPECT_EQ(app.toolkit.doEventsCalls_, 7);                          // before each
  }
}

TEST_F(PanelTest, TheTrayMenuHoldsEveryCommand) {
  auto& p = Start();
  // Automatic mode puts the check mark on entry 6, "Automatico", and takes it off entry 7,
  // "Manuale".
  p.Cmd_Click(Command::Auto);
  // The answer is queued before the right click, because the menu is shown and answered within
  // that call.
  AnswerNextMenu("mn_kill");
  TrayMessage(IconMouse::RightUp);
  ASSERT_EQ(toolkit.menus_.size(), 1u);
  const auto& items = toolkit.menus_[0].items;
  const std::vector<std::string> captions{"Trova e uccidi", "-", "Pannello di controllo", "Opzioni", "Registro", "-",
                                          "Automatico", "Manuale", "Avvia con Windows", "-", "Chiudi", "-", "About"};
  // Stops the test if the sizes differ, since the loop below indexes both lists with one counter.
  ASSERT_EQ(items.size(), captions.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].caption, captions[i]);
    // The default entry is the first, the same action that a left click on the icon runs.
    EXPECT_EQ(items[i].isDefault, i == 0);
    EXPECT_EQ(items[i].checked, i == 6);
  }
  EXPECT_EQ(toolkit.menus_[0].owner, p.Handle());
  EXPECT_EQ(p.App().Count(), 0);  // item 0 ran a pass, which found nothing
  EXPECT_EQ(p.status().Caption(), "Chiuse 0 finestre moleste.");
  toolkit.AnswerNextMenu(-1);
  TrayMessage(IconMouse::RightUp);  // dismissed: nothing
  AnswerNextMenu("mn_manual");
  TrayMessage(IconMouse::RightUp);
  EXPECT_FALSE(Automatic(p));
}

TEST_F(PanelTest, TheIconComesBackWithEveryNewTaskbarAndAMissingOneKeepsThePanelShown) {
  // The shell refuses the icon. Although "Min" asks for a hidden start, the panel has to stay
  // visible, as without an icon the user would have no way to bring it back.
  host.icon_.refusal_ = PlatformError{"Shell_NotifyIconA", 1460};
  SetSetting("Min", "SI");
  auto& p = Start();
  EXPECT_TRUE(p.Visible());
  host.icon_.refusal_.reset();
  host.FireTaskbarCreated();
  // The refused request was recorded as well, so the new taskbar's request is the second, with the
  // same owner and tip as the first.
  ASSERT_EQ(host.icon_.requests_.size(), 2u);
  EXPECT_EQ(host.icon_.requests_[1].asked, HeadlessNotifyIcon::Asked::Add);
  EXPECT_EQ(host.icon_.requests_[1].owner, host.icon_.requests_[0].owner);
  EXPECT_EQ(host.icon_.requests_[1].tip, host.icon_.requests_[0].tip);
  EXPECT_TRUE(host.icon_.Shown());
}

TEST_F(PanelTest, AMinimiseHidesThePanelInItsNormalState) {
  auto& p = Start();
  p.NativeResized(WindowState::Minimised);
  EXPECT_FALSE(p.Visible());
  // Hiding replaces minimising. If the state stayed minimised, showing the panel from the tray
  // would bring it back as a minimised window.
  EXPECT_EQ(p.GetWindowState(), WindowState::Normal);
  p.mn_show();
  EXPECT_TRUE(p.Visible());
}

TEST_F(PanelTest, WhileAWindowIsOpenTheIconFocusesItAndChiudiEndsAfterItsLoop) {
  auto& p = Start();
  // Runs inside the options window's loop, with the panel's click handler still waiting further up
  // the call stack. Everything the tray can do meanwhile is tried from here.
  toolkit.Post([&] {
    p.mn_show();
    // Asked to show the panel, the icon gives the focus to the window that is open over it.
    EXPECT_EQ(toolkit.Focused(), Native(*p.Options()));
    p.mn_about();  // one window at a time
    EXPECT_EQ(p.About(), nullptr);
    TrayMessage(IconMouse::LeftUp);  // a left click still runs a pass
    EXPECT_EQ(p.status().Caption(), "Chiuse 0 finestre moleste.");
    AnswerNextMenu("mn_exit");
    TrayMessage(IconMouse::RightUp);
    EXPECT_FALSE(p.Loaded());
    EXPECT_NE(p.Native(), nullptr);  // its window waits for the click handler to return
  });
  // Returns once the options window's loop has ended, which the exit chosen from the tray brings
  // about; only then may the panel's window go.
  ClickOn(p, p.Cmd(Command::Options));
  EXPECT_FALSE(p.Loaded());
  EXPECT_EQ(p.Options(), nullptr);
  // The state was saved on this path too, with the mode still at its default.
  EXPECT_EQ(Setting("Mode"), "Manual");
}

TEST_F(PanelTest, TheButtonsOpenTheManualByItsFullPath) {
  auto& p = Start();
  ClickOn(p, *p.GetChrome().help);
  ASSERT_EQ(desktop.Log().back().kind, SimDesktop::Request::Kind::ShellOpen);
  // The full path keeps the manual reachable whatever the current folder is; the program's folder
  // is passed along as the folder to open it in.
  EXPECT_EQ(desktop.Log().back().target, (folder / "ReadMe.txt").string());
  EXPECT_EQ(desktop.Log().back().folder, folder.string());
  EXPECT_EQ(desktop.Log().back().show, ShowMode::Normal);
  ClickOn(p, *p.GetChrome().minimise);
  EXPECT_FALSE(p.Visible());
}

TEST_F(PanelTest, TheTitleDragLightsTheStripOnlyWhileTheMoveRuns) {
  auto& p = Start();
  std::vector<Colour> stripDuringMoves;
  // The hook runs while the simulated move is in progress, the only moment when the strip's lit
  // colour can be seen. It holds references to this test's locals.
  desktop.duringSystemMove = [&] { stripDuringMoves.push_back(p.GetChrome().title->FillColour()); };
  for (int button : {kLeftButton, kRightButton, kMiddleButton}) {
    p.NativeMouseDown(button, 0, {500, 100}, {});
    EXPECT_EQ(desktop.Log().back().kind, SimDesktop::Request::Kind::SystemMove);
    EXPECT_EQ(p.GetChrome().title->FillColour(), Rgb(255, 255, 128));  // unlit once the move is over
    p.NativeMouseMove(0, 0, {500, 100}, {});
  }
  // One entry for each of the three buttons: every one of them starts a move, and each move finds
  // the strip lit.
  EXPECT_EQ(stripDuringMoves, std::vector<Colour>(3, Rgb(255, 192, 128)));
  // The desktop belongs to the fixture and outlives these locals, so the hook is taken off before
  // they go; it also keeps the next move out of the record.
  desktop.duringSystemMove = nullptr;
  // The move loop takes the release: the icon's callback, whose icon id reads as a held
  // left button, still reaches the panel at once.
  p.NativeMouseDown(kLeftButton, 0, {500, 100}, {});
  TrayMessage(IconMouse::LeftUp);
  EXPECT_EQ(p.status().Caption(), "Chiuse 0 finestre moleste.");
  // A press on an image inside the strip never starts a move.
  desktop.ClearLog();
  // At x = 1950 the point lies within the 2100 twips of the panel's width but on an image, so the
  // press belongs to the image.
  p.NativeMouseDown(kLeftButton, 0, {1950, 100}, {});
  EXPECT_TRUE(desktop.Log().empty());
}

// The whole program: the panel's mode switch and exit, over a desktop whose events are
// told as the platform tells them.
class PanelEventsTest : public AppFixture {
 protected:
  // The body runs after events has been built, and before any Start, so the program finds the
  // event source in its services from the beginning.
  PanelEventsTest() { services.windowEvents = &events; }
  // C++ destroys this class's members before the base fixture, which holds the panel. Without
  // Forget here, a panel still listening would outlive the events it points to.
  ~PanelEventsTest() override { Forget(); }  // before the events go
  SimWindowEvents events{desktop};
};

TEST_F(PanelEventsTest, AutomaticModeClosesAtOnceAndManualModeDoesNot) {
  // A minute between ticks, and the clock is never advanced here, so a close request can only come
  // from a window event.
  SetSetting("Interval", "60000");
  auto& p = Start();
  EXPECT_FALSE(events.Listening());
  const auto manual = desktop.AddWindow(SimWindow("Hai vinto un premio!").Ignores());
  EXPECT_EQ(desktop.CloseRequestsTo(manual), 0u);

  p.Cmd_Click(Command::Auto);
  EXPECT_TRUE(events.Listening());
  // Listening covers windows that appear from now on; the switch itself does not go through those
  // already open.
  EXPECT_EQ(desktop.CloseRequestsTo(manual), 0u);  // already there: the timer's
  const auto popup = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  // The request is made within AddWindow, with no clock step in between, and the count and status
  // line follow at once.
  EXPECT_EQ(desktop.CloseRequestsTo(popup), 1u);
  EXPECT_EQ(p.App().Count(), 1);
  EXPECT_EQ(p.status().Caption(), "Chiuse 1 finestre moleste.");

  p.Cmd_Click(Command::Manual);
  EXPECT_FALSE(events.Listening());
  const auto later = desktop.AddWindow(SimWindow("Hai vinto un premio!"));
  EXPECT_EQ(desktop.CloseRequestsTo(later), 0u);

  p.mn_auto();
  EXPECT_TRUE(events.Listening());
  p.mn_exit();
  // Leaving while automatic mode is on has to end the listening as well, or events would go on
  // arriving for a panel that is closed.
  EXPECT_FALSE(events.Listening());
}

}  // namespace
}  // namespace quellix
