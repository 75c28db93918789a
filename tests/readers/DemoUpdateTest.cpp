// The demo network's 10xx meter (address 5, a 1001 module with filled archives) identified and
// then updated through the family plug-in gkdata1000, as `scripts/run --demo` lets a newcomer
// do by hand: the update fills the module's tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/register/DataDevice.h"
#include "app/register/DeviceConnectInfo.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "tests/readers/ReaderRig.h"
#include "tests/sim/Demo.h"

namespace {

using readertest::Numbers;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

void SearchReply(void*, int16_t, const uint8_t*) {}

TEST(DemoNetwork, UpdatingThe10xxMeterFillsItsTables) {
  sim::Network net;
  sim::BuildDemoNetwork(net);
  net.SetEcho(sim::Echo::Frames);
  auto line = net.OpenPty();
  ASSERT_TRUE(line);
  const sim::Identity id = net.GetMeter(5).GetIdentity();
  testsupport::TempDir base;
  TVqLabel label;
  std::unique_ptr<TNewDevCom> port;
  std::unique_ptr<TNewNetGk_6x6> link;
  RunOnDevice([&] {
    port = std::make_unique<TNewDevCom>();
    port->SetCommNet(line->Path());
    port->SetOpen(true);
    link = std::make_unique<TNewNetGk_6x6>();
    link->SetDeviceComm(port.get());
    link->SetReceiving_back(true);
    link->SetTimeOut(3000);
    link->SetSlaveNetAddress(5);
    link->OnReceiveExecuted = TMethod<int16_t, const uint8_t*>(&SearchReply, nullptr);
  });

  // Identification, after the search wrote the identity's type and version.
  const std::string device =
      base.path() + "/" + std::to_string(id.serial) + "&" + std::to_string(id.id);
  std::filesystem::create_directories(device);
  testsupport::WriteFile(device + "/R88VDeviceReestr.ini",
                         "[DeviceInfo]\nTypeDevice=" + std::to_string(id.type) +
                             "\nVersion=" + std::to_string(id.version) + "\n");
  TDeviceConnectInfo info;
  info.DirectLink = link.get();
  info.BaseFolder = base.path();
  info.StatusLabel = &label;
  info.PortName = line->Path();
  info.NetAddress = 5;
  familytest::Reports identified, failed;
  auto identify = reinterpret_cast<TGetDeviceInfo>(
      familytest::FamilyExport("gkdata1000", kGetDeviceInfoExport));
  ASSERT_NE(identify, nullptr);
  RunOnDevice([&] { identify(&info, identified.Notification(), failed.Notification()); });
  ASSERT_TRUE(WaitUntil([&] { return !identified.Codes().empty(); }, std::chrono::seconds(20)));
  RunOnDevice([&] { link.reset(); });

  // The update the program's "Up date baza" starts.
  TR88V_DataDevice record(base.path(), 0, &label, familytest::LibraryFolder(), device);
  record.Port = port.get();
  familytest::Reports updated;
  auto update = reinterpret_cast<TFamilyUpDadaBaza>(
      familytest::FamilyExport("gkdata1000", kUpDadaBazaExport));
  ASSERT_NE(update, nullptr);
  RunOnDevice([&] { update(&record, updated.Notification()); });
  ASSERT_TRUE(WaitUntil([&] { return !updated.Codes().empty(); }, std::chrono::seconds(60)));
  EXPECT_EQ(updated.Codes(), std::vector<int32_t>{0});

  const std::string module = device + "/#0";
  const auto hours = Numbers(module, "UAHour");
  ASSERT_EQ(hours.size(), 1080u);
  EXPECT_EQ(hours.back(), 1500u);
  EXPECT_EQ(Numbers(device, "DateHour").size(), 1080u);
  EXPECT_EQ(Numbers(device, "DateDay").size(), 62u);
  EXPECT_EQ(Numbers(module, "StopDay").size(), 62u);
  EXPECT_EQ(Numbers(module, "Current").size(), 1u);
  EXPECT_EQ(Numbers(device, "Error").size(), 8u);
  EXPECT_EQ(Numbers(module, "Error").size(), 3u);
  EXPECT_EQ(Numbers(module, "Edit").size(), 4u);

  RunOnDevice([&] {
    port->SetOpen(false);
    port.reset();
  });
}

}  // namespace
