// The DTR pulse that ends a walk of gkdata1400 and gkdata1800, on a real port component over
// the fake line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/port/VqRS232_Modem.h"
#include "tests/family/FamilyPlugin.h"
#include "tests/fakeline/FakeLine.h"
#include "tests/support/TestSupport.h"

using familytest::FamilyExport;
using familytest::Reports;
using testsupport::RunOnDevice;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WriteFile;

namespace {

// Opens a port component on a fake line and removes it again around each test. The port is
// created, used and released inside RunOnDevice, while the test body reads the line's log from its
// own thread.
class DtrPulseTest : public testing::Test {
 protected:
  DtrPulseTest() : line(fakeline::FakeLine::Create("famline")) {
    RunOnDevice([&] {
      port = std::make_unique<TNewDevCom>();
      port->GetComm()->SetLineOpener(line->Opener());
      port->SetCommNet("famline");
      port->SetOpen(true);
      // DTR starts raised, so a pulse shows up as a change to off followed by one back to on.
      port->SetDTR(true);
    });
  }
  ~DtrPulseTest() override {
    RunOnDevice([&] {
      port->SetOpen(false);
      port.reset();
    });
  }

  // A 0x1800 device with two modules; the reader of the first reports an error.
  std::unique_ptr<TR88V_DataDevice> MakeDevice(int modules) {
    const std::string folder = base.File("5&6");
    std::filesystem::create_directories(folder);
    // 6144 is 0x1800 in decimal. The module files below carry the same device type, and their
    // module types count up from 1.
    WriteFile(folder + "/R88VDeviceReestr.ini",
              "[DeviceInfo]\nTypeDevice=6144\nAllModulesCounter=" + std::to_string(modules) + "\n");
    for (int n = 0; n < modules; ++n) {
      std::filesystem::create_directories(folder + "/#" + std::to_string(n));
      WriteFile(folder + "/#" + std::to_string(n) + "/R88VModuleReestr.ini",
                "[Module]\nModuleType=" + std::to_string(n + 1) + "\n[DeviceInfo]\nTypeDevice=6144\n");
    }
    auto device = std::make_unique<TR88V_DataDevice>(base.path(), 0, nullptr, FAMILY_STUB_DIR, folder);
    // Without modules there is no first element to mark, hence the check.
    if (modules > 0) device->Modules[0]->Notes = {"error"};
    device->Port = port.get();
    return device;
  }

  // The DTR changes the line saw since the log was cleared.
  std::vector<fakeline::Entry> DtrChanges() const {
    std::vector<fakeline::Entry> out;
    // Counts SetDTR entries alone; a Configure entry can also change the level but is not a pulse
    // edge.
    for (const auto& e : line->Log())
      if (e.op == fakeline::Op::SetDTR) out.push_back(e);
    return out;
  }

  std::shared_ptr<fakeline::FakeLine> line;
  std::unique_ptr<TNewDevCom> port;
  TempDir base;
  Reports reports;
};

TEST_F(DtrPulseTest, Family18xxPulsesDtrAfterAFailedReaderAndReports17) {
  auto device = MakeDevice(2);
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport("gkdata1800", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);
  // Drops what the fixture's setup logged, so the count of two below covers the walk alone.
  line->ClearLog();
  RunOnDevice([&] { entry(device.get(), reports.Notification()); });
  ASSERT_TRUE(WaitUntil([&] { return !reports.Codes().empty(); }));
  EXPECT_EQ(reports.Codes(), (std::vector<int32_t>{17}));
  const auto changes = DtrChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FALSE(changes[0].on);
  EXPECT_TRUE(changes[1].on);
  // Both times come from the log's steady clock, so the difference is how long DTR was off,
  // independent of when this thread wakes up.
  const auto off = changes[1].at - changes[0].at;
  EXPECT_GE(off, std::chrono::milliseconds(450));
  EXPECT_LT(off, std::chrono::milliseconds(3000));
  EXPECT_TRUE(line->DTR());
}

TEST_F(DtrPulseTest, Family14xxPulsesDtrForADeviceWithoutModules) {
  auto device = MakeDevice(0);
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport("gkdata1400", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);
  line->ClearLog();
  RunOnDevice([&] { entry(device.get(), reports.Notification()); });
  // The line goes off at once and the report waits for the pulse's end.
  EXPECT_FALSE(line->DTR());
  // Holds because RunOnDevice returns while the pulse is still running; the final code is awaited
  // afterwards.
  EXPECT_TRUE(reports.Codes().empty());
  ASSERT_TRUE(WaitUntil([&] { return !reports.Codes().empty(); }));
  EXPECT_EQ(reports.Codes(), (std::vector<int32_t>{0}));
  EXPECT_TRUE(line->DTR());
  EXPECT_EQ(DtrChanges().size(), 2u);
}

TEST_F(DtrPulseTest, Family10xxLeavesTheLineAlone) {
  auto device = MakeDevice(0);
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport("gkdata1000", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);
  line->ClearLog();
  RunOnDevice([&] { entry(device.get(), reports.Notification()); });
  // The report has to arrive first: checking for no changes earlier would pass even if a pulse
  // came at the end of the walk.
  ASSERT_TRUE(WaitUntil([&] { return !reports.Codes().empty(); }));
  EXPECT_TRUE(DtrChanges().empty());
}

}  // namespace
