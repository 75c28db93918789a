// Whole readings of the built 10xx readers against the simulated network: every table compared
// with the meter's rings and pages, the current row, the requests on the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

// The ring slot of a table of module 0 with channels A..F = 0..5 and flows A..C = 0..2.
int SlotOf(const std::string& table) {
  const bool hour = table.ends_with("Hour");
  const std::string q = table.substr(0, table.size() - (hour ? 4 : 3));
  if (q == "Date") return hour ? 156 : 157;
  if (q == "Stop") return hour ? 158 : 166;
  if (q == "E") return hour ? 86 : 146;
  const int channel = q[1] - 'A';
  if (q[0] == 'T') return (hour ? 32 : 92) + channel;
  if (q[0] == 'U') return (hour ? 38 : 98) + channel;
  return (hour ? 62 : 122) + channel;  // M
}

// Expects the table to hold records max(1, counter - ring + 1) .. counter of its ring.
void ExpectRing(const std::string& folder, const std::string& table, uint32_t counter) {
  const int slot = SlotOf(table);
  const bool hour = sim::HourSlot10xx(slot);
  const uint32_t ring = hour ? sim::kHourRecords : sim::kDayRecords;
  const uint32_t first = counter >= ring ? counter - ring + 1 : 1;
  std::vector<uint32_t> numbers;
  std::vector<uint64_t> values;
  for (uint32_t k = first; k <= counter; ++k) {
    numbers.push_back(k);
    values.push_back(sim::RingValue10xx(slot, k));
  }
  EXPECT_EQ(Numbers(folder, table), numbers) << table;
  EXPECT_EQ(Values(folder, table), values) << table;
}

struct MemberCase {
  const char* type;
  std::vector<std::string> quantities;  // hour and day tables between Date and Stop
  int firstPage, lastPage;
};

const MemberCase kMembers[] = {
    {"1001", {"UA"}, 2, 2},
    {"1002", {"TA", "UA", "MA"}, 0, 2},
    {"1004", {"TA", "TB", "UA", "MA", "E"}, 0, 4},
    {"1005", {"TA", "TB", "UA", "MA", "UB", "MB", "E"}, 0, 4},
    {"1007", {"TA", "TB", "UA", "MA", "UB", "MB", "E"}, 0, 4},
    {"1008", {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "E"}, 0, 4},
    {"1009", {"TA", "TB", "TC", "UA", "MA", "UC", "MC", "E"}, 0, 4},
    {"100A", {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "UC", "MC", "E"}, 0, 4},
    {"100B", {"TA", "TB", "TC", "TD", "TE", "TF"}, 2, 3},
};

void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.type; }

class EveryMember : public testing::TestWithParam<MemberCase> {};

std::vector<uint32_t> ErrorPageReads(const sim::Meter& meter) {
  std::vector<uint32_t> pages;
  for (const sim::Request& r : meter.Received()) {
    if (r.code != 0x31 || r.parameters.size() != 5) continue;
    const uint32_t at = static_cast<uint32_t>(sim::GetLE(r.parameters.data(), 4));
    const uint32_t base = sim::kErrorBase6x6 + 1136;  // module 0's channel pages
    if (at >= base && at < base + 6 * 128 && (at - base) % 128 == 0 && r.parameters[4] == 128)
      pages.push_back((at - base) / 128);
  }
  return pages;
}

