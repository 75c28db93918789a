// The main window over real register folders: the tree, its filters and the selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <future>

#include "app/FR88VMain.h"
#include "app/dialogs/FGrups.h"
#include "devcom/VqLabel.h"
#include "app/register/Globals.h"
#include "platform/DeviceThread.h"
#include "platform/HelpService.h"
#include "tests/app/PseudoTerminal.h"
#include "tests/app/RegisterFixture.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using apptest::SettingsText;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {


// Drives the real main window over register folders written to a temporary directory and checks
// its tree, filters, selection, port lists and help key. The fixture prepares two devices in the
// network folder and an empty adapter folder; a test adds further devices or a group file, then
// calls Start, which writes the settings and shows the window. Files that start-up must see
// therefore have to exist before Start. After that the tests click, type or call handlers and read
// the window's public fields. The help tests reuse the same setup with a recording opener.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    net = MakeFolder(folder.File("net"));
    loger = MakeFolder(folder.File("log"));
    MakeDevice(net, "100&1",
               "[DeviceInfo]\nSerialDevice=100\nShowAs=Alpha 100\nAllModulesCounter=2\n[Notes]\n0=boiler room\n"
               "1=second floor\n",
               {{"#0", "[Module]\nModuleType=4\n"}, {"#1", "[Module]\nModuleType=2\n"}});
    // Differs from the first device in its modem connection and in carrying its note on the
    // module, so image and note checks can tell the two apart.
    MakeDevice(net, "200&2",
               "[DeviceInfo]\nSerialDevice=200\nShowAs=Beta 200\nAllModulesCounter=1\n"
               "[DeviceConnect]\nModem=1\n",
               {{"#0", "[Module]\nModuleType=1\n[Notes]\n0=module note\n"}});
  }
  // The language is a global that outlives the window, so a test run in another language would
  // otherwise pass it on to the next one.
  void TearDown() override { Language = 0; }

  // An empty adapter folder argument stands for the fixture's own one; extra settings lines go in
  // as given. Both paths must be set before the window is shown, because start-up works from them.
  void Start(const std::string& extra = "", const std::string& logerFolder = "") {
    WriteFile(folder.File("NetR88V.ini"),
              SettingsText(folder.File("lib"), net, logerFolder.empty() ? loger : logerFolder, 0,
                           extra));
    main.ConfigPath = folder.File("NetR88V.ini");
    main.ProgramFolder = folder.path();
    main.show();
  }

  // Looks the item up on each call, so a check after a filter change reads the tree as it then
  // stands. There is no root before Start.
  QTreeWidgetItem* Root() { return main.TreeView1->topLevelItem(0); }
  // Takes direct children only, in display order, so comparing the result checks count, order and
  // names at once.
  std::vector<std::string> Texts(QTreeWidgetItem* node) {
    std::vector<std::string> texts;
    for (int i = 0; i < node->childCount(); ++i) texts.push_back(node->child(i)->text(0).toStdString());
    return texts;
  }
  // An unset role also converts to 0, so an expected 0 cannot tell a missing image number from
  // image 0.
  static int Image(QTreeWidgetItem* node) { return node->data(0, Qt::UserRole + 2).toInt(); }

  // The events go to the viewport because the item rectangle is in viewport coordinates. The node
  // must be showing: an item under a collapsed parent has no usable rectangle.
  void Press(QTreeWidgetItem* node, Qt::MouseButton button = Qt::LeftButton) {
    QRect rect = main.TreeView1->visualItemRect(node);
    QTest::mousePress(main.TreeView1->viewport(), button, {}, rect.center());
    QTest::mouseRelease(main.TreeView1->viewport(), button, {}, rect.center());
  }

  // Members are destroyed in reverse order, so the window goes before the folder that holds its
  // files.
  TempDir folder;
  std::string net, loger;
  TFR88VMain main;
};

