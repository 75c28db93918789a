// The module walk of the real family plug-ins over stub readers that log and report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "app/PluginCalls.h"
#include "app/connect/PortClaims.h"
#include "tests/family/FamilyPlugin.h"
#include "tests/support/TestSupport.h"

using familytest::FamilyExport;
using familytest::Reports;
using testsupport::Messages;
using testsupport::ReadFile;
using testsupport::RunOnDevice;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WriteFile;

namespace {

const std::string kStubDir = FAMILY_STUB_DIR;

struct ModuleSpec {
  int moduleType;
  std::string note;  // the stub's behaviour: "", "error" or "silent"
};

class ModuleWalkTest : public testing::Test {
 protected:
  // A registered device of `typeDevice` in base folder `name` with one module folder per spec;
  // the register file counts `counted` modules (the number of specs when negative); its
  // readers are looked for in `pathLib`.
  std::unique_ptr<TR88V_DataDevice> MakeDevice(int typeDevice, const std::vector<ModuleSpec>& specs,
                                               int counted = -1, const std::string& name = "7&9",
                                               const std::string& pathLib = kStubDir) {
    const std::string folder = base.File(name);
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/R88VDeviceReestr.ini",
              "[DeviceInfo]\nTypeDevice=" + std::to_string(typeDevice) + "\nAllModulesCounter=" +
                  std::to_string(counted < 0 ? specs.size() : counted) + "\n");
    for (size_t n = 0; n < specs.size(); ++n) {
      const std::string module = folder + "/#" + std::to_string(n);
      std::filesystem::create_directories(module);
      WriteFile(module + "/R88VModuleReestr.ini",
                "[Module]\nModuleType=" + std::to_string(specs[n].moduleType) +
                    "\nModuleNumber=" + std::to_string(n) +
                    "\n[DeviceInfo]\nTypeDevice=" + std::to_string(typeDevice) + "\n");
    }
    auto device = std::make_unique<TR88V_DataDevice>(base.path(), 0, nullptr, pathLib, folder);
    for (size_t n = 0; n < specs.size(); ++n)
      if (!specs[n].note.empty()) device->Modules[n]->Notes = {specs[n].note};
    return device;
  }

  // Starts the family's walk on the device thread, as the program does.
  void Walk(const std::string& family, TR88V_DataDevice* device) {
    auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport(family, kUpDadaBazaExport));
    ASSERT_NE(entry, nullptr);
    TNotification notify = reports.Notification();
    RunOnDevice([&] { entry(device, notify); });
  }

  bool WaitForReport() {
    return WaitUntil([&] { return !reports.Codes().empty(); }, std::chrono::seconds(5));
  }

  // "<reader> #<module>" of every reader call on the device in base folder `name`, in order.
  std::vector<std::string> ReaderCalls(const std::string& name = "7&9") {
    std::vector<std::string> calls;
    std::istringstream log(ReadFile(base.File(name + "/reader.log")));
    for (std::string line; std::getline(log, line);)
      calls.push_back(line.substr(0, line.find(" port=")));
    return calls;
  }
  std::string ReaderLog() { return ReadFile(base.File("7&9/reader.log")); }

  TempDir base;
  Reports reports;
};

using Calls = std::vector<std::string>;

TEST_F(ModuleWalkTest, AMissingReaderIsReportedAndTheWalkGoesOn) {
  auto device = MakeDevice(0x1405, {{1, ""}, {2, ""}, {3, ""}, {4, ""}});
  Messages::Expect();
  Walk("gkdata1000", device.get());
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(ReaderCalls(), (Calls{"gkdata1401 #0", "gkdata1402 #1", "gkdata1404 #3"}));
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Not library is found\n" + kStubDir + "/gkdata1403.so");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Error ");
  EXPECT_EQ(reports.Codes(), (std::vector<int32_t>{0}));
}

