// The view plug-ins of the heat meters with two or three flow channels through the loader:
// exports, window name, size and first tab, and a grid over the module's tables.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace {

// What differs from member to member. The size and the first tab are those of the freshly opened
// window, before any click.
struct TMember {
  const char* type;
  QSize size;
  int firstTab;
  const char* energyTable;  // the hour energy table and how its one value shows
  int energyColumn;
  // Width in bytes of the energy field, which goes with the table generation: 4 for the tables
  // without a prefix and 8 for the V2 ones.
  int width;
  const char* shown;
};
// The stored energy is 10000 for all members. The 4-byte amounts have four decimals, giving
// 1.0000, and the 8-byte readings have six, giving 0.010000. The energy column moves right with
// the number of columns before it.
const TMember kMembers[] = {
    {"1005", {783, 540}, 1, "EHour", 5, 4, "1.0000"},
    {"1007", {763, 540}, 0, "EHour", 6, 4, "1.0000"},
    {"1405", {783, 540}, 0, "V2EHour", 5, 8, "0.010000"},
    {"1407", {783, 540}, 0, "V2EHour", 6, 8, "0.010000"},
    {"1408", {783, 540}, 0, "V2EHour", 6, 8, "0.010000"},
    {"1008", {783, 540}, 0, "EHour", 6, 4, "1.0000"},
    {"1009", {783, 540}, 0, "EHour", 6, 4, "1.0000"},
    {"100A", {783, 540}, 2, "EHour", 7, 4, "1.0000"},
    {"1409", {783, 540}, 0, "V2EHour", 6, 8, "0.010000"},
    {"140A", {783, 540}, 0, "V2EHour", 7, 8, "0.010000"},
    {"1809", {1208, 576}, 0, "V2EHour", 7, 8, "0.010000"},
};

// The type is read as hexadecimal, so "140A" is 0x140A. The high byte with 05 below it forms the
// device type, 0x1405, and the low byte 0x0A picks the member. NETR_BUILD_LIB_DIR has to be set in
// the environment of the run.
std::string LibraryPath(const std::string& type) {
  const auto code = static_cast<uint16_t>(std::stoul(type, nullptr, 16));
  const uint16_t deviceType = static_cast<uint16_t>((code & 0xFF00) | 0x05);
  return platform::JoinPath(std::getenv("NETR_BUILD_LIB_DIR"), platform::ViewLibraryName(deviceType, code & 0xFF));
}

// All members run in turn over one temporary directory, and each turn writes its tables again. A
// failed ASSERT ends the whole test, so the members after it are not tried.
TEST(HeatMeterPlugin, EveryMemberShowsItsWindowOverTheModulesTables) {
  testsupport::TempDir dir;
  const std::string device = dir.File("1234&R88"), module = device + "/#0";
  std::filesystem::create_directories(module);
  const uint32_t stamp = fixtures::DeviceSeconds(5, 3, 24, 15);
  for (const TMember& member : kMembers) {
    // The second character of the type decides the table names: "1005" has a 0 there and uses
    // plain names, while "1405" and "1809" use V2.
    const std::string type = member.type, prefix = type[1] == '0' ? "" : "V2";
    ASSERT_TRUE(fixtures::WriteDateTable(device, prefix + "DateHour", {{1, stamp}}, prefix.empty() ? 20 : 4));
    ASSERT_TRUE(fixtures::WriteValueTable(module, member.energyTable, "E", member.width,
                                          fixtures::Numbered(1, {prefix.empty() ? fixtures::TFieldValue(10000)
                                                                                : fixtures::TFieldValue(int64_t{10000})})));
    void* library = platform::LoadLibrary(LibraryPath(type));
    ASSERT_NE(library, nullptr) << platform::LastLoadError();
    // The entry function has the same name in each library, whereas the two exported variables
    // carry the type in theirs.
    auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, "_ViewBaza"));
    ASSERT_NE(viewBaza, nullptr) << type;
    auto preview = static_cast<void**>(platform::FindExport(library, ("_FPreView" + type).c_str()));
    ASSERT_NE(preview, nullptr) << type;
    // This is the address of the library's window pointer and not the window. The pointer is read
    // further down, after viewBaza has run.
    auto slot = static_cast<QWidget**>(platform::FindExport(library, ("_FViewBaza" + type).c_str()));
    ASSERT_NE(slot, nullptr) << type;

    TR88V_DataModule record(device, module, dir.path(), nullptr, 0);
    record.ShowDataArhive = 0;
    record.SerialDevice = 1234;
    record.ModuleNumber = 0;
    record.ModuleType = 10;
    record.Language = 0;
    record.Version = 107;
    viewBaza(&record, TNotification{});
    QWidget* window = *slot;
    ASSERT_NE(window, nullptr) << type;
    EXPECT_EQ(window->objectName().toStdString(), "FViewBaza" + type);
    // The title comes from the record, so it shows module type 10 for all members and the module
    // number as it is, 0.
    EXPECT_EQ(window->windowTitle().toStdString(), "№1234 Module №0  type  10");
    EXPECT_EQ(window->size(), member.size) << type;
    EXPECT_EQ(window->findChild<QTabWidget*>("PageControl1")->currentIndex(), member.firstTab) << type;
    QAbstractItemModel* hours = window->findChild<QTableView*>("GridHour")->model();
    // Model row 0 is the head row, so one stored hour makes two rows. Its stamp of 15:00 marks the
    // end of the hour and shows as 14:00.
    ASSERT_EQ(hours->rowCount(), 2) << type;
    EXPECT_EQ(hours->index(1, 0).data().toString().toStdString(), "05.03.24 14:00:00");
    EXPECT_EQ(hours->index(1, member.energyColumn).data().toString().toStdString(), member.shown) << type;
    // The window is closed before the record it was opened with goes out of scope at the end of
    // the turn.
    window->close();
  }
}

}  // namespace
