// The groups file and its editor: built-in groups from the device folders, "<", ">" and
// "Grups" on real files in a temporary folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "app/dialogs/CheckList.h"
#include "app/dialogs/FGrups.h"
#include "platform/IniFile.h"
#include "platform/local/LanguageText.h"
#include "tests/dialogs/FindChild.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
using Keys = std::vector<std::string>;

class GroupsTest : public testing::Test {
 protected:
  // Language is a global shared by all tests, so it is set here and put back in the destructor.
  // The dialog takes both base folders from its fields, which must be set before a rebuild or a
  // showing.
  GroupsTest() {
    Language = 0;
    fs::create_directories(net());
    fs::create_directories(loger());
    dialog.NetFolder = net();
    dialog.LogerFolder = loger();
  }
  ~GroupsTest() override { Language = 0; }

  std::string net() const { return dir.path() + "/BazaNet"; }
  std::string loger() const { return dir.path() + "/BazaLoger"; }
  std::string groupsFile() const { return net() + "/GrupsGk.ini"; }
  // Builds a new reader for each call, so a check made after a click does not reuse an object
  // created before it.
  platform::IniFile groups() const { return platform::IniFile(groupsFile()); }

  // A device folder with its register file holding `serial`; returns the register path.
  std::string AddDevice(const std::string& base, const std::string& folder,
                        const std::string& serial) {
    fs::create_directories(base + "/" + folder);
    const std::string path = base + "/" + folder + "/R88VDeviceReestr.ini";
    WriteFile(path, "[DeviceInfo]\nSerialDevice=" + serial + "\n");
    return path;
  }
  template <typename T>
  T* Child(const char* name) {
    return FindChild<T>(dialog, name);
  }
  QComboBox* combo() { return Child<QComboBox>("CBGrups1"); }
  QListWidget* left() { return Child<QListWidget>("GLBGrups"); }
  QListWidget* right() { return Child<QListWidget>("GLBGrups1"); }
  // Rows count from 0 and must exist, because item() returns null for a row outside the list.
  void Check(QListWidget* list, std::initializer_list<int> rows) {
    for (int row : rows) list->item(row)->setCheckState(Qt::Checked);
  }
  void Click(const char* button) { Child<QPushButton>(button)->click(); }

  // Declared before the dialog, so it is destroyed after it and the folder outlives the dialog
  // that works in it.
  TempDir dir;
  TFGrups dialog;
};

TEST_F(GroupsTest, DeviceIsKeyedBySerialAndBlankUnderTheBuiltInGroups) {
  // The folder name and the serial differ on purpose: the key must be the serial from the register
  // file plus a blank, "12345 ", not the folder name "12345&678".
  const std::string netDevice = AddDevice(net(), "12345&678", "12345");
  const std::string logerDevice = AddDevice(loger(), "777&1", "777");
  dialog.RebuildBuiltInGroups();

  const platform::IniFile ini = groups();
  EXPECT_EQ(ini.ReadSections(), (Keys{"All", "Net", "Loger R88C"}));
  EXPECT_EQ(ini.ReadSection("All"), (Keys{"12345 ", "777 "}));
  EXPECT_EQ(ini.ReadSection("Net"), (Keys{"12345 "}));
  EXPECT_EQ(ini.ReadSection("Loger R88C"), (Keys{"777 "}));
  EXPECT_EQ(ini.ReadString("All", "12345 ", ""), netDevice);
  EXPECT_EQ(ini.ReadString("Net", "12345 ", ""), netDevice);
  EXPECT_EQ(ini.ReadString("Loger R88C", "777 ", ""), logerDevice);
  // Checks the raw text as well, since the blank before the equals sign is part of the file's
  // format.
  EXPECT_NE(ReadFile(groupsFile()).find("12345 =" + netDevice + "\n"), std::string::npos);
}