TEST_F(ModuleWalkTest, EveryReaderGetsTheDevicePortOnTheDeviceThread) {
  auto device = MakeDevice(0x1405, {{2, ""}, {2, ""}});
  device->Port = reinterpret_cast<TNewDevCom*>(0x5a50);  // the 10xx walk never drives the line
  Walk("gkdata1000", device.get());
  ASSERT_TRUE(WaitForReport());
  const std::string log = ReaderLog();
  EXPECT_EQ(ReaderCalls(), (Calls{"gkdata1402 #0", "gkdata1402 #1"}));
  EXPECT_EQ(log.find("thread=other"), std::string::npos) << log;
  EXPECT_EQ(device->Modules[0]->Port, device->Port);
  EXPECT_EQ(device->Modules[1]->Port, device->Port);
  EXPECT_NE(log.find("port=0x5a50"), std::string::npos) << log;
}

// One walk: a family, the modules, what the readers and the boxes show, the report.
struct WalkCase {
  const char* name;
  const char* family;
  int typeDevice;
  std::vector<ModuleSpec> modules;
  int counted;  // AllModulesCounter; -1: the number of modules
  Calls calls;
  std::vector<std::string> boxes;  // texts of the boxes, in order
  int32_t report;
};

class WalkTable : public ModuleWalkTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTable, ReadsTheModulesAndReports) {
  const WalkCase& c = GetParam();
  auto device = MakeDevice(c.typeDevice, c.modules, c.counted);
  for (size_t i = 0; i < c.boxes.size(); ++i) Messages::Expect();
  Walk(c.family, device.get());
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(ReaderCalls(), c.calls);
  ASSERT_TRUE(Messages::WaitForShown(c.boxes.size()));
  std::vector<std::string> boxes;
  for (const auto& box : Messages::Shown()) boxes.push_back(box.request.text);
  EXPECT_EQ(boxes, c.boxes);
  EXPECT_EQ(reports.Codes(), (std::vector<int32_t>{c.report}));
}

const std::string kMissing = "Not library is found\n" + kStubDir + "/";

