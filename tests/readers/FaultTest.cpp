// Readings on a faulty line and readings cut off by a second call: no archive row is lost or
// written twice.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

const std::vector<std::string> kHourTables{"DateHour", "TAHour", "TBHour", "UAHour", "MAHour",
                                           "UBHour", "MBHour", "EHour", "StopHour"};

int SlotOf(const std::string& table) {
  static const std::map<std::string, int> kSlots{
      {"DateHour", 156}, {"TAHour", 32}, {"TBHour", 33}, {"UAHour", 38}, {"MAHour", 62},
      {"UBHour", 39},    {"MBHour", 63}, {"EHour", 86},  {"StopHour", 158}, {"DateDay", 157},
      {"TADay", 92},     {"TBDay", 93},  {"UADay", 98},  {"MADay", 122},   {"UBDay", 99},
      {"MBDay", 123},    {"EDay", 146},  {"StopDay", 166}};
  return kSlots.at(table);
}

// Every hour table of `hourTables` and its day table hold records first..counter of their
// rings, each once.
void ExpectTables(ReaderRig& rig, const std::vector<std::string>& hourTables, uint32_t firstHour,
                  uint32_t hours, uint32_t days) {
  for (const std::string& hourTable : hourTables) {
    for (bool hour : {true, false}) {
      const std::string table =
          hour ? hourTable : hourTable.substr(0, hourTable.size() - 4) + "Day";
      const std::string folder =
          table.starts_with("Date") ? rig.folders.Device() : rig.folders.Module(0);
      std::vector<uint32_t> numbers;
      std::vector<uint64_t> values;
      for (uint32_t k = hour ? firstHour : 1; k <= (hour ? hours : days); ++k) {
        numbers.push_back(k);
        values.push_back(sim::RingValue10xx(SlotOf(table), k));
      }
      EXPECT_EQ(Numbers(folder, table), numbers) << table;
      EXPECT_EQ(Values(folder, table), values) << table;
    }
  }
}

TEST(FaultyLine, RandomFaultsLoseNoRowAndWriteNoneTwice) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
  module.ReadDataTimeOut = 150;
  sim::Meter& meter = *rig.meter;
  std::mt19937 random(20261217);
  uint32_t hours = 1200, days = 60, errors = 0;
  const uint32_t firstHour = hours - sim::kHourRecords + 1;
  int faults = 0;
  for (int reading = 0; reading < 200; ++reading) {
    sim::PlaceArchives10xx(meter, spec, hours, days);
    sim::PlacePages10xx(meter, spec, {errors}, {}, 0);
    // A fault in about every third reading: each costs the link a time-out or more.
    for (int f = random() % 3 == 0 ? 1 : 0; f > 0; --f, ++faults) {
      const int skip = static_cast<int>(random() % 12);
      switch (random() % 3) {
        case 0: meter.AddFault(sim::Fault::Silent(1 + skip % 2)); break;
        case 1: meter.AddFault(sim::Fault::CorruptSum(1)); break;
        default: meter.AddFault(sim::Fault::CutReply(1 + skip % 5)); break;
      }
    }
    ASSERT_TRUE(rig.Read("1001", &module)) << reading;
    meter.ClearFaults();
    hours += random() % 20;
    days += random() % 3 == 0 ? 1 : 0;
    errors += random() % 4;
  }
  // The last reading stored everything up to the counters it read.
  const auto counter = [&](uint32_t at) {
    return static_cast<uint32_t>(sim::GetLE(meter.ReadFlash(at, 4).data(), 4));
  };
  hours = counter(sim::kArchiveCountersAddress + 4);
  days = counter(sim::kArchiveCountersAddress + 8);
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>(200, 0));
  EXPECT_GT(faults, 40);
  ExpectTables(rig, {"DateHour", "UAHour", "StopHour"}, firstHour, hours, days);
  const auto errorRows = Numbers(rig.folders.Device(), "Error");
  EXPECT_EQ(errorRows.size(), sim::GetLE(meter.ReadFlash(sim::kErrorBase6x6, 2).data(), 2));
}

TEST(SecondCall, CancelsTheReadingUnderWayWhichReportsNothingMore) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1005, 200, spec);
  sim::Meter& meter = *rig.meter;
  sim::PlaceArchives10xx(meter, spec, 5000, 300);
  meter.ClearReceived();
  rig.Start("1005", &module);
  // Cut the first reading off inside its hour rings.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return meter.ReceivedCount(0x31) > 60; }));
  ASSERT_TRUE(rig.Read("1005", &module));
  testsupport::Pump(std::chrono::milliseconds(500));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  EXPECT_TRUE(rig.error.Codes().empty());
  ExpectTables(rig, kHourTables, 5000 - sim::kHourRecords + 1, 5000, 300);
}

}  // namespace

namespace {

// The line goes away in the middle of the hour rings: the reading waits and reports nothing;
// read again over a new line it stores every record once.
TEST(LineClosed, MidReadingStopsTheReadingWithoutLosingRows) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1005, 200, spec);
  module.ReadDataTimeOut = 100;
  sim::Meter& meter = *rig.meter;
  sim::PlaceArchives10xx(meter, spec, 5000, 300);
  meter.ClearReceived();
  rig.Start("1005", &module);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return meter.ReceivedCount(0x31) > 60; }));
  rig.line.reset();
  testsupport::Pump(std::chrono::milliseconds(1000));
  EXPECT_TRUE(rig.done.Codes().empty());
  EXPECT_TRUE(rig.error.Codes().empty());

  // A new line and port; the old port stays until the reader has let go of it.
  std::unique_ptr<TNewDevCom> old = std::move(rig.port);
  rig.Open();
  module.Port = rig.port.get();
  ASSERT_TRUE(rig.Read("1005", &module));
  testsupport::RunOnDevice([&] {
    old->SetOpen(false);
    old.reset();
  });
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  ExpectTables(rig, kHourTables, 5000 - sim::kHourRecords + 1, 5000, 300);
}

}  // namespace