TEST_F(GroupsTest, SameFolderForNetworkAndAdapterWritesNoAdapterGroup) {
  AddDevice(net(), "1&1", "1");
  // Seeds an adapter group from an earlier state and a user's group. The rebuild must remove the
  // first, although it writes no new one, and leave the second as it was.
  WriteFile(groupsFile(), "[Loger R88C]\n9 =old\n[Mine]\n1 =x\n");
  dialog.LogerFolder = net();
  dialog.RebuildBuiltInGroups();
  const platform::IniFile ini = groups();
  EXPECT_FALSE(ini.SectionExists("Loger R88C"));
  EXPECT_EQ(ini.ReadSection("All"), (Keys{"1 "}));
  EXPECT_EQ(ini.ReadSection("Mine"), (Keys{"1 "}));
}

TEST_F(GroupsTest, OnlyPlainFoldersAreDevicesAndAMissingSerialGivesABlankKey) {
  AddDevice(net(), "1&1", "1");
  AddDevice(net(), ".hidden", "2");
  AddDevice(net(), "readonly", "3");
  // Without the owner's write permission the folder no longer counts as a device, although its
  // register file is in place.
  fs::permissions(net() + "/readonly", fs::perms::owner_write, fs::perm_options::remove);
  AddDevice(loger(), "linked", "4");
  fs::create_directory_symlink(loger() + "/linked", net() + "/link");
  WriteFile(net() + "/file", "");
  fs::create_directories(net() + "/empty");
  dialog.RebuildBuiltInGroups();
  // Gives the permission back before the checks, so that the temporary folder can be cleaned up
  // even if one of them fails.
  fs::permissions(net() + "/readonly", fs::perms::owner_write, fs::perm_options::add);

  // Of the six entries in the network folder only "1&1" and "empty" count. The hidden folder, the
  // read-only one, the link and the plain file are left out.
  EXPECT_EQ(groups().ReadSection("Net").size(), 2u);
  const std::string file = ReadFile(groupsFile());
  EXPECT_NE(file.find("\n1 =" + net() + "/1&1/R88VDeviceReestr.ini\n"), std::string::npos);
  // A folder without a register file still gets a line: the serial is empty, so the key is the
  // blank alone, and the path names a file that does not exist.
  EXPECT_NE(file.find("\n =" + net() + "/empty/R88VDeviceReestr.ini\n"), std::string::npos);
}

TEST_F(GroupsTest, BuiltInGroupsOfAnotherLanguageStayAsUserGroups) {
  AddDevice(net(), "1&1", "1");
  AddDevice(loger(), "9&9", "9");
  Language = 1;
  dialog.RebuildBuiltInGroups();
  AddDevice(net(), "2&2", "2");
  Language = 0;
  // The second rebuild knows only the English names, so it adds three new groups and does not
  // touch the Russian ones. Device 2 was added between the two rebuilds and therefore appears in
  // "All" but not in "Все".
  dialog.RebuildBuiltInGroups();

  const platform::IniFile ini = groups();
  EXPECT_EQ(ini.ReadSections(), (Keys{"Все", "Сеть", "Адаптер R88C", "All", "Net", "Loger R88C"}));
  EXPECT_EQ(ini.ReadSection("Все"), (Keys{"1 ", "9 "}));
  EXPECT_EQ(ini.ReadSection("All"), (Keys{"1 ", "2 ", "9 "}));
}

TEST_F(GroupsTest, ShowingListsTheGroupsAndEveryDevice) {
  AddDevice(net(), "1&1", "1");
  AddDevice(loger(), "2&2", "2");
  Language = 1;
  // Showing the dialog is enough to build the groups; this test never calls RebuildBuiltInGroups
  // itself.
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Группы");
  EXPECT_EQ(Child<QPushButton>("Grups")->text().toStdString(), "Группы");
  EXPECT_EQ(combo()->currentText().toStdString(), "Все");
  EXPECT_EQ(combo()->count(), 3);
  EXPECT_EQ(dialogs::CheckListItems(*right()), (Keys{"1 ", "2 "}));
  EXPECT_EQ(dialogs::CheckListItems(*left()), (Keys{"1 ", "2 "}));
}