TEST_P(EveryMember, FirstReadingFillsEveryTableFromTheRingsAndASecondAddsNothing) {
  const MemberCase& c = GetParam();
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(readertest::TypeOf(c.type), 200, spec);
  sim::Meter& meter = *rig.meter;
  sim::PlaceArchives10xx(meter, spec, 5000, 300);
  sim::PlacePages10xx(meter, spec, {5, 0, 17}, {3, 3, 3, 3, 3, 3}, 2);

  ASSERT_TRUE(rig.Read(c.type, &module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  EXPECT_TRUE(rig.error.Codes().empty());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return rig.captions.Has("OK"); }));
  // The step texts in order; the ring reads' remaining counts come in between.
  std::vector<std::string> steps;
  for (const std::string& text : rig.captions.All())
    if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text[0]))) steps.push_back(text);
  EXPECT_EQ(steps, (std::vector<std::string>{"Current Value", "Hour archive", "Day archive",
                                             "Error archive", "OK"}));

  const std::string dev = rig.folders.Device(), mod = rig.folders.Module(0);
  const auto expectArchives = [&] {
    for (const char* suffix : {"Hour", "Day"}) {
      const uint32_t counter = std::string(suffix) == "Hour" ? 5000 : 300;
      ExpectRing(dev, std::string("Date") + suffix, counter);
      for (const std::string& q : c.quantities) ExpectRing(mod, q + suffix, counter);
      ExpectRing(mod, std::string("Stop") + suffix, counter);
    }
  };
  expectArchives();
  // Module pages F..L, in order, and no other.
  std::vector<uint32_t> pages;
  for (int p = c.firstPage; p <= c.lastPage; ++p) pages.push_back(static_cast<uint32_t>(p));
  EXPECT_EQ(ErrorPageReads(meter), pages);
  // Device: 5 records of channel 0, the 16 newest of channel 2's 17 (records 1..16).
  EXPECT_EQ(Numbers(dev, "Error").size(), 5u + 16u);
  EXPECT_EQ(Numbers(mod, "Error").size(), 3u * static_cast<size_t>(c.lastPage - c.firstPage + 1));
  EXPECT_EQ(Numbers(mod, "Edit"), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Numbers(mod, "Current"), std::vector<uint32_t>{1});

  meter.ClearReceived();
  ASSERT_TRUE(rig.Read(c.type, &module));
  expectArchives();
  EXPECT_EQ(Numbers(dev, "Error").size(), 5u + 16u);
  EXPECT_EQ(Numbers(mod, "Edit").size(), 2u);
  EXPECT_EQ(Numbers(dev, "ErrorH"), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Numbers(mod, "ErrorH"), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Numbers(mod, "EditH"), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Numbers(mod, "Current"), (std::vector<uint32_t>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Readers, EveryMember, testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

// The worked example of the error step: the bases, the first device page, the head row.
TEST(ErrorArchive, ReadsTheDevicePagesAtTheBaseAndStoresTheHeadsAfterThem) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1005, 200, spec);
  sim::Meter& meter = *rig.meter;
  sim::PlacePages10xx(meter, spec, {5}, {}, 0);
  ASSERT_TRUE(rig.Read("1005", &module));

  bool headRead = false, firstPage = false, editHead = false;
  for (const sim::Request& r : meter.Received()) {
    if (r.code != 0x31) continue;
    const uint32_t at = static_cast<uint32_t>(sim::GetLE(r.parameters.data(), 4));
    headRead |= at == 0x72568 && r.parameters[4] == 16;
    firstPage |= at == 0x72578 && r.parameters[4] == 128;
    editHead |= at == 0x74458 && r.parameters[4] == 2;
  }
  EXPECT_TRUE(headRead);
  EXPECT_TRUE(firstPage);
  EXPECT_TRUE(editHead);

  const std::string dev = rig.folders.Device();
  const auto rows = fixtures::ReadRows(dev, "Error");
  ASSERT_EQ(rows.size(), 5u);
  for (uint32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(sim::GetLE(reinterpret_cast<const uint8_t*>(rows[k][0].data()), 4), k + 1);
    std::string entry;
    for (size_t f = 1; f < rows[k].size(); ++f) entry += rows[k][f];
    const sim::Bytes expected = sim::ErrorEntry10xx(0, k);
    EXPECT_EQ(entry, std::string(expected.begin(), expected.end()));
  }
  const auto heads = fixtures::ReadRows(dev, "ErrorH");
  ASSERT_EQ(heads.size(), 1u);
  std::string h1(20, '\0');
  h1[0] = 5;
  EXPECT_EQ(heads[0][1], h1);
}

// Current values of 100A: the running hour added to the totals as the device keeps them.
TEST(CurrentValues, AddTheRunningHourToTheStoredTotals) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x100A, 200, spec);
  ASSERT_TRUE(rig.Read("100A", &module));

  const auto rows = fixtures::ReadRows(rig.folders.Module(0), "Current");
  ASSERT_EQ(rows.size(), 1u);
  const auto& row = rows[0];
  ASSERT_EQ(row.size(), 21u);
  const auto num = [&](size_t f) {
    return sim::GetLE(reinterpret_cast<const uint8_t*>(row[f].data()), row[f].size());
  };
  const auto flt = [&](size_t f) {
    float v;
    std::memcpy(&v, row[f].data(), 4);
    return v;
  };
  EXPECT_EQ(row[1].size(), 20u);
  EXPECT_EQ(row[1][2], '.');  // dd.MM.yy
  EXPECT_EQ(num(2), spec.clock);
  EXPECT_EQ(flt(3), 20.5f);   // TA
  EXPECT_EQ(flt(5), 22.5f);   // TC
  EXPECT_EQ(flt(6), 1.25f);   // QVA
  EXPECT_EQ(flt(7), 2.5f);    // QMA
  EXPECT_EQ(flt(11), 7.5f);   // QMC
  // Volume A: 1000000 + (-150 / 100 = -1); mass A: 2000000 + 199 / 100.
  EXPECT_EQ(num(12), 999'999u);
  EXPECT_EQ(num(13), 2'000'001u);
  EXPECT_EQ(num(14), 1'000'998u);  // UB: 1001000 + (-250 / 100)
  EXPECT_EQ(flt(18), 0.125f);  // EV of module 0
  // Energy: the running hour is 100 times finer above firmware 123.
  EXPECT_EQ(num(19), 3'000'000u + 12345u / 100u);
  EXPECT_EQ(num(20), 7200u + 60u);  // Stop
}

