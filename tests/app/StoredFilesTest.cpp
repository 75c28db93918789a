// The program's stored files under load: the register scan's caps and the groups file's
// rebuild, on real folders.
#include <gtest/gtest.h>

#include <string>

#include "app/FR88VMain.h"
#include "app/dialogs/FGrups.h"
#include "app/register/Globals.h"
#include "platform/IniFile.h"
#include "tests/app/RegisterFixture.h"
#include "tests/support/ProcessIo.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using testsupport::Messages;
using testsupport::TempDir;

namespace {

// Gives each test net and logger folders inside its own temporary folder and points the program's
// global paths at them. TearDown clears those globals before `folder` is destroyed, so a later
// test in the same process doesn't start with paths into a deleted folder.
class StoredFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    Language = 0;
    net = MakeFolder(folder.File("net"));
    loger = MakeFolder(folder.File("log"));
    PathLib = folder.File("lib");
    PathBazaNet = net;
    PathBazaLoger = loger;
  }
  void TearDown() override {
    PathBazaNet.clear();
    PathBazaLoger.clear();
    PathLib.clear();
  }
  // `count` devices named 1000&1 .. in `base`, serials from `first`.
  static void MakeDevices(const std::string& base, int first, int count) {
    for (int n = first; n < first + count; ++n)
      MakeDevice(base, std::to_string(n) + "&1",
                 "[DeviceInfo]\nSerialDevice=" + std::to_string(n) + "\n");
  }

  TempDir folder;
  std::string net, loger;
};

// 300 folders against a cap of 256: the net folder's 200 come first, then 56 of the logger
// folder's 100. Index 199 is therefore 1000 + 199 = 1199, the last net device, and index 255 is
// 5000 + (255 - 200) = 5055.
TEST_F(StoredFilesTest, ScanOfMoreThan256DevicesKeepsTheFirstAndSaysSo) {
  MakeDevices(net, 1000, 200);
  MakeDevices(loger, 5000, 100);
  TFR88VMain main;
  Messages::Expect();
  EXPECT_EQ(main.ScanDeviceFolders(), 256);
  const auto shown = Messages::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.text, "Only the first 256 device folders are shown");
  EXPECT_EQ(main.Devices[199]->SerialDeviceText, "1199");
  EXPECT_EQ(main.Devices[255]->SerialDeviceText, "5055");
}

TEST_F(StoredFilesTest, GroupsRebuildWritesTheFileOnceAndKeepsTheUsersGroups) {
  MakeDevices(net, 1000, 100);
  MakeDevices(loger, 5000, 20);
  const std::string groupsPath = net + "/GrupsGk.ini";
  testsupport::WriteFile(groupsPath, "[Mine]\n1000 =" + net + "/1000&1/R88VDeviceReestr.ini\n");
  TFGrups groups;
  groups.NetFolder = net;
  groups.LogerFolder = loger;
  const long long before = testsupport::BytesWrittenByThisProcess();
  ASSERT_TRUE(groups.RebuildBuiltInGroups());
  const long long written = testsupport::BytesWrittenByThisProcess() - before;
  const long long size = static_cast<long long>(testsupport::ReadFile(groupsPath).size());
  // The rebuild adds 240 keys: 120 in All, 100 in Net and 20 in Loger R88C. Saving the file after
  // each key would write many times its final size, so the total must stay under twice that size.
  EXPECT_LT(written, 2 * size);
  platform::IniFile file(groupsPath);
  EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"Mine", "All", "Net", "Loger R88C"}));
  EXPECT_EQ(file.ReadSection("All").size(), 120u);
  EXPECT_EQ(file.ReadSection("Net").size(), 100u);
  EXPECT_EQ(file.ReadSection("Loger R88C").size(), 20u);
  EXPECT_EQ(file.ReadString("All", "5019 ", ""), loger + "/5019&1/R88VDeviceReestr.ini");
  // The seeded group keeps its key intact, including the space before the equals sign.
  EXPECT_EQ(file.ReadSection("Mine"), std::vector<std::string>{"1000 "});
}

}  // namespace