TEST_F(MainWindowTest, TreeShowsTheGroupRootDevicesImagesAndModules) {
  Start();
  EXPECT_EQ(main.DeviceCount, 2);
  ASSERT_EQ(main.TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* root = Root();
  EXPECT_EQ(root->text(0).toStdString(), "All");
  EXPECT_EQ(Image(root), 0);
  EXPECT_EQ(Texts(root), (std::vector<std::string>{"Alpha 100", "Beta 200"}));
  QTreeWidgetItem* alpha = root->child(0);
  QTreeWidgetItem* beta = root->child(1);
  EXPECT_EQ(Image(alpha), 1);
  EXPECT_EQ(Image(beta), 2);  // reached by modem
  // Displayed numbers start at 1: folder #0 with type 4 reads as module 1, folder #1 with type 2
  // as module 2.
  EXPECT_EQ(Texts(alpha), (std::vector<std::string>{"Module №1  type  4", "Module №2  type  2"}));
  EXPECT_EQ(Image(alpha->child(0)), 0);
  EXPECT_EQ(Texts(beta), (std::vector<std::string>{"Module №1  type  1"}));
  EXPECT_TRUE(alpha->isExpanded());
  EXPECT_EQ(main.LStatus->text().toStdString(), "OK");
}

TEST_F(MainWindowTest, TextsFollowTheLanguageOfTheSettings) {
  // Start fixes the language at 0, so this test writes its own settings with language 1 and
  // repeats the remaining steps.
  WriteFile(folder.File("NetR88V.ini"),
            SettingsText(folder.File("lib"), net, loger, 1));
  main.ConfigPath = folder.File("NetR88V.ini");
  main.ProgramFolder = folder.path();
  main.show();
  EXPECT_EQ(Root()->text(0).toStdString(), "Все");
  EXPECT_EQ(Root()->child(0)->child(0)->text(0).toStdString(), "Модуль №1  исп.  4");
  EXPECT_EQ(main.View1->text().toStdString(), "Просмотр базы");
  EXPECT_EQ(main.SBSetup->toolTip().toStdString(), "Настройка и описание");
  EXPECT_EQ(main.Devices[0]->Language, 1);
  EXPECT_EQ(main.Devices[0]->Modules[0]->Language, 1);
}

TEST_F(MainWindowTest, FilterKeepsDevicesWhoseNameHoldsTheTextExactly) {
  Start();
  struct Case {
    const char* filter;
    std::vector<std::string> shown;
  };
  // Matching is a case-sensitive substring search: "beta" misses "Beta 200", while "a" occurs in
  // both names. Coming right after the empty result, "a" also shows that each filter starts from
  // all devices, not from those still listed.
  for (const Case& c : {Case{"200", {"Beta 200"}}, Case{"beta", {}}, Case{"a", {"Alpha 100", "Beta 200"}},
                        Case{"", {"Alpha 100", "Beta 200"}}}) {
    main.EdFilter->setText(c.filter);
    QTest::keyClick(main.EdFilter, Qt::Key_Return);
    EXPECT_EQ(Texts(Root()), c.shown) << c.filter;
  }
}

TEST_F(MainWindowTest, FilterWaitsForEnter) {
  Start();
  main.EdFilter->setFocus();
  QTest::keyClicks(main.EdFilter, "Beta");
  EXPECT_EQ(Texts(Root()).size(), 2u);
  // This is the keypad key; the test above confirms with the main Return key, so both are covered.
  QTest::keyClick(main.EdFilter, Qt::Key_Enter);
  EXPECT_EQ(Texts(Root()), std::vector<std::string>{"Beta 200"});
}

TEST_F(MainWindowTest, GroupSelectorShowsOnlyTheGroupsDevices) {
  // Each section is a group, and each line maps a serial number to a device folder.
  WriteFile(net + "/GrupsGk.ini", "[Boilers]\n200 =" + net + "/200&2\n[Empty]\n");
  Start();
  EXPECT_EQ(main.CBGrups1->count(), 2);
  // "All" is only the displayed text here: the two entries are the groups themselves, index 0
  // being Boilers and index 1 Empty.
  EXPECT_EQ(main.CBGrups1->currentText().toStdString(), "All");
  EXPECT_FALSE(main.GroupFilterOn);

  main.CBGrups1->setCurrentIndex(0);
  main.CBGrups1Change();
  EXPECT_TRUE(main.GroupFilterOn);
  EXPECT_EQ(Root()->text(0).toStdString(), "Boilers");
  EXPECT_EQ(Texts(Root()), std::vector<std::string>{"Beta 200"});

  main.CBGrups1->setCurrentIndex(1);
  main.CBGrups1Change();
  // A group without devices gives a bare root, not a fallback to the full list.
  EXPECT_TRUE(Texts(Root()).empty());
}

TEST_F(MainWindowTest, ScanLetsTheGroupsEditorRebuildItsBuiltInGroups) {
  TFGrups groups;
  // Has to be attached before Start, since the scan at start-up is what rebuilds the groups.
  main.FGrups = &groups;
  Start();
  std::vector<std::string> items;
  for (int i = 0; i < main.CBGrups1->count(); ++i) items.push_back(main.CBGrups1->itemText(i).toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"All", "Net"}));
  EXPECT_FALSE(main.GroupFilterOn);
  main.CBGrups1->setCurrentIndex(1);
  main.CBGrups1Change();
  EXPECT_TRUE(main.GroupFilterOn);
  EXPECT_EQ(Texts(Root()), (std::vector<std::string>{"Alpha 100", "Beta 200"}));
}