// Channel B's running hour in 1005 only below firmware 131; the hour energy undivided up to
// 123.
TEST(CurrentValues, FollowTheFirmwareVersionRules) {
  struct Case {
    uint16_t version;
    uint64_t ub, e;
  } cases[] = {
      {130, 1'001'000 - 2, 3'000'000 + 123},
      {131, 1'001'000, 3'000'000 + 123},
      {123, 1'001'000 - 2, 3'000'000 + 12345},
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    sim::Module10xx spec;
    TR88V_DataModule& module = rig.Module10xx(0x1005, c.version, spec);
    ASSERT_TRUE(rig.Read("1005", &module));
    const auto rows = fixtures::ReadRows(rig.folders.Module(0), "Current");
    ASSERT_EQ(rows.size(), 1u);
    const auto num = [&](size_t f) {
      return sim::GetLE(reinterpret_cast<const uint8_t*>(rows[0][f].data()), rows[0][f].size());
    };
    EXPECT_EQ(num(11), c.ub) << c.version;  // UB
    EXPECT_EQ(num(14), c.e) << c.version;   // E
  }
}

TEST(Identity, AnotherDeviceGivesError1AndWritesNothing) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1005, 200, spec);
  sim::Meter& meter = *rig.meter;
  sim::PlaceArchives10xx(meter, spec, 100, 10);
  module.SerialDevice += 1;
  ASSERT_TRUE(rig.Read("1005", &module));
  EXPECT_EQ(rig.error.Codes(), std::vector<int32_t>{1});
  EXPECT_TRUE(rig.done.Codes().empty());
  for (const auto& [folder, table] : std::vector<std::pair<std::string, std::string>>{
           {rig.folders.Module(0), "Current"}, {rig.folders.Device(), "DateHour"},
           {rig.folders.Device(), "ErrorH"}, {rig.folders.Module(0), "EditH"}})
    EXPECT_TRUE(Numbers(folder, table).empty()) << table;
  // Only the identity request went out.
  testsupport::Pump(std::chrono::milliseconds(100));
  const auto received = meter.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].code, 0x0F);
}

// 1007 reads its constant temperature after the archives, also when no ring delivered.
TEST(ConstantTemperature, IsReadAtTheDeviceStructureAndWrittenToTheRegister) {
  ReaderRig rig;
  sim::Module10xx spec;
  spec.module = 2;
  TR88V_DataModule& module = rig.Module10xx(0x1007, 200, spec);
  sim::Meter& meter = *rig.meter;
  meter.WriteFlash(0x1B2, {0x00, 0x00, 0xC8, 0x41});
  for (int reading = 0; reading < 2; ++reading) {
    meter.ClearReceived();
    module.TConst = 0;
    ASSERT_TRUE(rig.Read("1007", &module));
    EXPECT_EQ(module.TConst, 25.0f);
    bool read = false;
    for (const sim::Request& r : meter.Received())
      read |= r.code == 0x31 && sim::GetLE(r.parameters.data(), 4) == 0x1B2 && r.parameters[4] == 4;
    EXPECT_TRUE(read) << reading;
    platform::IniFile ini(rig.folders.Module(2) + "/R88VModuleReestr.ini");
    EXPECT_EQ(ini.ReadFloat("Module", "TConst", 0), 25.0);
  }
}

// Day temperatures: the signed 16-bit value in a 4-byte field, or alone in 100B's 2 bytes.
TEST(DayTemperature, IsStoredAsTheDeviceSignedValue) {
  for (const auto& [type, width] : std::vector<std::pair<std::string, size_t>>{{"1002", 4}, {"100B", 2}}) {
    ReaderRig rig;
    sim::Module10xx spec;
    TR88V_DataModule& module = rig.Module10xx(readertest::TypeOf(type), 200, spec);
    sim::Meter& meter = *rig.meter;
    sim::PlaceArchives10xx(meter, spec, 30, 3);
    meter.PlaceRing(sim::Meter::SlotRing(92, sim::kDayRecords, 2), 3,
                    [](uint32_t) { return uint64_t{0xFE0C}; });  // -5.00
    ASSERT_TRUE(rig.Read(type, &module));
    const auto rows = fixtures::ReadRows(rig.folders.Module(0), "TADay");
    ASSERT_EQ(rows.size(), 3u) << type;
    std::string expected = "\x0C\xFE";
    expected.resize(width, '\0');
    EXPECT_EQ(rows[2][1], expected) << type;
  }
}

}  // namespace

namespace {

// What the early-firmware rebuild stores for a day record of module `module`: 0 for a day that
// ends before the first hour "DateHour" holds; the sum of the stop times of the 24 hours
// stamped after the day's start up to and including its end when "DateHour" holds every one of
// them and the module's "StopHour" too; the device's value for any other day. The meter's
// values are `value`'s; its hour record k ends at kHourTimeZero + 3600 k.
enum class DayStopKind { Zero, Device, Sum };
struct DayStop {
  DayStopKind kind;
  uint64_t value;
};

class RebuiltDayStops {
 public:
  RebuiltDayStops(int module, const std::vector<uint32_t>& dateHours,
                  const std::vector<uint32_t>& stopHours,
                  const sim::RingValues10xx& value = sim::RingValue10xx)
      : module_(module),
        dates_(dateHours.begin(), dateHours.end()),
        stops_(stopHours.begin(), stopHours.end()),
        value_(value) {}

