// The readers' mended edges: absent channels, a time-out of 0, a table held by someone else.
#include <gtest/gtest.h>

#include <thread>

#include "components/VqCustomTable.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;

// Flow channel B set to 255: its stages are passed over, its current values are zero.
TEST(AbsentChannel, SkipsItsStagesAndReadsZero) {
  ReaderRig rig;
  sim::Module10xx spec;
  spec.flow = {0, 255, 2};
  TR88V_DataModule& module = rig.Module10xx(0x1005, 200, spec);
  module.FSB = 255;
  sim::PlaceArchives10xx(*rig.meter, spec, 100, 5);
  ASSERT_TRUE(rig.Read("1005", &module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  const std::string mod = rig.folders.Module(0);
  for (const char* table : {"UBHour", "MBHour", "UBDay", "MBDay"})
    EXPECT_TRUE(Numbers(mod, table).empty()) << table;
  EXPECT_EQ(Numbers(mod, "UAHour").size(), 100u);
  EXPECT_EQ(Numbers(mod, "EDay").size(), 5u);
  // No ring of flow channel B was asked for.
  for (const sim::Request& r : rig.meter->Received()) {
    if (r.code != 0x31) continue;
    const uint32_t at = static_cast<uint32_t>(sim::GetLE(r.parameters.data(), 4));
    EXPECT_FALSE(at >= sim::DefaultFlashSlot(39) && at < sim::DefaultFlashSlot(40)) << at;
  }
  const auto rows = fixtures::ReadRows(mod, "Current");
  ASSERT_EQ(rows.size(), 1u);
  for (size_t field : {7u, 8u, 11u, 12u})  // QVB, QMB, UB, MB
    EXPECT_EQ(rows[0][field], std::string(rows[0][field].size(), '\0')) << field;
}

// A time-out of 0 or less in the module record means 2000 ms: a lost reply is sent again.
TEST(ReadTimeOut, ZeroMeans2000Milliseconds) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
  module.ReadDataTimeOut = 0;
  rig.meter->AddFault(sim::Fault::Silent(1));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(rig.Read("1001", &module, std::chrono::seconds(20)));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
}

// A table another holder keeps open is tried again for up to a second before it reports.
TEST(BusyTable, IsTriedAgainUntilItsHolderLetsGo) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
  // The first reading creates the tables.
  ASSERT_TRUE(rig.Read("1001", &module));
  TVqCustomTable holder;
  holder.SetPath(rig.folders.Module(0));
  holder.SetTableName("Current");
  holder.SetActive(true);
  ASSERT_TRUE(holder.GetActive());
  rig.Start("1001", &module);
  testsupport::Pump(std::chrono::milliseconds(500));
  holder.SetActive(false);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return rig.done.Codes().size() == 2; }));
  EXPECT_EQ(Numbers(rig.folders.Module(0), "Current"), (std::vector<uint32_t>{1, 2}));
}

}  // namespace

namespace {

// Through an infrared adapter: the port is switched to infrared and reopened, no echo is
// awaited, and the reading completes.
TEST(Infrared, ReopensThePortAndReadsWithoutEcho) {
  ReaderRig rig;
  rig.net.SetEcho(sim::Echo::None);
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
  module.IrDA = true;
  sim::PlaceArchives10xx(*rig.meter, spec, 50, 3);
  ASSERT_TRUE(rig.Read("1001", &module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  EXPECT_EQ(Numbers(rig.folders.Device(), "DateHour").size(), 50u);
  bool open = false;
  testsupport::RunOnDevice([&] { open = rig.port->GetOpen(); });
  EXPECT_TRUE(open);
}

}  // namespace