TEST_F(MainWindowTest, SameFolderForNetworkAndAdapterIsScannedOnce) {
  // Passes the network folder as the adapter folder too; scanning it twice would count 4 devices
  // instead of 2.
  Start("", net);
  EXPECT_EQ(main.DeviceCount, 2);
}

TEST_F(MainWindowTest, AdapterFolderIsScannedAfterTheNetworkFolder) {
  MakeDevice(loger, "300&3", "[DeviceInfo]\nSerialDevice=300\nShowAs=Gamma 300\nLoger=1\n");
  Start();
  ASSERT_EQ(main.DeviceCount, 3);
  // Devices are stored in scan order: the network folder fills indexes 0 and 1, so the adapter's
  // device lands at 2.
  EXPECT_EQ(main.Devices[2]->ShowAs, "Gamma 300");
  EXPECT_EQ(main.Devices[2]->BaseFolder, loger);
}

TEST_F(MainWindowTest, CommandsWaitForASelection) {
  Start();
  EXPECT_TRUE(main.SBNewConnect->isEnabled());
  EXPECT_TRUE(main.SBLoger->isEnabled());
  EXPECT_TRUE(main.SBGrups->isEnabled());
  EXPECT_FALSE(main.SBUpDateBaza->isEnabled());
  EXPECT_FALSE(main.SBPrint->isEnabled());
  EXPECT_FALSE(main.SBView->isEnabled());
  EXPECT_FALSE(main.SBSetup->isEnabled());
  EXPECT_FALSE(main.SBPrint->isVisible());
}

TEST_F(MainWindowTest, SelectingADeviceOffersUpdateAndSetupAndShowsItsNotes) {
  Start();
  Press(Root()->child(0));
  // A selection sets either the device or the module pointer and leaves the other null; code using
  // them must check which one it has.
  EXPECT_EQ(main.SelectedDevice, main.Devices[0]);
  EXPECT_EQ(main.SelectedModule, nullptr);
  EXPECT_TRUE(main.SelectedIsDevice);
  EXPECT_TRUE(main.SBUpDateBaza->isEnabled());
  EXPECT_TRUE(main.SBSetup->isEnabled());
  EXPECT_FALSE(main.SBView->isEnabled());
  EXPECT_FALSE(main.SBPrint->isEnabled());
  EXPECT_TRUE(main.UpDateBaza1->isVisible());
  EXPECT_TRUE(main.Setup1->isVisible());
  EXPECT_FALSE(main.View1->isVisible());
  EXPECT_EQ(main.Memo1->toPlainText().toStdString(), "boiler room\nsecond floor");
  EXPECT_EQ(main.windowTitle().toStdString(), "NetR88V (Alpha 100)");
}