  DayStop Of(uint32_t day) const {
    const uint64_t end = value_(157, day);
    if (dates_.empty() || end < value_(156, *dates_.begin())) return {DayStopKind::Zero, 0};
    const int64_t last = (static_cast<int64_t>(end) - sim::kHourTimeZero) / 3600;
    uint64_t sum = 0;
    for (int64_t k = last - 23; k <= last; ++k) {
      const uint32_t hour = static_cast<uint32_t>(k);
      if (k < 1 || !dates_.contains(hour) || !stops_.contains(hour))
        return {DayStopKind::Device, value_(166 + module_, day)};
      sum += value_(158 + module_, hour);
    }
    return {DayStopKind::Sum, sum};
  }
  // The values of days 1..days.
  std::vector<uint64_t> Values(uint32_t days) const {
    std::vector<uint64_t> out;
    for (uint32_t day = 1; day <= days; ++day) out.push_back(Of(day).value);
    return out;
  }

 private:
  int module_;
  std::set<uint32_t> dates_, stops_;
  sim::RingValues10xx value_;
};

// The sum of the stop times of hour records first..last at `slot`.
uint64_t HourStopSum(int slot, uint32_t first, uint32_t last) {
  uint64_t sum = 0;
  for (uint32_t k = first; k <= last; ++k) sum += sim::RingValue10xx(slot, k);
  return sum;
}

// The meter's values with day record k ending with hour record 24 k (day k holds hours
// 24 k - 23 .. 24 k).
uint64_t DaysOfWholeHours(int slot, uint32_t k) {
  return slot == 157 ? sim::kHourTimeZero + uint64_t{86400} * k : sim::RingValue10xx(slot, k);
}

TEST(DayStopRebuild, SumsTheStoredHoursOfEachDayBelowFirmware120) {
  for (uint16_t version : {119, 120}) {
    ReaderRig rig;
    sim::Module10xx spec;
    TR88V_DataModule& module = rig.Module10xx(0x1001, version, spec);
    sim::PlaceArchives10xx(*rig.meter, spec, 5000, 300);
    ASSERT_TRUE(rig.Read("1001", &module));

    const RebuiltDayStops rebuilt(0, Numbers(rig.folders.Device(), "DateHour"),
                                  Numbers(rig.folders.Module(0), "StopHour"));
    std::vector<uint64_t> expected;
    std::map<DayStopKind, int> kinds;
    for (uint32_t day = 1; day <= 300; ++day) {
      const DayStop stop = rebuilt.Of(day);
      ++kinds[stop.kind];
      expected.push_back(version >= 120 ? sim::RingValue10xx(166, day) : stop.value);
    }
    // Days before, across and inside the stored hours, and days past them, all occur.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(Values(rig.folders.Module(0), "StopDay"), expected) << version;
  }
}

// A module added to the device later: a 1008 (module 0) read at 1500 hours fills "DateHour"
// and "DateDay"; then a 1001 of early firmware is added as module 1 and read at 2400 hours, so
// its "StopHour" covers only the newest hours of "DateHour". Each hour pairs with the stop
// record of its own number: days before the first stored hour are 0, days with an hour the
// new module has no stop record of keep the device's value, the days it covers are summed.
TEST(DayStopRebuild, PairsEachHourWithTheStopRecordOfItsOwnNumber) {
  ReaderRig rig;
  sim::Module10xx first;
  TR88V_DataModule& old = rig.Module10xx(0x1008, 200, first);
  sim::PlaceArchives10xx(*rig.meter, first, 1500, 62);
  ASSERT_TRUE(rig.Read("1008", &old));

  sim::Module10xx added;
  added.module = 1;
  sim::PlaceArchives10xx(*rig.meter, added, 2400, 100);
  TR88V_DataModule& module = rig.NewModule(1, *rig.meter);
  module.Version = 119;
  ASSERT_TRUE(rig.Read("1001", &module));

  const std::vector<uint32_t> dateHours = Numbers(rig.folders.Device(), "DateHour");
  const std::vector<uint32_t> stopHours = Numbers(rig.folders.Module(1), "StopHour");
  ASSERT_FALSE(dateHours.empty());
  ASSERT_FALSE(stopHours.empty());
  ASSERT_LT(stopHours.size(), dateHours.size());  // the fixture: the tables are not aligned
  ASSERT_EQ(dateHours.back(), 2400u);
  ASSERT_EQ(stopHours.back(), 2400u);

  const RebuiltDayStops rebuilt(1, dateHours, stopHours);
  std::map<DayStopKind, int> kinds;
  for (uint32_t day = 1; day <= 100; ++day) ++kinds[rebuilt.Of(day).kind];
  // Days before, across and inside the new module's hours all occur.
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_EQ(Values(rig.folders.Module(1), "StopDay"), rebuilt.Values(100));
}

// The hour ring overran between two readings, so "DateHour" has a gap. A 1008 (module 0) is
// read at 1500 hours and 62 days; a 1001 of early firmware added as module 1 is read first at
// 3000 hours and 125 days: "DateHour" holds 421..1500 and 1921..3000. No day is closed by an
// hour of another day: the days in and across the gap keep the device's values, the days
// wholly inside 1921..3000 are summed.
TEST(DayStopRebuild, KeepsTheDeviceValueOfTheDaysInAGapOfTheStoredHours) {
  ReaderRig rig;
  sim::Module10xx first;
  TR88V_DataModule& old = rig.Module10xx(0x1008, 200, first);
  sim::PlaceArchives10xx(*rig.meter, first, 1500, 62, DaysOfWholeHours);
  ASSERT_TRUE(rig.Read("1008", &old));

  sim::Module10xx added;
  added.module = 1;
  sim::PlaceArchives10xx(*rig.meter, added, 3000, 125, DaysOfWholeHours);
  TR88V_DataModule& module = rig.NewModule(1, *rig.meter);
  module.Version = 119;
  ASSERT_TRUE(rig.Read("1001", &module));

  const std::vector<uint32_t> dateHours = Numbers(rig.folders.Device(), "DateHour");
  ASSERT_EQ(dateHours.size(), 2160u);
  ASSERT_EQ(dateHours[1079], 1500u);  // the fixture: the stored hours jump from 1500 to 1921
  ASSERT_EQ(dateHours[1080], 1921u);
  ASSERT_EQ(Numbers(rig.folders.Module(1), "StopDay").size(), 125u);

  const RebuiltDayStops rebuilt(1, dateHours, Numbers(rig.folders.Module(1), "StopHour"),
                                DaysOfWholeHours);
  const std::vector<uint64_t> stored = Values(rig.folders.Module(1), "StopDay");
  EXPECT_EQ(stored, rebuilt.Values(125));
  EXPECT_EQ(stored[16], 0u);  // day 17 ends before hour 421
  for (uint32_t day = 18; day <= 80; ++day)
    EXPECT_EQ(stored[day - 1], DaysOfWholeHours(167, day)) << day;
  EXPECT_EQ(stored[80], HourStopSum(159, 1921, 1944));
  EXPECT_EQ(stored[124], HourStopSum(159, 2977, 3000));
}

// One module of early firmware read at 1530 hours and 63 days, then at 2700 hours and 112
// days: "DateHour" holds 451..1530 and 1621..2700. A first day only partly stored and the days
// in and across the gap keep the device's values; a day ending before hour 451 is 0.
class DayStopRebuildAcrossAGap : public testing::TestWithParam<const char*> {};

TEST_P(DayStopRebuildAcrossAGap, SumsOnlyTheDaysWhoseEveryHourIsStored) {
  const std::string type = GetParam();
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(readertest::TypeOf(type), 119, spec);
  const std::string dev = rig.folders.Device(), mod = rig.folders.Module(0);
  const auto device = [](uint32_t day) { return DaysOfWholeHours(166, day); };

  sim::PlaceArchives10xx(*rig.meter, spec, 1530, 63, DaysOfWholeHours);
  ASSERT_TRUE(rig.Read(type, &module));
  ASSERT_EQ(Numbers(dev, "DateHour").front(), 451u);
  std::vector<uint64_t> stored = Values(mod, "StopDay");
  EXPECT_EQ(stored, RebuiltDayStops(0, Numbers(dev, "DateHour"), Numbers(mod, "StopHour"),
                                    DaysOfWholeHours)
                        .Values(63));
  ASSERT_EQ(stored.size(), 63u);
  EXPECT_EQ(stored[17], 0u);                            // day 18 ends at hour 432
  EXPECT_EQ(stored[18], device(19));                    // hours 433..450 were overwritten
  EXPECT_EQ(stored[19], HourStopSum(158, 457, 480));    // day 20
  EXPECT_EQ(stored[62], HourStopSum(158, 1489, 1512));  // day 63

  sim::PlaceArchives10xx(*rig.meter, spec, 2700, 112, DaysOfWholeHours);
  ASSERT_TRUE(rig.Read(type, &module));
  const std::vector<uint32_t> dateHours = Numbers(dev, "DateHour");
  ASSERT_EQ(dateHours.size(), 2160u);
  ASSERT_EQ(dateHours[1079], 1530u);  // the fixture: the stored hours jump from 1530 to 1621
  ASSERT_EQ(dateHours[1080], 1621u);
  stored = Values(mod, "StopDay");
  EXPECT_EQ(stored, RebuiltDayStops(0, dateHours, Numbers(mod, "StopHour"), DaysOfWholeHours)
                        .Values(112));
  ASSERT_EQ(stored.size(), 112u);
  for (uint32_t day = 64; day <= 68; ++day) EXPECT_EQ(stored[day - 1], device(day)) << day;
  EXPECT_EQ(stored[68], HourStopSum(158, 1633, 1656));  // day 69
  EXPECT_EQ(stored[111], HourStopSum(158, 2665, 2688));  // day 112
}

INSTANTIATE_TEST_SUITE_P(EarlyFirmware, DayStopRebuildAcrossAGap,
                         testing::Values("1001", "1005", "100B"));

// Stamps of "DateHour" (slot 156) and "DateDay" (slot 157) records written wrong: `restamp`
// turns the right stamp of record k into the one the meter holds.
using Restamp = std::function<uint64_t(int slot, uint32_t k, uint64_t right)>;
constexpr uint64_t kErased = 0xFFFFFFFFu;
constexpr int64_t kDaysLater400 = int64_t{400} * 86400;

// Hour records first..last shifted by `shift` seconds; erased where `shift` is 0.
Restamp Hours(uint32_t first, uint32_t last, int64_t shift) {
  return [=](int slot, uint32_t k, uint64_t right) {
    if (slot != 156 || k < first || k > last) return right;
    return shift == 0 ? kErased : static_cast<uint64_t>(static_cast<int64_t>(right) + shift);
  };
}
Restamp Hour(uint32_t k, int64_t shift) { return Hours(k, k, shift); }
// An extra hour record at `extra` (erased, or stamped as the one before it): every record from
// it on holds the stamp of the record before, as when the clock is set back an hour.
Restamp ExtraHourAt(uint32_t extra, bool erased) {
  return [=](int slot, uint32_t k, uint64_t right) {
    if (slot != 156 || k < extra) return right;
    return erased && k == extra ? kErased : right - 3600;
  };
}
// Day records first..last shifted by `shift` seconds.
Restamp Days(uint32_t first, uint32_t last, int64_t shift) {
  return [=](int slot, uint32_t k, uint64_t right) {
    return slot == 157 && k >= first && k <= last ? right + shift : right;
  };
}
// Every stamp moved back onto the day grid, so that 0 is a day's end too, and hour 451
// stamped 0.
uint64_t FirstHourStampedZeroOnTheDayGrid(int slot, uint32_t k, uint64_t right) {
  if (slot == 156 && k == 451) return 0;
  return slot == 156 || slot == 157 ? right - sim::kHourTimeZero % 86400 : right;
}

struct WrongHourStamp {
  const char* name;
  Restamp restamp;
  std::vector<std::pair<uint32_t, uint32_t>> reads;  // hours and days at each reading
  std::vector<uint32_t> deviceDays;  // the days that keep the device's value
  uint32_t lastZeroDay = 18;         // the other days up to this one are 0
};

void PrintTo(const WrongHourStamp& wrong, std::ostream* out) { *out << wrong.name; }

// Days first..last.
std::vector<uint32_t> DayRange(uint32_t first, uint32_t last, std::vector<uint32_t> more = {}) {
  for (uint32_t day = first; day <= last; ++day) more.push_back(day);
  return more;
}

// One 1001 of early firmware read at 1530 hours and 63 days ("DateHour" holds 451..1530; day d
// holds hours 24 d - 23 .. 24 d), some cases once more later (at 2700 hours and 112 days: a
// gap 1531..1620; or at 1800 hours and 75 days), with some stamps written wrong. Each day is
// placed by its own day record and decided by its own hours: a wrong stamp makes only the
// days it stands in keep the device's value; days 1..18 end before the stored hours (0)
// unless a record is stamped on their hours; every other day is the sum of the stop times of
// the 24 records stamped with its hours.
class DayStopRebuildWrongStamp : public testing::TestWithParam<WrongHourStamp> {};

TEST_P(DayStopRebuildWrongStamp, KeepsTheDeviceValueOfItsOwnDayOnly) {
  const WrongHourStamp wrong = GetParam();
  const sim::RingValues10xx values = [wrong](int slot, uint32_t k) {
    return wrong.restamp(slot, k, DaysOfWholeHours(slot, k));
  };
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 119, spec);
  for (const auto& [hours, days] : wrong.reads) {
    sim::PlaceArchives10xx(*rig.meter, spec, hours, days, values);
    ASSERT_TRUE(rig.Read("1001", &module));
  }
  ASSERT_EQ(Numbers(rig.folders.Device(), "DateHour").front(), 451u);

