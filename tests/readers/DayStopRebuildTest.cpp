// The early-firmware day stop-time rebuild over real table files, on archives whose day
// records or clock went wrong: day records out of order or off the day grid, a clock set back
// whole days where the hour ring overran, hours stamped far off together with their day
// records. Hour record k is stamped Z + k h with stop time k, day d ends at Z + 24 d h with
// the device's value 900 d, except where a row says otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/readers/DayStopFiles.h"
#include "tests/readers/DayStopOracle.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int64_t kZ = 700'000'000;
constexpr int64_t kHour = 3600;

// Hour records first..last, each stamped `shift` hours from its own hour.
struct HourRun {
  uint32_t first, last;
  int64_t shift = 0;
};
// A day record and its stamp, in hours from Z.
struct DayRecord {
  uint32_t number;
  int64_t hours;
};
// What a day stores: the device's value, or the sum of the stop times of hours first..last.
struct Stored {
  bool summed;
  uint32_t first = 0, last = 0;
};
constexpr Stored kDevice{false};
constexpr Stored Summed(uint32_t first, uint32_t last) { return {true, first, last}; }

struct Archive {
  const char* name;
  std::vector<DayRecord> days;  // in table order; every one is new
  std::vector<HourRun> hours;   // in table order
  std::vector<Stored> stored;   // of the day records by number, from the first
};

void PrintTo(const Archive& a, std::ostream* out) { *out << a.name; }

class DayStopRebuildOfWrongStamps : public testing::TestWithParam<Archive> {};

TEST_P(DayStopRebuildOfWrongStamps, KeepsTheDeviceValueOfEveryDayInDoubt) {
  const Archive& a = GetParam();
  dayoracle::Tables tables;
  for (const DayRecord& d : a.days)
    tables.dateDay.push_back({d.number, static_cast<uint32_t>(kZ + kHour * d.hours)});
  for (const HourRun& run : a.hours) {
    for (uint32_t k = run.first; k <= run.last; ++k) {
      tables.dateHour.push_back({k, static_cast<uint32_t>(kZ + kHour * (k + run.shift))});
      tables.stopHour.push_back({k, k});
    }
  }
  const uint32_t first = a.days.front().number;
  std::vector<uint32_t> device, expected;
  for (uint32_t d = first; d < first + a.stored.size(); ++d) device.push_back(900 * d);
  for (size_t i = 0; i < a.stored.size(); ++i) {
    uint32_t sum = 0;
    for (uint32_t k = a.stored[i].first; k <= a.stored[i].last; ++k) sum += k;
    expected.push_back(a.stored[i].summed ? sum : device[i]);
  }

  testsupport::TempDir dir;
  const std::string mod = dir.File("#0");
  std::filesystem::create_directories(mod);
  const auto rebuilt = daystopfiles::Rebuild(dir.path(), mod, tables, first, device);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(*rebuilt, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EarlyFirmware, DayStopRebuildOfWrongStamps,
    testing::Values(
        // Day 2 stamped a day late, as day 3: both in doubt.
        Archive{"DayRecordStampedAsTheNext",
                {{1, 24}, {2, 72}, {3, 72}},
                {{1, 72}},
                {Summed(1, 24), kDevice, kDevice}},
        Archive{"DayRecordsSwapped",
                {{1, 24}, {2, 72}, {3, 48}, {4, 96}},
                {{1, 96}},
                {Summed(1, 24), kDevice, kDevice, Summed(73, 96)}},
        // Day 2 stamped on the hours of day 32.
        Archive{"DayRecordStampedAMonthLate",
                {{1, 24}, {2, 768}, {3, 48}, {4, 96}},
                {{1, 800}},
                {Summed(1, 24), kDevice, kDevice, Summed(73, 96)}},
        // The table's first day record two hours early: off the day grid of the next.
        Archive{"FirstDayRecordTwoHoursEarly", {{2, 46}, {3, 72}}, {{1, 72}}, {kDevice, kDevice}},
        // Set back two days at hour 25; hours 1..24 are gone from the ring, so the hours stamped
        // on day 1 are day 3's.
        Archive{"ClockSetBackTwoDaysWhereTheRingOverran",
                {{1, 24}, {2, 0}, {3, 24}, {4, 48}},
                {{25, 96, -48}},
                {kDevice, kDevice, Summed(49, 72), Summed(73, 96)}},
        // Set back 30 days at hour 48 and right again at hour 73: day 3 ends before the first
        // real stamp, yet its own hours stand in it.
        Archive{"HoursAndTheirDayRecordsStampedAMonthEarly",
                {{1, 24}, {2, 48 - 720}, {3, 72 - 720}, {4, 96}},
                {{1, 47}, {48, 72, -720}, {73, 96}},
                {kDevice, kDevice, Summed(49, 72), Summed(73, 96)}}),
    [](const testing::TestParamInfo<Archive>& info) { return std::string(info.param.name); });

}  // namespace