TEST_F(MainWindowTest, RightClickOnAModuleSelectsItForViewSetupAndPrint) {
  Start();
  // The right button selects as well, so the menu commands apply to the item under the pointer.
  Press(Root()->child(1)->child(0), Qt::RightButton);
  EXPECT_EQ(main.SelectedModule, main.Devices[1]->Modules[0]);
  EXPECT_EQ(main.SelectedDevice, nullptr);
  EXPECT_FALSE(main.SelectedIsDevice);
  EXPECT_TRUE(main.SBView->isEnabled());
  EXPECT_TRUE(main.SBSetup->isEnabled());
  EXPECT_TRUE(main.SBPrint->isEnabled());
  EXPECT_FALSE(main.SBUpDateBaza->isEnabled());
  EXPECT_TRUE(main.View1->isVisible());
  EXPECT_TRUE(main.Setup1->isVisible());
  EXPECT_FALSE(main.UpDateBaza1->isVisible());
  EXPECT_EQ(main.Memo1->toPlainText().toStdString(), "module note");
  EXPECT_EQ(main.windowTitle().toStdString(), "NetR88V (Module №1  type  1)");
}

TEST_F(MainWindowTest, DeviceReadThroughTheAdapterIsNotOfferedAnUpdate) {
  // The device lies in the network folder, so it is its Loger flag, not its location, that
  // withholds the update.
  MakeDevice(net, "300&3", "[DeviceInfo]\nSerialDevice=300\nShowAs=Gamma 300\nLoger=1\n");
  Start();
  Press(Root()->child(2));
  EXPECT_EQ(main.SelectedDevice->ShowAs, "Gamma 300");
  EXPECT_FALSE(main.SBUpDateBaza->isEnabled());
  EXPECT_FALSE(main.UpDateBaza1->isVisible());
  EXPECT_TRUE(main.SBSetup->isEnabled());
  EXPECT_TRUE(main.Setup1->isVisible());
}

TEST_F(MainWindowTest, SelectingTheRootClearsTheSelection) {
  Start();
  // Selects a device first, so that pressing the root has something to clear.
  Press(Root()->child(0));
  Press(Root());
  EXPECT_EQ(main.SelectedDevice, nullptr);
  EXPECT_EQ(main.SelectedModule, nullptr);
  EXPECT_FALSE(main.SBSetup->isEnabled());
  EXPECT_EQ(main.windowTitle().toStdString(), "NetR88V");
}

TEST_F(MainWindowTest, ModuleCountBelowTheFoldersShowsOnlyTheCountedModules) {
  // The counter exceeds the folders present: with 3 counted and two on disk, the tree shows 2
  // modules and no blank third node.
  MakeDevice(net, "400&4", "[DeviceInfo]\nShowAs=Delta 400\nAllModulesCounter=3\n",
             {{"#0", ""}, {"#1", ""}});
  Start();
  EXPECT_EQ(Texts(Root()->child(2)).size(), 2u);  // counter 3, two folders
  EXPECT_EQ(Texts(Root()->child(1)).size(), 1u);  // counter 1
}

TEST_F(MainWindowTest, SlotsWhosePortsTheSystemKnowsFillThePortLists) {
  apptest::PseudoTerminal first, second, off;
  // Drops the five characters of "/dev/", leaving a name relative to that directory.
  const std::string underDev = second.Name().substr(5);  // "pts/N"
  // Slot 1 is on with a full path, slot 2 is on with an unknown port, slot 3 is off with a real
  // one, and slot 4 is on with a relative name. Only slots 1 and 4 are listed, each name kept as
  // written.
  Start("ConnectCOM1=1\nConnectCOM1_Name=" + first.Name() +
        "\nConnectCOM2=1\nConnectCOM2_Name=ttyNone\nConnectCOM3=0\nConnectCOM3_Name=" +
        off.Name() + "\nConnectCOM4=1\nConnectCOM4_Name=" + underDev + "\n");
  EXPECT_EQ(main.PortListNames, (std::vector<std::string>{first.Name(), underDev}));
  // The window opens its ports on the device thread: they are open before the terminals go. A
  // plain wait: pumping events would paint the shown window.
  std::promise<void> opened;
  platform::PostToDevice([&opened] { opened.set_value(); });
  opened.get_future().wait();
}

