/*
 * Runs TTrayComp against a fake notification icon and follows what it does to the window, the icon
 * and its events. Clicks enter through FakeTray::Click, the component turns them into button
 * events, restores or a popup menu, and EventLog keeps the order in which its handlers were
 * called. TrayFixture wires the three together, with the component in its default state. The last
 * test uses the real icon instead and is skipped where the desktop has a tray.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "components/widgets/TrayComp.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::Messages;
using testsupport::WaitUntil;

// Stands in for the notification area, which the offscreen desktop does not have.
class FakeTray : public TTrayIcon {
 public:
  // Set to false by a test to play a desktop without a notification area.
  bool available = true;
  bool shown = false;
  QString toolTip;
  std::vector<qint64> icons;  // cache keys of the icons set, in order

  bool Available() const override { return available; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  // Copies of a QIcon share one cache key, so a recorded key can be compared with that of the
  // test's own icon.
  void SetIcon(const QIcon& icon) override { icons.push_back(icon.cacheKey()); }
  void SetToolTip(const QString& text) override { toolTip = text; }
  // Passes the reason to the inherited Activated, so a simulated click reaches the component as an
  // activation of its icon.
  void Click(QSystemTrayIcon::ActivationReason reason) { Activated(reason); }
};

// Records the component's events in order.
struct EventLog {
  std::vector<std::string> events;
  void LDown(void*) { events.push_back("LDown"); }
  void LUp(void*) { events.push_back("LUp"); }
  void LDbl(void*) { events.push_back("LDbl"); }
  void RDown(void*) { events.push_back("RDown"); }
  void RUp(void*) { events.push_back("RUp"); }
  void RDbl(void*) { events.push_back("RDbl"); }
  void Minimized(void*) { events.push_back("Minimize"); }
  void Restored(void*) { events.push_back("Restore"); }

  // The handlers keep the address of this log, so it must stay where it is while the component can
  // still fire events.
  void Attach(TTrayComp& tray) {
    tray.OnLButtonDown = TNotifyEvent::Of<&EventLog::LDown>(this);
    tray.OnLButtonUp = TNotifyEvent::Of<&EventLog::LUp>(this);
    tray.OnLButtonDblClick = TNotifyEvent::Of<&EventLog::LDbl>(this);
    tray.OnRButtonDown = TNotifyEvent::Of<&EventLog::RDown>(this);
    tray.OnRButtonUp = TNotifyEvent::Of<&EventLog::RUp>(this);
    tray.OnRButtonDblClick = TNotifyEvent::Of<&EventLog::RDbl>(this);
    tray.OnMinimize = TNotifyEvent::Of<&EventLog::Minimized>(this);
    tray.OnRestore = TNotifyEvent::Of<&EventLog::Restored>(this);
  }
};

// Member order matters. The window and the fake must exist before the component that receives
// them, and the window must outlive it. The component takes ownership of the fake through the
// unique_ptr, so `fake` is just a view of it and must not be deleted here.
struct TrayFixture {
  QWidget window;
  FakeTray* fake = new FakeTray;
  TTrayComp tray{&window, std::unique_ptr<TTrayIcon>(fake)};
  EventLog log;
  TrayFixture() { log.Attach(tray); }
};

QIcon ColourIcon(Qt::GlobalColor colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

TEST(TrayComp, StartsAsTheComponentWasConstructed) {
  TrayFixture f;
  EXPECT_FALSE(f.tray.Visible());
  // Hide() without an argument reads the setting that minimising also hides the window; it does
  // not hide anything.
  EXPECT_TRUE(f.tray.Hide());
  EXPECT_EQ(f.tray.RestoreOn(), arLeftDblClick);
  EXPECT_EQ(f.tray.PopupMenuOn(), arNone);
  EXPECT_EQ(f.tray.GetInterval(), 1000);
  EXPECT_FALSE(f.tray.GetAnimate());
  EXPECT_FALSE(f.fake->shown);
}

struct ActivationCase {
  const char* name;
  QSystemTrayIcon::ActivationReason reason;
  std::vector<std::string> events;
};

class TrayActivation : public testing::TestWithParam<ActivationCase> {};

TEST_P(TrayActivation, EachClickFiresItsButtonEvents) {
  TrayFixture f;
  // By default a left double click restores the window, which would put an extra "Restore" in the
  // log.
  f.tray.SetRestoreOn(arNone);
  f.fake->Click(GetParam().reason);
  EXPECT_EQ(f.log.events, GetParam().events);
}

// Qt reports a single click as one activation, without separate press and release, so the
// component fires both the down and the up event from it. A double click gives its own event
// alone.
INSTANTIATE_TEST_SUITE_P(
    Reasons, TrayActivation,
    testing::Values(
        ActivationCase{"LeftClickIsDownThenUp", QSystemTrayIcon::Trigger, {"LDown", "LUp"}},
        ActivationCase{"LeftDoubleClick", QSystemTrayIcon::DoubleClick, {"LDbl"}},
        ActivationCase{"RightClickIsDownThenUp", QSystemTrayIcon::Context, {"RDown", "RUp"}},
        ActivationCase{"MiddleClickFiresNothing", QSystemTrayIcon::MiddleClick, {}}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return std::string(info.param.name); });

struct RestoreCase {
  TTrayCompButtonClick restoreOn;
  QSystemTrayIcon::ActivationReason reason;
  bool restores;
};

class TrayRestoreOn : public testing::TestWithParam<RestoreCase> {};

TEST_P(TrayRestoreOn, RestoresOnTheChosenAction) {
  TrayFixture f;
  f.tray.SetRestoreOn(GetParam().restoreOn);
  f.fake->Click(GetParam().reason);
  const auto& e = f.log.events;
  // The button events are logged as well, so the test counts "Restore" entries instead of
  // comparing the whole list.
  EXPECT_EQ(std::count(e.begin(), e.end(), "Restore"), GetParam().restores ? 1 : 0);
}

// One Trigger stands for both press and release, so arLeftClick and arLeftClickUp both restore on
// it, and the same holds for Context with the right button. A single right click does not satisfy
// arRightDblClick.
INSTANTIATE_TEST_SUITE_P(
    Actions, TrayRestoreOn,
    testing::Values(RestoreCase{arLeftDblClick, QSystemTrayIcon::DoubleClick, true},
                    RestoreCase{arLeftDblClick, QSystemTrayIcon::Trigger, false},
                    RestoreCase{arLeftClick, QSystemTrayIcon::Trigger, true},
                    RestoreCase{arLeftClickUp, QSystemTrayIcon::Trigger, true},
                    RestoreCase{arRightClick, QSystemTrayIcon::Context, true},
                    RestoreCase{arRightClickUp, QSystemTrayIcon::Context, true},
                    RestoreCase{arRightClickUp, QSystemTrayIcon::Trigger, false},
                    RestoreCase{arRightDblClick, QSystemTrayIcon::Context, false},
                    RestoreCase{arNone, QSystemTrayIcon::DoubleClick, false}));

TEST(TrayComp, RestoreComesBeforeTheButtonEvent) {
  TrayFixture f;
  f.fake->Click(QSystemTrayIcon::DoubleClick);
  // A handler for the double click therefore runs when the window has already been restored.
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"Restore", "LDbl"}));
}

TEST(TrayComp, RightClickUpPopsTheMenuUp) {
  TrayFixture f;
  QMenu menu;
  menu.addAction("Exit");
  f.tray.SetPopupMenu(&menu);
  f.tray.SetPopupMenuOn(arRightClickUp);
  f.fake->Click(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(menu.isVisible());
  f.fake->Click(QSystemTrayIcon::Context);
  // Click has returned while the menu is still open, so popping it up does not wait for a choice.
  // The left click before it opened nothing, as the menu is tied to the right button.
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"LDown", "LUp", "RDown", "RUp"}));
  menu.close();
}

TEST(TrayComp, AnimationStepsThroughTheImagesAndWraps) {
  TrayFixture f;
  const std::vector<QIcon> icons = {ColourIcon(Qt::red), ColourIcon(Qt::green),
                                    ColourIcon(Qt::blue)};
  f.tray.SetIcons(icons);
  f.tray.SetIconIndex(0);
  f.tray.SetInterval(5);
  // Setting up the images and the index may already have set an icon; clearing leaves the
  // animation steps alone in the list.
  f.fake->icons.clear();
  f.tray.SetAnimate(true);
  EXPECT_TRUE(f.tray.GetAnimate());
  ASSERT_TRUE(WaitUntil([&] { return f.fake->icons.size() >= 5; }));
  f.tray.SetAnimate(false);
  EXPECT_FALSE(f.tray.GetAnimate());
  // The index starts at 0 and each step advances before it shows, so the first image seen is
  // number 1. After number 2 it wraps to 0, giving 1, 2, 0, 1, 2.
  const std::vector<qint64> expected = {icons[1].cacheKey(), icons[2].cacheKey(),
                                        icons[0].cacheKey(), icons[1].cacheKey(),
                                        icons[2].cacheKey()};
  // The timer may have fired again before it was stopped, so just the first five entries are
  // compared.
  EXPECT_EQ(std::vector<qint64>(f.fake->icons.begin(), f.fake->icons.begin() + 5), expected);
}

TEST(TrayComp, AnimationNeedsImages) {
  TrayFixture f;
  f.tray.SetAnimate(true);
  // With no images set, the request is dropped and the setting reads back as off.
  EXPECT_FALSE(f.tray.GetAnimate());
}

TEST(TrayComp, HintIsTakenOnlyWhenShorterThan64Characters) {
  TrayFixture f;
  f.tray.SetHint("NetR88V");
  EXPECT_EQ(f.fake->toolTip, "NetR88V");
  // 64 characters is the first length refused. The old hint then stays in both the component and
  // the tooltip, and is not cut short or cleared; 63 characters are still accepted below.
  f.tray.SetHint(QString(64, QChar('x')));
  EXPECT_EQ(f.tray.Hint(), "NetR88V");
  EXPECT_EQ(f.fake->toolTip, "NetR88V");
  f.tray.SetHint(QString(63, QChar('y')));
  EXPECT_EQ(f.fake->toolTip, QString(63, QChar('y')));
}

TEST(TrayComp, EmptyHintRemovesTheTooltipAndClicksStillWork) {
  TrayFixture f;
  f.tray.SetVisible(true);
  f.tray.SetHint("NetR88V");
  f.tray.SetHint("");
  EXPECT_EQ(f.fake->toolTip, "");
  // An empty hint is a valid value that clears the tooltip and leaves the icon in place.
  EXPECT_TRUE(f.fake->shown);
  f.fake->Click(QSystemTrayIcon::Trigger);
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"LDown", "LUp"}));
}

TEST(TrayComp, MinimisedWindowLeavesTheTaskBarAndComesBackOnRestore) {
  TrayFixture f;
  f.window.show();
  f.tray.SetVisible(true);
  EXPECT_TRUE(f.fake->shown);
  // The test changes the window directly and does not call the component, which has to notice the
  // minimising by itself and hide the window.
  f.window.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(f.window.isVisible());
  f.fake->Click(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(f.window.isVisible());
  // Restoring has to clear the minimised state as well as show the window again.
  EXPECT_FALSE(f.window.windowState() & Qt::WindowMinimized);
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"Minimize", "Restore", "LDbl"}));
}

TEST(TrayComp, HiddenIconOrHideOffKeepsTheWindow) {
  TrayFixture f;
  f.window.show();
  f.window.setWindowState(Qt::WindowMinimized);  // icon not shown
  EXPECT_TRUE(f.window.isVisible());
  // Brings the window back to normal, so that the second half starts from a window that is not
  // minimised.
  f.tray.Restore();
  f.tray.SetVisible(true);
  f.tray.SetHide(false);
  f.tray.Minimize();
  EXPECT_TRUE(f.window.isVisible());
  // With Hide off the window is minimised in the usual way; Qt still counts a minimised window as
  // visible, so both conditions hold.
  EXPECT_TRUE(f.window.windowState() & Qt::WindowMinimized);
  f.tray.SetVisible(false);
  EXPECT_FALSE(f.fake->shown);
  EXPECT_FALSE(f.tray.Hide());
}

TEST(TrayComp, WithoutANotificationAreaSaysSoAndNeverHidesTheWindow) {
  TrayFixture f;
  f.fake->available = false;
  f.window.show();
  // Has to come before SetVisible, which is the call that raises the message.
  Messages::Expect();
  f.tray.SetVisible(true);
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Cannot Create System Shell Notification Icon");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Application Error");
  // The refused request is not remembered: Visible() stays false, so minimising later is treated
  // as it is with no icon, and the window cannot vanish with nothing left to click.
  EXPECT_FALSE(f.tray.Visible());
  EXPECT_FALSE(f.fake->shown);
  f.window.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(f.window.isVisible());
}

TEST(TrayComp, TheRealIconOnADesktopWithoutTrayBehavesTheSame) {
  QWidget window;
  TTrayComp tray(&window);
  // With a tray present, SetVisible would succeed and raise no message, so the expectations below
  // would not apply.
  if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a tray";
  Messages::Expect();
  tray.SetVisible(true);
  EXPECT_EQ(Messages::Shown().size(), 1u);
  EXPECT_FALSE(tray.Visible());
}

}  // namespace