  // The hour record the meter stamped with each time.
  std::map<uint64_t, uint32_t> recordAt;
  for (uint32_t k = 1; k <= wrong.reads.back().first; ++k) recordAt[values(156, k)] = k;
  const std::vector<uint64_t> stored = Values(rig.folders.Module(0), "StopDay");
  const uint32_t lastDay = wrong.reads.back().second;
  ASSERT_EQ(stored.size(), lastDay);
  for (uint32_t day = 1; day <= lastDay; ++day) {
    if (std::find(wrong.deviceDays.begin(), wrong.deviceDays.end(), day) != wrong.deviceDays.end()) {
      EXPECT_EQ(stored[day - 1], DaysOfWholeHours(166, day)) << day;
      continue;
    }
    if (day <= wrong.lastZeroDay) {
      EXPECT_EQ(stored[day - 1], 0u) << day;
      continue;
    }
    uint64_t sum = 0;
    for (uint64_t hour = 0; hour < 24; ++hour) {
      const auto record = recordAt.find(values(157, day) - 3600 * hour);
      ASSERT_NE(record, recordAt.end()) << "the fixture: day " << day << " is whole";
      sum += sim::RingValue10xx(158, record->second);
    }
    EXPECT_EQ(stored[day - 1], sum) << day;
  }
}

