// The device-presence check list over a device root of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dialogs/CheckList.h"
#include "app/dialogs/VqCheckListDevicePresence.h"
#include "devcom/serial/VqExistsDevName.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Builds a small device tree in a temporary folder and fills the check list from it, so the
// expected names do not depend on the machine. Each list gets its own name source over that tree.
class DevicePresenceTest : public testing::Test {
 protected:
  DevicePresenceTest() {
    // Present devices have a "device" entry; ttyS9 has none and is not present.
    for (const char* name : {"ttyS0", "ttyS1", "ttyUSB0", "ttyACM0"})
      fs::create_directories(root() + "/" + name + "/device");
    fs::create_directories(root() + "/ttyS9");
  }
  std::string root() const { return dir.path() + "/tty"; }
  std::unique_ptr<TVqExistsDevName> Source() const {
    return std::make_unique<TVqExistsDevName>(root(), dir.File("PortNames.ini"));
  }

  testsupport::TempDir dir;
};

// The filter ignores case, as "ttys" finds ttyS0 and ttyS1. ttyS9 matches too but is left out for
// want of its "device" entry.
TEST_F(DevicePresenceTest, FilterGivesTheMatchingNamesUnchecked) {
  TVqCheckListDevicePresence list(Source());
  list.UpDateList("ttys");
  EXPECT_EQ(dialogs::CheckListItems(list), (Names{"ttyS0", "ttyS1"}));
  EXPECT_TRUE(dialogs::CheckedRows(list).empty());
  EXPECT_EQ(list.item(0)->text().toStdString(), "ttyS0");
  EXPECT_TRUE(list.item(0)->flags() & Qt::ItemIsUserCheckable);
}

// The second call uses the same filter, so the names stay equal and only the checks on rows 0 and
// 2 can differ. "USB" then matches inside a name, not just at its start.
TEST_F(DevicePresenceTest, ASecondCallReplacesTheItemsAndClearsTheChecks) {
  TVqCheckListDevicePresence list(Source());
  list.UpDateList("tty");
  ASSERT_EQ(list.count(), 4);
  list.item(0)->setCheckState(Qt::Checked);
  list.item(2)->setCheckState(Qt::Checked);
  list.UpDateList("tty");
  EXPECT_EQ(list.count(), 4);
  EXPECT_TRUE(dialogs::CheckedRows(list).empty());

  list.UpDateList("USB");
  EXPECT_EQ(dialogs::CheckListItems(list), (Names{"ttyUSB0"}));
  list.UpDateList("nothing");
  EXPECT_EQ(list.count(), 0);
}

// The default source looks at the running machine, where the list may be empty, so only properties
// true of whatever names turn up are tested.
TEST(DevicePresenceSystemTest, ListsTheSystemsSerialDevicesUnchecked) {
  TVqCheckListDevicePresence list;
  list.UpDateList("tty");
  EXPECT_TRUE(dialogs::CheckedRows(list).empty());
  for (const std::string& name : dialogs::CheckListItems(list))
    EXPECT_NE(name.find("tty"), std::string::npos) << name;
}

}  // namespace