TEST_F(GroupsTest, AddWithTwoDevicesCheckedCreatesTheTypedGroup) {
  const std::string first = AddDevice(net(), "11&1", "11");
  AddDevice(net(), "22&2", "22");
  const std::string third = AddDevice(net(), "33&3", "33");
  dialog.show();
  combo()->setEditText(QString::fromUtf8("Котельная"));  // typed by the operator
  // Typing a name refreshes the left list at once, and it is empty because no such group exists
  // yet.
  EXPECT_EQ(left()->count(), 0);
  // Rows 0 and 2 are the devices 11 and 33; 22 stays unchecked and must not enter the group.
  Check(right(), {0, 2});
  Click("BitBtn2");

  const platform::IniFile ini = groups();
  EXPECT_EQ(ini.ReadSection("Котельная"), (Keys{"11 ", "33 "}));
  EXPECT_EQ(ini.ReadString("Котельная", "11 ", ""), first);
  EXPECT_EQ(ini.ReadString("Котельная", "33 ", ""), third);
  EXPECT_EQ(dialogs::CheckListItems(*left()), (Keys{"11 ", "33 "}));
  EXPECT_EQ(combo()->currentText().toStdString(), "Котельная");
  EXPECT_EQ(combo()->count(), 3);  // All, Net (no adapter devices) and the new group
}

TEST_F(GroupsTest, AddNeverWritesIntoTheAllGroupOrTheGroupList) {
  AddDevice(net(), "1&1", "1");
  dialog.show();
  // Read after the showing, because the showing itself writes the built-in groups. From here on
  // the file must stay the same to the byte.
  const std::string before = ReadFile(groupsFile());
  for (const char* text : {"All", "Grups", ""}) {
    combo()->setEditText(QString::fromLatin1(text));
    // The right list can be empty for some of these texts, and then there is no row 0 to check.
    if (right()->count() > 0) Check(right(), {0});
    Click("BitBtn2");
    EXPECT_EQ(ReadFile(groupsFile()), before) << text;
  }
}

TEST_F(GroupsTest, RemoveDeletesOnlyTheCheckedMembers) {
  AddDevice(net(), "1&1", "1");
  WriteFile(groupsFile(), "[Mine]\n1 =a\n2 =b\n3 =c\n");
  dialog.show();
  combo()->setEditText("Mine");
  ASSERT_EQ(dialogs::CheckListItems(*left()), (Keys{"1 ", "2 ", "3 "}));
  // Row 1 is the key "2 ", so the keys on either side of it must survive.
  Check(left(), {1});
  Click("Button1");
  EXPECT_EQ(groups().ReadSection("Mine"), (Keys{"1 ", "3 "}));
  EXPECT_EQ(dialogs::CheckListItems(*left()), (Keys{"1 ", "3 "}));
}

TEST_F(GroupsTest, RemoveInTheAllGroupDoesNothing) {
  AddDevice(net(), "1&1", "1");
  dialog.show();
  const std::string before = ReadFile(groupsFile());
  // The left list shows the "All" group after the showing, so this checks a member that the button
  // must refuse to remove.
  Check(left(), {0});
  Click("Button1");
  EXPECT_EQ(ReadFile(groupsFile()), before);
}

TEST_F(GroupsTest, GrupsListsTheGroupsAndRemoveErasesOnlyCheckedOnesAfterTheFirst) {
  AddDevice(net(), "1&1", "1");
  AddDevice(loger(), "2&2", "2");
  // These groups are in the file before the showing, so they come ahead of the built-in ones, and
  // "First" takes row 0.
  WriteFile(groupsFile(), "[First]\n1 =a\n[Second]\n1 =a\n[Third]\n1 =a\n");
  dialog.show();
  Click("Grups");
  EXPECT_EQ(combo()->currentText().toStdString(), "Grups");
  // The left list now holds group names instead of devices. The ASSERT also makes sure that the
  // rows checked next exist.
  ASSERT_EQ(dialogs::CheckListItems(*left()),
            (Keys{"First", "Second", "Third", "All", "Net", "Loger R88C"}));
  // Both "First" and "Third" are checked, but only "Third" goes: row 0 is protected even when
  // checked. Six groups become five.
  Check(left(), {0, 2});
  Click("Button1");

  EXPECT_EQ(groups().ReadSections(), (Keys{"First", "Second", "All", "Net", "Loger R88C"}));
  EXPECT_EQ(combo()->currentText().toStdString(), "Grups");
  EXPECT_EQ(dialogs::CheckListItems(*left()),
            (Keys{"First", "Second", "All", "Net", "Loger R88C"}));
}

}  // namespace