const std::vector<std::pair<uint32_t, uint32_t>> kOneRead{{1530, 63}};
const std::vector<std::pair<uint32_t, uint32_t>> kReadsAcrossAGap{{1530, 63}, {2700, 112}};
const std::vector<std::pair<uint32_t, uint32_t>> kReadsPastDay63{{1530, 63}, {1800, 75}};

INSTANTIATE_TEST_SUITE_P(
    EarlyFirmware, DayStopRebuildWrongStamp,
    testing::Values(
        WrongHourStamp{"ErasedFirstHour", Hour(451, 0), kOneRead, {19}},
        WrongHourStamp{"ErasedHour600", Hour(600, 0), kOneRead, {19, 25}},
        WrongHourStamp{"Hour590StampedLater", Hour(590, kDaysLater400), kOneRead, {19, 25}},
        WrongHourStamp{"TwoHoursStampedLater", Hours(590, 591, kDaysLater400), kOneRead, {19, 25}},
        // Stamped on day 15's hours: day 15 keeps the device's value rather than 0.
        WrongHourStamp{"Hour590StampedEarlier", Hour(590, -kDaysLater400 / 40), kOneRead, {15, 19, 25}},
        WrongHourStamp{"ErasedLastHourOfTheLastDay", Hour(1512, 0), kOneRead, {19, 63}},
        WrongHourStamp{"ErasedNewestHour", Hour(1530, 0), kOneRead, {19}},
        WrongHourStamp{"ErasedFirstHourAfterAGap", Hour(1621, 0), kReadsAcrossAGap, DayRange(64, 68, {19})},
        WrongHourStamp{"HourStampedLaterAfterAGap", Hour(2000, kDaysLater400), kReadsAcrossAGap,
                       DayRange(64, 68, {19, 84})},
        WrongHourStamp{"ClockSetBackAnHourInDay25", ExtraHourAt(590, false), kOneRead, {19, 25}},
        WrongHourStamp{"ExtraErasedHourInDay25", ExtraHourAt(590, true), kOneRead, {19, 25}},
        WrongHourStamp{"Hours901To1530StampedEarlier", Hours(901, 1530, -kDaysLater400), kOneRead,
                       DayRange(38, 63, {19})},
        // The first real stamp is hour 1001's: days 19..41 end before it, nothing stamped on
        // their hours.
        WrongHourStamp{"Hours451To1000StampedLater", Hours(451, 1000, kDaysLater400), kOneRead,
                       {42}, 41},
        WrongHourStamp{"Hours1621To2300StampedLaterAfterAGap", Hours(1621, 2300, kDaysLater400),
                       kReadsAcrossAGap, DayRange(64, 96, {19})},
        WrongHourStamp{"NewestDayStampedLaterThenOneMoreDay", Hours(1488, 1512, kDaysLater400),
                       {{1530, 63}, {1536, 64}}, {19, 62, 63}},
        WrongHourStamp{"FirstHourStampedEarlier", Hour(451, -kDaysLater400), kOneRead, {19}},
        WrongHourStamp{"FirstHourStampedZeroOnTheDayGrid", FirstHourStampedZeroOnTheDayGrid, kOneRead, {19}},
        WrongHourStamp{"ClockSetBackInDay25sFirstHour", ExtraHourAt(578, false), kOneRead, {19, 25}},
        WrongHourStamp{"ExtraErasedHourBeforeDay25", ExtraHourAt(577, true), kOneRead, {19, 25}},
        WrongHourStamp{"Day25sEndRecordWrittenTwice", ExtraHourAt(601, false), kOneRead, {19, 25}},
        WrongHourStamp{"Hours700To704Stamped30HoursEarly", Hours(700, 704, -30 * 3600), kOneRead,
                       {19, 28, 29, 30}},
        WrongHourStamp{"FirstDayRecord7sLate", Days(1, 1, 7), kOneRead, {19}},
        WrongHourStamp{"EveryDayRecordHalfAnHourOff", Days(1, 63, 1800), kOneRead, DayRange(19, 63)},
        // Day 63 was stored at the first reading, before day 64's record came.
        WrongHourStamp{"Day64RecordStampedADayEarly", Days(64, 64, -86400), kReadsPastDay63, {19, 64}},
        WrongHourStamp{"Day64RecordStampedTwoHoursEarly", Days(64, 64, -7200), kReadsPastDay63,
                       {19, 64, 65}},
        // Read with both its neighbours: off the day grid of either.
        WrongHourStamp{"Day40RecordStampedTwoHoursEarly", Days(40, 40, -7200), kOneRead,
                       {19, 39, 40, 41}}),
    [](const testing::TestParamInfo<WrongHourStamp>& info) { return std::string(info.param.name); });

