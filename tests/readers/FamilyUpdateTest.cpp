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

// A module of the registered device: number, module type, flow channel A.
struct RegisteredModule {
  int number, type, flow;
};

// Registers the rig's meter as one device with `modules` and returns its record.
std::unique_ptr<TR88V_DataDevice> RegisterDevice(ReaderRig& rig, const sim::Meter& meter,
                                                 const std::vector<RegisteredModule>& modules) {
  const std::string device = rig.folders.Device();
  const sim::Identity id = meter.GetIdentity();
  const std::string deviceKeys = "[DeviceInfo]\nTypeDevice=" + std::to_string(id.type) +
                                 "\nIDDevice=" + std::to_string(id.id) +
                                 "\nSerialDevice=9\nVersion=" + std::to_string(id.version) + "\n";
  std::filesystem::create_directories(device);
  WriteFile(device + "/R88VDeviceReestr.ini",
            deviceKeys + "AllModulesCounter=" + std::to_string(modules.size()) +
                "\n[DeviceConnect]\nNetAddress=7\nReadDataTimeOut=300\n");
  for (const RegisteredModule& m : modules) {
    std::filesystem::create_directories(rig.folders.Module(m.number));
    WriteFile(rig.folders.Module(m.number) + "/R88VModuleReestr.ini",
              "[Module]\nModuleType=" + std::to_string(m.type) + "\nModuleNumber=" +
                  std::to_string(m.number) + "\nFSA=" + std::to_string(m.flow) +
                  "\nFSB=1\nTSA=0\nTSB=1\n" + deviceKeys + "[DeviceConnect]\nNetAddress=7\n");
  }
  auto record = std::make_unique<TR88V_DataDevice>(rig.folders.base.path(), 0, &rig.label,
                                                   familytest::LibraryFolder(), device);
  record->Port = rig.port.get();
  return record;
}

// One update of the device through family plug-in `family`; its report.
std::vector<int32_t> Update(TR88V_DataDevice& record, const std::string& family) {
  auto entry =
      reinterpret_cast<TFamilyUpDadaBaza>(familytest::FamilyExport(family, kUpDadaBazaExport));
  if (!entry) return {};
  familytest::Reports reports;
  testsupport::RunOnDevice([&] { entry(&record, reports.Notification()); });
  testsupport::WaitUntil([&] { return !reports.Codes().empty(); }, std::chrono::seconds(60));
  return reports.Codes();
}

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
  // Module 0 a 1001 on flow channel 0, module 1 a 1004 on flow channel 1.
  auto record = RegisterDevice(rig, meter, {{0, 1, 0}, {1, 4, 1}});
  const std::string device = rig.folders.Device();

  for (int update = 0; update < 2; ++update) {
    EXPECT_EQ(Update(*record, "gkdata1000"), std::vector<int32_t>{0});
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

// A 14xx device with a 1405 module and a 1407 module updated through gkdata1400: the shared
// date tables are appended once (in the 4-byte numbering of the 1405 reader that made them),
// each module's tables filled; a second update appends only the records written since.
TEST(FamilyUpdate, Two14xxModulesShareTheDeviceTablesAndASecondUpdateAddsOnlyNewRecords) {
  ReaderRig rig;
  sim::Meter& meter = rig.AddMeter(0x1405, 240);
  sim::Module14xx first, second;
  second.module = 1;
  sim::PlaceModule14xx(meter, first);
  sim::PlaceArchives14xx(meter, 1500, 40);
  sim::PlacePages14xx(meter, first, {3}, {0, 2}, 1);
  rig.Open();
  auto record = RegisterDevice(rig, meter, {{0, 5, 0}, {1, 7, 2}});
  const std::string device = rig.folders.Device();

  for (const auto& [hours, days] : {std::pair<uint32_t, uint32_t>{1500, 40}, {1503, 41}}) {
    sim::PlaceArchives14xx(meter, hours, days);
    EXPECT_EQ(Update(*record, "gkdata1400"), std::vector<int32_t>{0});
    const auto dates = Numbers(device, "V2DateHour");
    ASSERT_EQ(dates.size(), hours - 1500 + 1079u);
    EXPECT_EQ(dates.front(), 422u);
    EXPECT_EQ(dates.back(), hours);
    EXPECT_EQ(fixtures::ReadRows(device, "V2DateHour").front()[0].size(), 4u);
    EXPECT_EQ(Numbers(device, "V2DateDay").size(), days);
    EXPECT_EQ(Numbers(rig.folders.Module(0), "V2UAHour").back(), hours);
    EXPECT_EQ(readertest::Values(rig.folders.Module(0), "V2UAHour").back(),
              sim::RecordValue14xx(true, sim::V2FieldVolume(0), hours));
    EXPECT_EQ(readertest::Values(rig.folders.Module(1), "V2UAHour").back(),
              sim::RecordValue14xx(true, sim::V2FieldVolume(2), hours));
    EXPECT_EQ(readertest::Values(rig.folders.Module(1), "V2StopDay").back(),
              sim::RecordValue14xx(false, sim::V2FieldStop(1), days));
    EXPECT_EQ(Numbers(rig.folders.Module(1), "V2StopDay").size(), days);
    EXPECT_EQ(Numbers(device, "V2Error").size(), 3u);
    EXPECT_EQ(Numbers(rig.folders.Module(0), "V2Error").size(), 2u);
  }
  EXPECT_EQ(Numbers(device, "V2ErrorH").size(), 4u);
}

}  // namespace