TEST_F(MainWindowTest, TrayIconWithoutANotificationAreaSaysSoAndKeepsTheWindow) {
  // Must precede Start, because the box appears during start-up.
  testsupport::Messages::Expect();
  Start("ShowInTray=1\n");
  ASSERT_EQ(testsupport::Messages::Shown().size(), 1u);
  EXPECT_EQ(testsupport::Messages::Shown()[0].request.text,
            "Cannot Create System Shell Notification Icon");
  EXPECT_TRUE(main.isVisible());
}

// F1 in the window: the help file beside the program goes to the desktop's opener. The key's
// shortcut is fired directly: an active window would be painted, which the tests avoid.
class HelpKeyTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::SetHelpOpener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    Start();
    main.hide();
  }
  // Firing the signal bypasses key handling, so the key binding is checked separately. A failed
  // assertion here leaves only this helper, not the calling test.
  void PressF1() {
    auto* shortcut = main.findChild<QShortcut*>("HelpShortcut");
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(Qt::Key_F1));
    emit shortcut->activated();
  }
  void TearDown() override {
    // The opener captures this fixture and must be removed before the fixture is destroyed, or a
    // later call would write to a dead list.
    platform::SetHelpOpener({});
    MainWindowTest::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(HelpKeyTest, OpensTheHelpFileOfTheProgramFolder) {
  // Written after the window has started, so the file is looked for when the key is pressed.
  WriteFile(folder.File("NetR88VHelp.hlp"), "help");
  PressF1();
  EXPECT_EQ(opened, std::vector<std::string>{folder.File("NetR88VHelp.hlp")});
}

TEST_F(HelpKeyTest, MissingHelpFileIsReported) {
  testsupport::Messages::Expect();
  PressF1();
  ASSERT_EQ(testsupport::Messages::Shown().size(), 1u);
  EXPECT_EQ(testsupport::Messages::Shown()[0].request.text,
            "Cannot find the help file\n" + folder.File("NetR88VHelp.hlp"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(MainWindowTest, CompareOrdersTextsByteByByte) {
  // Uppercase "B" is byte 66 and "a" is 97, so "B" sorts first; ignoring case would reverse the
  // result.
  EXPECT_EQ(TFR88VMain::TreeView1Compare("B", "a"), -1);
  EXPECT_EQ(TFR88VMain::TreeView1Compare("a", "B"), 1);
  EXPECT_EQ(TFR88VMain::TreeView1Compare("x", "x"), 0);
}

TEST_F(MainWindowTest, StatusTextFromTheDeviceThreadReachesTheStatusLine) {
  Start();
  main.hide();  // the text is checked on the label, not painted
  testsupport::RunOnDevice([this] { main.StatusRelay->SetCaption("Hour archive"); });
  // The text crosses from the device thread to the window's thread, so the label is polled rather
  // than read at once.
  EXPECT_TRUE(testsupport::WaitUntil(
      [this] { return main.LStatus->text().toStdString() == "Hour archive"; }));
}

TEST_F(MainWindowTest, RescanKeepsEarlierRecordsAlive) {
  Start();
  TR88V_DataModule* viewed = main.Devices[0]->Modules[0];
  main.ScanDeviceFolders();
  main.BuildDeviceTree();
  // A rescan creates new records. The pointers are sure to differ only because the old record
  // still occupies its memory, which is what lets a holder of the old pointer go on reading it.
  EXPECT_NE(main.Devices[0]->Modules[0], viewed);
  EXPECT_EQ(viewed->ModuleType, 4);  // still readable
}

}  // namespace