TEST(Repetition, EveryResendIsShownWithTheLinkCount) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
  module.ReadDataTimeOut = 100;
  rig.meter->AddFault(sim::Fault::Silent(2));
  ASSERT_TRUE(rig.Read("1001", &module));
  std::vector<std::string> repetitions;
  for (const std::string& text : rig.captions.All())
    if (text.starts_with("Repetition")) repetitions.push_back(text);
  ASSERT_EQ(repetitions.size(), 2u);
  // Two blanks between the word and the count; the count is the link's running one.
  EXPECT_TRUE(repetitions[0].starts_with("Repetition  "));
  const int first = std::stoi(repetitions[0].substr(12));
  EXPECT_EQ(repetitions[1], "Repetition  " + std::to_string(first + 1));
}

}  // namespace

namespace {

// A "DateHour" made by a reader of the other width is appended through its own descriptor.
TEST(SharedDateHour, IsAppendedThroughTheWidthOfWhicheverReaderMadeIt) {
  for (const auto& [maker, reader, size] : std::vector<std::tuple<std::string, std::string, size_t>>{
           {"1001", "1004", 8}, {"1004", "1001", 24}}) {
    ReaderRig rig;
    sim::Module10xx spec;
    TR88V_DataModule& module = rig.Module10xx(readertest::TypeOf(reader), 200, spec);
    sim::PlaceArchives10xx(*rig.meter, spec, 30, 2);
    module.Port = nullptr;  // the maker only creates its tables
    rig.Call(maker, &module, {}, {});
    module.Port = rig.port.get();
    ASSERT_TRUE(rig.Read(reader, &module));
    const auto rows = fixtures::ReadRows(rig.folders.Device(), "DateHour");
    ASSERT_EQ(rows.size(), 30u) << maker;
    EXPECT_EQ(rows[0][0].size() + rows[0][1].size(), size) << maker;
    EXPECT_EQ(Numbers(rig.folders.Device(), "DateHour").back(), 30u);
    EXPECT_EQ(Values(rig.folders.Device(), "DateHour").back(), sim::RingValue10xx(156, 30));
  }
}

}  // namespace

