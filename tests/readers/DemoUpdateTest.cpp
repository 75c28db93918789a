// The demo network's 10xx meter (address 5, a 1001 module with filled archives), 14xx meter
// (address 7, a 1405 module), 18xx meter (address 9, type 0x1800: a 1801, a 1809, a 180A, a
// 180B and a 180C module) and 0x1900 device (address 11, a 1802, 1804, 1806, 1805, 1807 and
// 1808 module) identified and then updated through their family plug-ins, as
// `scripts/run --demo` lets a newcomer do by hand: the update fills every module's tables. The
// demo meters have run for three years: every ring has turned over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/register/DataDevice.h"
#include "app/register/DeviceConnectInfo.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "platform/IniFile.h"
#include "tests/readers/ReaderRig.h"
#include "tests/sim/Demo.h"

namespace {

using readertest::Numbers;
using readertest::Values;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

void SearchReply(void*, int16_t, const uint8_t*) {}

// Identifies the meter of `net` at `address` and updates it through `family`; the device
// folder.
std::string IdentifyAndUpdate(const testsupport::TempDir& base, sim::Network& net,
                              uint8_t address, const std::string& family) {
  net.SetEcho(sim::Echo::Frames);
  auto line = net.OpenPty();
  EXPECT_TRUE(line);
  if (!line) return {};
  const sim::Identity id = net.GetMeter(address).GetIdentity();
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
    link->SetSlaveNetAddress(address);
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
  info.NetAddress = address;
  familytest::Reports identified, failed;
  auto identify = reinterpret_cast<TGetDeviceInfo>(
      familytest::FamilyExport(family, kGetDeviceInfoExport));
  EXPECT_NE(identify, nullptr);
  if (!identify) return device;
  RunOnDevice([&] { identify(&info, identified.Notification(), failed.Notification()); });
  EXPECT_TRUE(WaitUntil([&] { return !identified.Codes().empty(); }, std::chrono::seconds(20)));
  RunOnDevice([&] { link.reset(); });

  // The update the program's "Up date baza" starts.
  TR88V_DataDevice record(base.path(), 0, &label, familytest::LibraryFolder(), device);
  record.Port = port.get();
  familytest::Reports updated;
  auto update = reinterpret_cast<TFamilyUpDadaBaza>(
      familytest::FamilyExport(family, kUpDadaBazaExport));
  EXPECT_NE(update, nullptr);
  if (update) {
    RunOnDevice([&] { update(&record, updated.Notification()); });
    EXPECT_TRUE(WaitUntil([&] { return !updated.Codes().empty(); }, std::chrono::seconds(60)));
  }
  EXPECT_EQ(updated.Codes(), std::vector<int32_t>{0});
  RunOnDevice([&] {
    port->SetOpen(false);
    port.reset();
  });
  return device;
}

std::string ModuleFolder(const std::string& device, size_t module) {
  return device + "/#" + std::to_string(module);
}

// The device has module folders #0..#(modules - 1) and no more; every table of the device's
// folder and of its module folders holds rows.
void ExpectEveryTableFilled(const std::string& device, size_t modules) {
  EXPECT_FALSE(std::filesystem::exists(ModuleFolder(device, modules))) << device;
  std::vector<std::string> folders{device};
  for (size_t m = 0; m < modules; ++m) folders.push_back(ModuleFolder(device, m));
  for (const std::string& folder : folders) {
    const std::vector<std::string> tables = fixtures::TableNames(folder);
    EXPECT_FALSE(tables.empty()) << folder;
    for (const std::string& table : tables)
      EXPECT_FALSE(fixtures::ReadRows(folder, table).empty()) << folder << " " << table;
  }
}

// The archives end on 2026-12-01 00:00 (device seconds since 2000); the error and
// parameter-change records lie within the last weeks of the archives.
constexpr uint64_t kArchiveEnd = 849'398'400;
// The hour and day records the demo meters have written.
constexpr uint32_t kDemoDays = 1110, kDemoHours = kDemoDays * 24;

void ExpectRecentRecords(const std::string& folder, const std::string& table) {
  const auto dates = Values(folder, table, 5);
  ASSERT_FALSE(dates.empty()) << table;
  for (uint64_t date : dates) {
    EXPECT_LT(date, kArchiveEnd) << table;
    EXPECT_GT(date, kArchiveEnd - 62 * 86400) << table;
  }
}

// Each value lies in [low, high].
void ExpectWithin(const std::vector<uint64_t>& values, uint64_t low, uint64_t high,
                  const std::string& what) {
  ASSERT_FALSE(values.empty()) << what;
  for (uint64_t v : values) {
    EXPECT_GE(v, low) << what;
    EXPECT_LE(v, high) << what;
  }
}

// Totals never go down and grow by `low`..`high` from one row to the next.
void ExpectGrowing(const std::vector<uint64_t>& totals, uint64_t low, uint64_t high,
                   const std::string& what) {
  std::vector<uint64_t> steps;
  for (size_t i = 1; i < totals.size(); ++i) steps.push_back(totals[i] - totals[i - 1]);
  ExpectWithin(steps, low, high, what);
}

// The module types whose readers read a constant temperature from the meter, and its key in the
// module register.
struct ConstantReader {
  int type;
  const char* key;
};
constexpr ConstantReader kConstantReaders[] = {
    {0x1007, "TConst"}, {0x1406, "TConst"}, {0x1407, "TConst"}, {0x1806, "TConst"}, {0x1807, "TD"}};

// Every module of the device (folders #0 ..) whose reader reads a constant from the meter holds
// a realistic temperature under its key after the update; the other modules hold none. `family`
// is the device's family (0x1000, 0x1400, 0x1800); the number of such modules.
size_t ExpectRealisticConstants(const std::string& device, int family) {
  size_t found = 0;
  for (size_t m = 0; std::filesystem::exists(ModuleFolder(device, m)); ++m) {
    const std::string module = ModuleFolder(device, m);
    platform::IniFile record(module + "/R88VModuleReestr.ini");
    const int type = family | record.ReadInteger("Module", "ModuleType", 0);
    const auto reader = std::find_if(std::begin(kConstantReaders), std::end(kConstantReaders),
                                     [type](const ConstantReader& r) { return r.type == type; });
    if (reader == std::end(kConstantReaders)) {
      // "TD" is also a constant of every 18xx module's block; "TConst" only a reader writes.
      EXPECT_EQ(record.ReadFloat("Module", "TConst", -1000), -1000) << module;
      continue;
    }
    ++found;
    const double constant = record.ReadFloat("Module", reader->key, -1000);
    EXPECT_GE(constant, 1.0) << module << " " << reader->key;
    EXPECT_LE(constant, 100.0) << module << " " << reader->key;
  }
  return found;
}

// The same for the demo network's meter at `address`.
std::string IdentifyAndUpdate(const testsupport::TempDir& base, uint8_t address,
                              const std::string& family) {
  sim::Network net;
  sim::BuildDemoNetwork(net);
  return IdentifyAndUpdate(base, net, address, family);
}

TEST(DemoNetwork, UpdatingThe10xxMeterFillsItsTables) {
  testsupport::TempDir base;
  const std::string device = IdentifyAndUpdate(base, 5, "gkdata1000");

  const std::string module = device + "/#0";
  const auto hours = Numbers(module, "UAHour");
  ASSERT_EQ(hours.size(), 1080u);  // both rings full
  EXPECT_EQ(hours.back(), kDemoHours);
  EXPECT_EQ(Numbers(device, "DateHour").size(), 1080u);
  EXPECT_EQ(Numbers(device, "DateDay").size(), 550u);
  EXPECT_EQ(Numbers(device, "DateDay").back(), kDemoDays);
  EXPECT_EQ(Numbers(module, "StopDay").size(), 550u);
  EXPECT_EQ(Numbers(module, "Current").size(), 1u);
  EXPECT_EQ(Numbers(device, "Error").size(), 8u);
  EXPECT_EQ(Numbers(module, "Error").size(), 3u);
  EXPECT_EQ(Numbers(module, "Edit").size(), 4u);
  ExpectEveryTableFilled(device, 1);
  // Plausible readings: an hour's volume 0.9 .. 2.2 m3 (x 1e4), a day's 24 times that; the
  // archives end at the meter's clock; the records are recent.
  ExpectWithin(Values(module, "UAHour"), 9'000, 22'000, "UAHour");
  ExpectWithin(Values(module, "UADay"), 24 * 9'000, 24 * 22'000, "UADay");
  EXPECT_EQ(Values(device, "DateHour").back(), kArchiveEnd);
  EXPECT_EQ(Values(device, "DateDay").back(), kArchiveEnd);
  ExpectRecentRecords(device, "Error");
  ExpectRecentRecords(module, "Edit");
  EXPECT_EQ(ExpectRealisticConstants(device, 0x1000), 0u);
}

TEST(DemoNetwork, UpdatingThe14xxMeterFillsItsTables) {
  testsupport::TempDir base;
  const std::string device = IdentifyAndUpdate(base, 7, "gkdata1400");
  const std::string module = device + "/#0";
  const auto hours = Numbers(module, "V2UAHour");
  ASSERT_EQ(hours.size(), 1079u);  // a wrapped ring read directly on an empty table
  EXPECT_EQ(hours.back(), kDemoHours);
  EXPECT_EQ(Numbers(device, "V2DateHour").size(), 1079u);
  EXPECT_EQ(Numbers(device, "V2DateDay").size(), 549u);
  EXPECT_EQ(Numbers(device, "V2DateDay").front(), kDemoDays - 548);
  EXPECT_EQ(Numbers(module, "V2StopDay").size(), 549u);
  EXPECT_EQ(Numbers(module, "V2EDay").size(), 549u);
  EXPECT_EQ(fixtures::ReadRows(module, "V2Current").size(), 1u);
  EXPECT_EQ(Numbers(device, "V2Error").size(), 8u);
  EXPECT_EQ(Numbers(module, "V2Error").size(), 3u);
  EXPECT_EQ(Numbers(module, "V2Edit").size(), 4u);
  EXPECT_EQ(Numbers(module, "V2UBHour").size(), 1079u);  // flow channel B
  EXPECT_EQ(Numbers(module, "V2MBDay").size(), 549u);
  ExpectEveryTableFilled(device, 1);
  // Plausible readings: supply 60 .. 95 degrees, return 35 .. 55 (x 100); the totals of volume
  // (m3 x 1e6) and energy (GJ x 1e6) grow hour by hour.
  ExpectWithin(Values(module, "V2TAHour"), 6'000, 9'500, "V2TAHour");
  ExpectWithin(Values(module, "V2TBHour"), 3'500, 5'500, "V2TBHour");
  ExpectGrowing(Values(module, "V2UAHour"), 900'000, 2'200'000, "V2UAHour");
  ExpectGrowing(Values(module, "V2UADay"), 24 * 900'000, 24 * 2'200'000, "V2UADay");
  ExpectGrowing(Values(module, "V2EHour"), 90'000, 230'000, "V2EHour");
  EXPECT_EQ(Values(device, "V2DateHour").back(), kArchiveEnd);
  // The current values: supply temperature and the volume total of channel A (m3 x 1e6).
  const auto current = fixtures::ReadRows(module, "V2Current");
  ASSERT_EQ(current.size(), 1u);
  ASSERT_GE(current[0].size(), 10u);
  float supply = 0;
  std::memcpy(&supply, current[0][3].data(), 4);
  EXPECT_GE(supply, 60.0f);
  EXPECT_LE(supply, 95.0f);
  const uint64_t total = sim::GetLE(reinterpret_cast<const uint8_t*>(current[0][9].data()), 8);
  EXPECT_EQ(total, Values(module, "V2UAHour").back());
  ExpectRecentRecords(device, "V2Error");
  ExpectRecentRecords(module, "V2Edit");
  EXPECT_EQ(ExpectRealisticConstants(device, 0x1400), 0u);
}

TEST(DemoNetwork, UpdatingThe18xxMeterFillsItsTables) {
  testsupport::TempDir base;
  const std::string device = IdentifyAndUpdate(base, 9, "gkdata1800");
  const std::string module = device + "/#0";
  const auto hours = Numbers(module, "V2UAHour");
  ASSERT_EQ(hours.size(), 2160u);  // the whole 2160-record ring, turned over
  EXPECT_EQ(hours.front(), kDemoHours - 2159);
  EXPECT_EQ(Numbers(device, "V2DateHour").size(), 2160u);
  EXPECT_EQ(Numbers(device, "V2DateDay").size(), 1100u);
  EXPECT_EQ(Numbers(device, "V2DateDay").front(), kDemoDays - 1099);
  EXPECT_EQ(Numbers(module, "V2UADay").size(), 1100u);
  EXPECT_EQ(fixtures::ReadRows(module, "V2Current").size(), 1u);
  ExpectGrowing(Values(module, "V2UAHour"), 900'000, 2'200'000, "V2UAHour");
  EXPECT_EQ(Values(device, "V2DateHour").back(), kArchiveEnd);
  ExpectRecentRecords(device, "V2Error");
  ExpectRecentRecords(module, "V2Edit");
}

// The demo's 18xx devices: the module types each carries, in module order, and the records
// each holds (whole rings). Together they carry every 18xx module type.
struct Demo18xxCase {
  const char* name;
  uint8_t address;
  std::vector<int> moduleTypes;
  size_t hours, days;
  size_t constantReaders;  // modules whose readers read a constant from the meter
};

const Demo18xxCase kDemo18xxCases[] = {
    {"Meter1800", 9, {0x01, 0x09, 0x0A, 0x0B, 0x0C}, 2160, 1100, 0},
    {"Device1900", 11, {0x02, 0x04, 0x06, 0x05, 0x07, 0x08}, 2160, 1100, 2},
};

void PrintTo(const Demo18xxCase& c, std::ostream* out) { *out << c.name; }

class Demo18xxDevice : public testing::TestWithParam<Demo18xxCase> {};

TEST_P(Demo18xxDevice, UpdateFillsEveryTableOfEveryModule) {
  const Demo18xxCase& c = GetParam();
  testsupport::TempDir base;
  const std::string device = IdentifyAndUpdate(base, c.address, "gkdata1800");
  EXPECT_EQ(Numbers(device, "V2DateHour").size(), c.hours);
  EXPECT_EQ(Numbers(device, "V2DateDay").size(), c.days);
  EXPECT_EQ(Values(device, "V2DateHour").back(), kArchiveEnd);
  ExpectEveryTableFilled(device, c.moduleTypes.size());
  for (size_t m = 0; m < c.moduleTypes.size(); ++m) {
    const std::string module = ModuleFolder(device, m);
    platform::IniFile record(module + "/R88VModuleReestr.ini");
    EXPECT_EQ(record.ReadInteger("Module", "ModuleType", -1), c.moduleTypes[m]) << module;
    EXPECT_EQ(fixtures::ReadRows(module, "V2Current").size(), 1u) << module;
    EXPECT_EQ(Numbers(module, "V2Error").size(), 3u) << module;
    EXPECT_EQ(Numbers(module, "V2Edit").size(), 4u) << module;
    ExpectRecentRecords(module, "V2Edit");
    // Each module reads the heating circuit: supply 60 .. 95 degrees (x 100), a volume total
    // that grows hour by hour (m3 x 1e6).
    const std::vector<std::string> tables = fixtures::TableNames(module);
    const auto has = [&](const std::string& table) {
      return std::find(tables.begin(), tables.end(), table) != tables.end();
    };
    if (has("V2TAHour")) ExpectWithin(Values(module, "V2TAHour"), 6'000, 9'500, module);
    if (has("V2UAHour"))
      ExpectGrowing(Values(module, "V2UAHour"), 900'000, 2'200'000, module);
  }
  EXPECT_EQ(ExpectRealisticConstants(device, 0x1800), c.constantReaders);
}

INSTANTIATE_TEST_SUITE_P(DemoNetwork, Demo18xxDevice, testing::ValuesIn(kDemo18xxCases),
                         [](const testing::TestParamInfo<Demo18xxCase>& info) {
                           return std::string(info.param.name);
                         });

// A device of type 0x1900 belongs to the 0x1800 family: gkdata1800 identifies it from its
// 476-byte block and its update reads a 1807, a 1804 and a 180B module with the 18xx readers.
TEST(Device1900, IsIdentifiedAndReadWithThe18xxReaders) {
  testsupport::TempDir base;
  sim::Network net;
  const sim::Meter& meter = sim::AddMeter18xx(net, 7, 0x1900, 4242, 300, {0x07, 0x04, 0x0B}, 2500, 40);
  const std::string device = IdentifyAndUpdate(base, net, 7, "gkdata1800");
  EXPECT_EQ(meter.GetIdentity().type, 0x1900);
  // The 1807 reader made the shared date table, 20-byte numbers, the whole 2160-record ring.
  const auto dates = Numbers(device, "V2DateHour");
  ASSERT_EQ(dates.size(), 2160u);
  EXPECT_EQ(dates.front(), 2500u - 2160u + 1u);
  EXPECT_EQ(fixtures::ReadRows(device, "V2DateHour").front()[0].size(), 20u);
  EXPECT_EQ(Numbers(device, "V2DateDay").size(), 40u);
  for (const auto& [module, table] :
       std::vector<std::pair<std::string, std::string>>{{"#0", "V2UAHour"}, {"#1", "V2PAHour"},
                                                        {"#2", "V2TAHour"}}) {
    const auto rows = Numbers(device + "/" + module, table);
    ASSERT_EQ(rows.size(), 2160u) << module;
    EXPECT_EQ(rows.back(), 2500u) << module;
    EXPECT_EQ(fixtures::ReadRows(device + "/" + module, "V2Current").size(), 1u) << module;
  }
  EXPECT_EQ(Numbers(device + "/#1", "V2EDay").size(), 40u);
  EXPECT_EQ(Numbers(device + "/#2", "V2TBDay").size(), 40u);
  EXPECT_TRUE(Numbers(device + "/#2", "V2TFDay").empty());  // no channel F in the block
  EXPECT_EQ(Numbers(device + "/#0", "V2Error").size(), 2u);
  EXPECT_EQ(Numbers(device, "V2Error").size(), 4u);
}

}  // namespace
