// A registered 10xx device with two modules of different types updated through the family
// plug-in gkdata1000, which loads each module's reader by name from the library folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/register/DataDevice.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using testsupport::WriteFile;

TEST(FamilyUpdate, EachModulesReaderFillsItsTablesAndTheSharedDateTablesOnce) {
  ReaderRig rig;
  sim::Meter& meter = rig.AddMeter(0x1001, 200);
  sim::Module10xx first, second;
  second.module = 1;
  second.flow = {1, 255, 255};
  sim::PlaceModule10xx(meter, first);
  sim::PlaceArchives10xx(meter, first, 1500, 40);
  sim::PlaceArchives10xx(meter, second, 1500, 40);
  sim::PlacePages10xx(meter, first, {3}, {0, 0, 2}, 1);
  rig.Open();

  const std::string device = rig.folders.Device();
  const sim::Identity id = meter.GetIdentity();
  const std::string deviceKeys = "[DeviceInfo]\nTypeDevice=" + std::to_string(id.type) +
                                 "\nIDDevice=" + std::to_string(id.id) +
                                 "\nSerialDevice=9\nVersion=200\n";
  std::filesystem::create_directories(device);
  WriteFile(device + "/R88VDeviceReestr.ini",
            deviceKeys + "AllModulesCounter=2\n[DeviceConnect]\nNetAddress=7\nReadDataTimeOut=300\n");
  // Module 0 a 1001 on flow channel 0, module 1 a 1004 on flow channel 1.
  for (const auto& [n, type, flow] : {std::tuple{0, 1, 0}, std::tuple{1, 4, 1}}) {
    std::filesystem::create_directories(rig.folders.Module(n));
    WriteFile(rig.folders.Module(n) + "/R88VModuleReestr.ini",
              "[Module]\nModuleType=" + std::to_string(type) + "\nModuleNumber=" +
                  std::to_string(n) + "\nFSA=" + std::to_string(flow) + "\nTSA=0\nTSB=1\n" +
                  deviceKeys + "[DeviceConnect]\nNetAddress=7\n");
  }
  TR88V_DataDevice record(rig.folders.base.path(), 0, &rig.label, familytest::LibraryFolder(),
                          device);
  record.Port = rig.port.get();
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(
      familytest::FamilyExport("gkdata1000", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);

  for (int update = 0; update < 2; ++update) {
    familytest::Reports reports;
    testsupport::RunOnDevice([&] { entry(&record, reports.Notification()); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !reports.Codes().empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(reports.Codes(), std::vector<int32_t>{0});
    // "DateHour" made by the 1001 reader (8-byte rows), appended once for both modules.
    EXPECT_EQ(Numbers(device, "DateHour").size(), 1080u);
    EXPECT_EQ(Numbers(device, "DateHour").front(), 1500u - 1080u + 1u);
    EXPECT_EQ(Numbers(device, "DateDay").size(), 40u);
    EXPECT_EQ(readertest::Values(rig.folders.Module(0), "UAHour").back(),
              sim::RingValue10xx(38, 1500));
    EXPECT_EQ(readertest::Values(rig.folders.Module(1), "UAHour").back(),
              sim::RingValue10xx(39, 1500));
    EXPECT_EQ(readertest::Values(rig.folders.Module(1), "EHour").back(),
              sim::RingValue10xx(87, 1500));
    EXPECT_EQ(Numbers(rig.folders.Module(1), "StopDay").size(), 40u);
    EXPECT_EQ(Numbers(rig.folders.Module(0), "Error").size(), 2u);
    EXPECT_EQ(Numbers(device, "Error").size(), 3u);
    EXPECT_EQ(Numbers(device, "ErrorH").size(), 2u * static_cast<size_t>(update + 1));
  }
  EXPECT_EQ(readertest::Values(device, "DateHour").size(), 1080u);
}

}  // namespace