INSTANTIATE_TEST_SUITE_P(
    Families, WalkTable,
    testing::Values(
        WalkCase{"Family10xxShowsTheReaderErrorAndGoesOn", "gkdata1000", 0x1405,
                 {{1, "error"}, {2, ""}}, -1, {"gkdata1401 #0", "gkdata1402 #1"}, {"Error"}, 0},
        WalkCase{"Family14xxShowsTheReaderErrorAndGoesOn", "gkdata1400", 0x1405,
                 {{1, ""}, {2, "error"}, {4, ""}}, -1,
                 {"gkdata1401 #0", "gkdata1402 #1", "gkdata1404 #2"}, {"Error"}, 0},
        WalkCase{"Family18xxNotesTheReaderErrorAndReports17", "gkdata1800", 0x1800,
                 {{1, ""}, {2, "error"}, {1, ""}}, -1,
                 {"gkdata1801 #0", "gkdata1802 #1", "gkdata1801 #2"}, {}, 17},
        WalkCase{"Family18xxWithoutErrorsReports0", "gkdata1800", 0x1800, {{1, ""}, {2, ""}}, -1,
                 {"gkdata1801 #0", "gkdata1802 #1"}, {}, 0},
        WalkCase{"Family18xxCountsAMissingReaderAsAFailure", "gkdata1800", 0x1800,
                 {{3, ""}, {1, ""}}, -1, {"gkdata1801 #1"}, {kMissing + "gkdata1803.so"}, 17},
        WalkCase{"DeviceWithoutModulesReportsAtOnce10xx", "gkdata1000", 0x1005, {}, 0, {}, {}, 0},
        WalkCase{"DeviceWithoutModulesReportsAfterThePulse14xx", "gkdata1400", 0x1405, {}, 0, {},
                 {}, 0},
        WalkCase{"DeviceWithoutModulesReportsAfterThePulse18xx", "gkdata1800", 0x1800, {}, 0, {},
                 {}, 0},
        WalkCase{"Type1900ReadsThe18xxReadersInEveryFamily", "gkdata1000", 0x1900,
                 {{1, ""}, {2, ""}}, -1, {"gkdata1801 #0", "gkdata1802 #1"}, {}, 0},
        WalkCase{"Type1900ReadsThe18xxReaders", "gkdata1800", 0x1900, {{2, ""}}, -1,
                 {"gkdata1802 #0"}, {}, 0},
        WalkCase{"Type1A00ReadsThe18xxReaders", "gkdata1800", 0x1A00, {{1, ""}}, -1,
                 {"gkdata1801 #0"}, {}, 0},
        WalkCase{"Type1901KeepsItsFamilyDigits", "gkdata1800", 0x1901, {{1, ""}}, -1, {},
                 {kMissing + "gkdata1901.so"}, 17},
        WalkCase{"ModuleTypeAbove255GivesThreeDigits", "gkdata1400", 0x1405, {{0x10A, ""}}, -1,
                 {}, {kMissing + "gkdata1410A.so"}, 0},
        WalkCase{"TheWalkStopsAtTheFirstModuleTheDeviceDoesNotHold", "gkdata1400", 0x1405,
                 {{1, ""}, {2, ""}}, 4, {"gkdata1401 #0", "gkdata1402 #1"}, {}, 0},
        WalkCase{"ModulesBeyondTheCountAreNotRead", "gkdata1000", 0x1405, {{1, ""}, {2, ""}}, 1,
                 {"gkdata1401 #0"}, {}, 0}),
    [](const testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

TEST_F(ModuleWalkTest, AWalkSpeaksTheLanguageOfTheDeviceRecord) {
  auto device = MakeDevice(0x1405, {{3, ""}});
  device->Language = 1;
  Messages::Expect();
  Walk("gkdata1400", device.get());
  ASSERT_TRUE(WaitForReport());
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Не найдена библиотека\n" + kStubDir + "/gkdata1403.so");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Ошибки ");
}

TEST_F(ModuleWalkTest, ASilentReaderHoldsTheWalk) {
  // A reader of its own: one that never reports keeps its turn, and no other test may wait for it.
  auto device = MakeDevice(0x1405, {{9, "silent"}, {2, ""}});
  Walk("gkdata1400", device.get());
  testsupport::Pump(std::chrono::milliseconds(700));
  EXPECT_EQ(ReaderCalls(), (Calls{"gkdata1409 #0"}));
  EXPECT_TRUE(reports.Codes().empty());
}

TEST_F(ModuleWalkTest, TheExportPostsACallFromTheWindowThreadToTheDeviceThread) {
  auto device = MakeDevice(0x1405, {{1, ""}});
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport("gkdata1000", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);
  entry(device.get(), reports.Notification());
  ASSERT_TRUE(WaitForReport());
  EXPECT_NE(ReaderLog().find("thread=device"), std::string::npos);
}

// A library folder of links: a module whose reader name is a family plug-in's, or whose library
// exports _GetDeviceInfo, is not read: the missing-reader box, then the next module.
struct NotAReaderCase {
  const char* name;
  const char* family;  // the family that walks
  int typeDevice;
  int moduleType;        // of module 0; module 1 is of type 1 (a stub reader)
  const char* linkName;  // the file module 0 asks for
  const char* linkedFamily;  // the family plug-in that file is
  const char* nextReader;
  int32_t report;
};

class NotAReaderTest : public ModuleWalkTest, public testing::WithParamInterface<NotAReaderCase> {
 protected:
  TempDir lib;
};

TEST_P(NotAReaderTest, CountsAsAMissingReader) {
  const NotAReaderCase& c = GetParam();
  const std::string next = std::string(c.nextReader) + ".so";
  std::filesystem::create_symlink(kStubDir + "/" + next, lib.File(next));
  std::filesystem::create_symlink(
      platform::JoinPath(familytest::LibraryFolder(), std::string(c.linkedFamily) + ".so"),
      lib.File(c.linkName));
  auto device = MakeDevice(c.typeDevice, {{c.moduleType, ""}, {1, ""}}, -1, "7&9", lib.path());
  Messages::Expect();
  Walk(c.family, device.get());
  ASSERT_TRUE(WaitForReport());
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Not library is found\n" + lib.File(c.linkName));
  EXPECT_EQ(ReaderCalls(), (Calls{std::string(c.nextReader) + " #1"}));
  EXPECT_EQ(reports.Codes(), (std::vector<int32_t>{c.report}));
}

INSTANTIATE_TEST_SUITE_P(
    Walks, NotAReaderTest,
    testing::Values(
        NotAReaderCase{"ModuleOfType0BehindTheAdapter", "gkdata1000", 0x1800, 0, "gkdata1800.so",
                       "gkdata1800", "gkdata1801", 0},
        NotAReaderCase{"ModuleOfType0In18xxFamily", "gkdata1800", 0x1800, 0, "gkdata1800.so",
                       "gkdata1800", "gkdata1801", 17},
        NotAReaderCase{"ModuleOfType0x100", "gkdata1400", 0x1405, 0x100, "gkdata14100.so",
                       "gkdata1400", "gkdata1401", 0},
        NotAReaderCase{"LibraryExportingGetDeviceInfo", "gkdata1400", 0x1405, 2, "gkdata1402.so",
                       "gkdata1000", "gkdata1401", 0}),
    [](const testing::TestParamInfo<NotAReaderCase>& p) { return std::string(p.param.name); });

TEST_F(ModuleWalkTest, TwoUpdatesAtOnceReadEachModuleOnceAndBothFreeTheirPorts) {
  auto first = MakeDevice(0x1405, {{1, ""}, {2, ""}, {4, ""}}, -1, "7&9");
  auto second = MakeDevice(0x1405, {{2, ""}, {1, ""}}, -1, "8&10");
  // The 10xx walk never drives the line: the ports are only the keys of their claims.
  first->Port = reinterpret_cast<TNewDevCom*>(0x5a50);
  second->Port = reinterpret_cast<TNewDevCom*>(0x5a60);
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport("gkdata1000", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);
  RunOnDevice([&] {
    // As the update command does: claim the port, then start; the end report frees it.
    ASSERT_TRUE(ClaimPort(first->Port));
    ASSERT_TRUE(ClaimPort(second->Port));
    entry(first.get(), UpdateEndReport(first->Port));
    entry(second.get(), UpdateEndReport(second->Port));
  });
  auto portsFree = [&] {
    bool free = false;
    RunOnDevice([&] {
      // Only a claim this check made is given back: a walk's own claim stays.
      const bool firstFree = ClaimPort(first->Port), secondFree = ClaimPort(second->Port);
      if (firstFree) ReleasePort(first->Port);
      if (secondFree) ReleasePort(second->Port);
      free = firstFree && secondFree;
    });
    return free;
  };
  EXPECT_TRUE(WaitUntil(portsFree, std::chrono::seconds(5)));
  EXPECT_EQ(ReaderCalls("7&9"), (Calls{"gkdata1401 #0", "gkdata1402 #1", "gkdata1404 #2"}));
  EXPECT_EQ(ReaderCalls("8&10"), (Calls{"gkdata1402 #0", "gkdata1401 #1"}));
}

// Two updates at once whose devices need the same readers: the walks take turns at each reader
// (which would cancel the reading it is busy with), so every module is read and both report.
TEST_F(ModuleWalkTest, TwoUpdatesNeedingOneReaderTakeTurnsAndBothReport) {
  auto first = MakeDevice(0x1405, {{1, ""}, {2, ""}}, -1, "7&9");
  auto second = MakeDevice(0x1405, {{1, ""}, {2, ""}}, -1, "8&10");
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(FamilyExport("gkdata1000", kUpDadaBazaExport));
  ASSERT_NE(entry, nullptr);
  Reports firstEnd, secondEnd;
  RunOnDevice([&] {
    entry(first.get(), firstEnd.Notification());
    entry(second.get(), secondEnd.Notification());
  });
  EXPECT_TRUE(WaitUntil([&] { return !firstEnd.Codes().empty() && !secondEnd.Codes().empty(); },
                        std::chrono::seconds(5)));
  EXPECT_EQ(firstEnd.Codes(), std::vector<int32_t>{0});
  EXPECT_EQ(secondEnd.Codes(), std::vector<int32_t>{0});
  EXPECT_EQ(ReaderCalls("7&9"), (Calls{"gkdata1401 #0", "gkdata1402 #1"}));
  EXPECT_EQ(ReaderCalls("8&10"), (Calls{"gkdata1401 #0", "gkdata1402 #1"}));
}

}  // namespace