namespace {

// Which records of a device channel a reading appends, from the stored head row and the
// device's head: oldest first, the 16 newest when more are new, a drop of more than 32768 a
// wrap of the 16-bit head.
TEST(ErrorHeads, NewRecordsFollowTheStoredAndTheDevicesHead) {
  struct Case {
    uint16_t stored;
    uint32_t written;  // records the device channel has written (head = written mod 65536)
    uint32_t first, count;  // records appended
  } cases[] = {
      {0, 5, 0, 5},           {20, 36, 20, 16},  {20, 37, 21, 16},
      {65530, 65540, 65530, 10}, {10, 5, 0, 0},  {7, 7, 0, 0},
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    sim::Module10xx spec;
    TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
    sim::PlacePages10xx(*rig.meter, spec, {c.written}, {}, 0);
    const std::string dev = rig.folders.Device();
    std::filesystem::create_directories(dev);
    std::vector<uint8_t> heads(20, 0);
    heads[0] = static_cast<uint8_t>(c.stored);
    heads[1] = static_cast<uint8_t>(c.stored >> 8);
    ASSERT_TRUE(fixtures::WriteTable(dev, "ErrorH", "NumberRecord,C,4,0,false,H1,C,20,0,false",
                                     {{1, fixtures::TFieldValue::Bytes(heads)}}));
    ASSERT_TRUE(rig.Read("1001", &module));
    const auto rows = fixtures::ReadRows(dev, "Error");
    ASSERT_EQ(rows.size(), c.count) << c.stored << " -> " << c.written;
    for (uint32_t i = 0; i < c.count; ++i) {
      std::string entry;
      for (size_t f = 1; f < rows[i].size(); ++f) entry += rows[i][f];
      const sim::Bytes expected = sim::ErrorEntry10xx(0, c.first + i);
      EXPECT_EQ(entry, std::string(expected.begin(), expected.end())) << c.stored << " " << i;
    }
    const auto headRows = fixtures::ReadRows(dev, "ErrorH");
    ASSERT_EQ(headRows.size(), 2u);
    EXPECT_EQ(sim::GetLE(reinterpret_cast<const uint8_t*>(headRows[1][1].data()), 2),
              c.written & 0xFFFF);
  }
}

}  // namespace
