// Value grids, report totals and report heads at a real meter's archive edges: an erased record
// (stamped 0xFFFFFFFF, all bytes 0xFF) between readings, numbering that starts again after the
// archives were cleared, 32-bit stop readings that wrap, a second energy table that is missing
// or short, stamps past 2099, and the heads of the 180A Edit report.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "plugins/views/1401/Profile.h"
#include "plugins/views/1407/Profile.h"
#include "plugins/views/1409/Profile.h"
#include "plugins/views/1801/Profile.h"
#include "plugins/views/1805/Profile.h"
#include "plugins/views/1807/Profile.h"
#include "plugins/views/1809/Profile.h"
#include "plugins/views/180A/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;
using fixtures::TValueRecord;
using Strings = std::vector<std::string>;

constexpr auto tabHour = TFViewBaza::tabHour;
constexpr int32_t kErasedNumber = -1;  // NumberRecord of an erased record (all 0xFF)
constexpr uint32_t kErased = 0xFFFFFFFF;

// Each test writes date and value tables into the fixture's device and module folders, sets the
// options in Record(), calls Show with a profile and then compares grid columns or report totals
// with texts worked out by hand. Options and tables are set before Show, because the shown window
// is what the checks read.
class ArchiveEdges : public ViewerFixture, public testing::Test {
 protected:
  ArchiveEdges() {
    // The Edit report test below expects this number in its page head, as "type 10".
    Record().ModuleType = 10;
  }
  // The Hour grid's column headed `head` (English heads).
  Strings HourColumn(const std::string& head) {
    const Strings heads = Heads(tabHour);
    const auto at = std::find(heads.begin(), heads.end(), head);
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A missing
    // head gives an empty list, so the caller's comparison fails as well.
    EXPECT_NE(at, heads.end()) << head;
    return at == heads.end() ? Strings{} : Column(tabHour, static_cast<int>(at - heads.begin()));
  }
  // Prints a tab of the shown window (fixed-width layout) and returns its builder.
  TVqPrS& Print(TFViewBaza::TTab tab) {
    TVqPrS& builder = Window().ReportForm().Builder(tab);
    // The layout device and the measurer must be in place before the print click builds the pages.
    // The measurer's fixed sizes keep the layout independent of the fonts on the machine.
    builder.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    Window().SpeedButtonPrintClick(tab);
    // The preview is closed at once; the builder belongs to the report form, so its totals and
    // bands can still be read afterwards.
    if (builder.PreviewForm()) builder.PreviewForm()->close();
    return builder;
  }
};

// An hour is shown by its beginning, so stamp t, midnight of 01.03.13, appears as 28.02.13 23:00.
// The differences must skip the erased record: 1.5 - 1.0 = 0.5 and 120 - 60 = 60 s for the row
// after it. Subtracting its all-0xFF value instead would give a wrong figure.
TEST_F(ArchiveEdges, ReadingsAcrossAnErasedRecordDifferFromTheNearestEarlierRealRecord) {
  // 28.02.13 23:00, an erased record, 01.03.13 00:00 and 01:00: volume readings 1.0, 1.5, 2.5,
  // stop readings 60, 120, 300 s.
  const uint32_t t = DeviceSeconds(1, 3, 13);
  struct Case {
    const views::TViewerProfile* profile;
    bool erasedValues;  // the value tables hold the erased record too (all 0xFF)
    bool accumulative;
    const char* begin;  // "28.02.13": the whole table; "01.03.13": from the record after the erased one
    Strings volume, stop;
    // Checked only for accumulative cases: the readings of the last real record before the range,
    // here record 1 with 1.0 and 60 s, although the erased record lies between it and the range.
    double startVolume, startStop;
  };
  // With erasedValues false the value tables are one record shorter than the date table, so equal
  // row positions no longer mean the same hour. The accumulative cases show the readings
  // themselves, 1.5 and 2.5, where the others show growth.
  const Case cases[] = {
      {&views::kProfile1401, true, false, "28.02.13", {"1.000000", "0.500000", "1.000000"}, {"0:01:00", "0:01:00", "0:03:00"}, 0, 0},
      {&views::kProfile1801, true, false, "28.02.13", {"1.000000", "0.500000", "1.000000"}, {"0:01:00", "0:01:00", "0:03:00"}, 0, 0},
      {&views::kProfile1801, false, false, "28.02.13", {"1.000000", "0.500000", "1.000000"}, {"0:01:00", "0:01:00", "0:03:00"}, 0, 0},
      {&views::kProfile1401, true, false, "01.03.13", {"0.500000", "1.000000"}, {"0:01:00", "0:03:00"}, 0, 0},
      {&views::kProfile1401, true, true, "01.03.13", {"1.500000", "2.500000"}, {"0:02:00", "0:05:00"}, 1.0, 60},
      {&views::kProfile1801, false, true, "01.03.13", {"1.500000", "2.500000"}, {"0:02:00", "0:05:00"}, 1.0, 60},
  };
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour",
                                       {{1, t}, {kErasedNumber, kErased}, {3, t + 3600}, {4, t + 7200}}));
  for (const Case& c : cases) {
    std::vector<TValueRecord> volume{{1, int64_t{1000000}}, {3, int64_t{1500000}}, {4, int64_t{2500000}}};
    std::vector<TValueRecord> stop{{1, uint32_t{60}}, {3, uint32_t{120}}, {4, uint32_t{300}}};
    if (c.erasedValues) {
      // Put second, at the same place as in the date table. Minus one fills all eight bytes with
      // 0xFF.
      volume.insert(volume.begin() + 1, {kErasedNumber, int64_t{-1}});
      stop.insert(stop.begin() + 1, {kErasedNumber, kErased});
    }
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, volume));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, stop));
    // Set in every pass, because the cases share one fixture and an accumulative one would
    // otherwise affect those after it.
    Record().Accumulative = c.accumulative;
    Show(*c.profile);
    TypeRange(tabHour, c.begin, "02.03.13");
    const std::string label = std::string(c.profile->type) + " " + c.begin + (c.accumulative ? " acc" : "");
    EXPECT_EQ(Column(tabHour, 1), c.volume) << label;
    EXPECT_EQ(Column(tabHour, 2), c.stop) << label;
    if (!c.accumulative) continue;
    EXPECT_DOUBLE_EQ(*Window().HourStartValues[1], c.startVolume) << label;
    EXPECT_DOUBLE_EQ(*Window().HourStartValues[2], c.startStop) << label;
    // The report totals the growth since the start value: 2.5 - 1.0 and 300 - 60 s.
    TVqPrS& hour = Print(tabHour);
    EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "1.5", "0:04:00"})) << label;
  }
}

// Unlike a real record at position 0, which shows its whole reading in the test above, a record
// behind an erased one at position 0 gets no row of its own.
TEST_F(ArchiveEdges, AnErasedFirstRecordLeavesTheNextRecordWithoutAPredecessor) {
  // Record 0 erased, record 1 numbered 5: no earlier reading, so its row is written over.
  const uint32_t t = DeviceSeconds(1, 3, 13);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{kErasedNumber, kErased}, {5, t + 3600}, {6, t + 7200}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                        {{kErasedNumber, int64_t{-1}}, {5, int64_t{1000000}}, {6, int64_t{3000000}}}));
  Show(views::kProfile1401);
  // Record 5 would have been 00:00, but record 6 takes its row: stamp t + 7200 is the hour that
  // begins at 01:00, and its volume is 3.0 - 1.0 = 2.0.
  EXPECT_EQ(Column(tabHour, 0), Strings{"01.03.13 01:00:00"});
  EXPECT_EQ(Column(tabHour, 1), Strings{"2.000000"});
}

// Numbers 1 to 3 occur twice, so a number alone does not identify a record; the run it belongs to
// must decide. A search by number alone could give the sixth hour the first hour's 0.01 instead of
// 0.06.
TEST_F(ArchiveEdges, NumberingThatStartsAgainPairsEachDateRowWithTheValueOfItsNumberInItsRun) {
  // Eight hours numbered 1..5, then 1..3 after a clearance; the value tables hold 0.01..0.08 'C
  // and the readings 1..8 m3, after `leading` older records (an earlier numbering).
  const uint32_t t = DeviceSeconds(1, 3, 13);
  const int32_t numbers[] = {1, 2, 3, 4, 5, 1, 2, 3};
  std::vector<fixtures::TDateRecord> dates;
  for (int i = 0; i < 8; ++i) dates.push_back({numbers[i], t + 3600u * (i + 1)});
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", dates));
  // With two leading records every value row lies two places behind its date row, so pairing by
  // position fails too.
  for (const int32_t leading : {0, 2}) {
    std::vector<TValueRecord> temperatures, volumes;
    for (int32_t k = 0; k < leading; ++k) {
      // Numbers 90 and 91 are in no date row. Their 0.99 degrees and 99 m3 must not turn up in the
      // grid.
      temperatures.push_back({90 + k, 99});
      volumes.push_back({90 + k, int64_t{99000000}});
    }
    for (int i = 0; i < 8; ++i) {
      temperatures.push_back({numbers[i], i + 1});
      volumes.push_back({numbers[i], int64_t{1000000} * (i + 1)});
    }
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2TAHour", "TA", 4, temperatures));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, volumes));
    Show(views::kProfile1407);
    EXPECT_EQ(HourColumn("TA 'C"), (Strings{"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08"}))
        << leading;
    // Growth is 1.0 everywhere, also across the restart, where the sixth hour is 6.0 - 5.0. The
    // first hour shows its own reading of 1.0, even when older value records of 99.0 stand before
    // it.
    EXPECT_EQ(HourColumn("Volume м3"), Strings(8, "1.000000")) << leading;
  }
}

// Numbering runs of `count` records numbered from 1, their TA (hundredths of a degree) `base` + k.
struct TRun {
  // The number of the run's last record. It equals the record count only when the run starts at 1:
  // {10, 0} started at 7 writes the four records 7 to 10.
  int32_t count;
  // Differs from run to run, so a temperature tells which run it came from: 0.07 is record 7 of
  // the run with base 0, 0.57 that of the run with base 50.
  int32_t base;
};

// Runs are matched backwards from the newest. With date runs of 3, 4 and 3 records and value runs
// of 4 and 3, the newest two pairs match, and the oldest three date rows have no value and stay
// empty.
TEST_F(ArchiveEdges, ValueRowsPairWithTheRunOfTheSameCountFromTheNewestEnd) {
  struct Case {
    const char* name;
    std::vector<int32_t> dateRuns;  // the date table's runs, oldest first: their lengths
    int32_t valueFirst;  // the value table's oldest run is numbered from here
    std::vector<TRun> valueRuns;
    // One text for each date row, oldest first; an empty text stands for a row whose record has no
    // value.
    Strings temperatures;
  };
  // The two "short at the newest end" cases have newest runs of unequal length, 4 against 2 and 3
  // against 2. They still pair by number from 1, so the blanks fall on the last rows and not on
  // the first rows of that run.
  const Case cases[] = {
      {"module added in the first numbering's record 7", {10, 10}, 7, {{10, 0}, {10, 50}},
       {"", "", "", "", "", "", "0.07", "0.08", "0.09", "0.10",
        "0.51", "0.52", "0.53", "0.54", "0.55", "0.56", "0.57", "0.58", "0.59", "0.60"}},
      {"two records short at the newest end", {5, 4}, 1, {{5, 0}, {2, 50}},
       {"0.01", "0.02", "0.03", "0.04", "0.05", "0.51", "0.52", "", ""}},
      {"one record short at the newest end", {3, 3}, 1, {{3, 0}, {2, 50}},
       {"0.01", "0.02", "0.03", "0.51", "0.52", ""}},
      {"an older run missing", {3, 4, 3}, 1, {{4, 10}, {3, 20}},
       {"", "", "", "0.11", "0.12", "0.13", "0.14", "0.21", "0.22", "0.23"}},
      {"written in step", {8}, 1, {{8, 0}}, {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08"}},
      {"renumbered, equal lengths", {10, 10}, 1, {{10, 0}, {10, 50}},
       {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.10",
        "0.51", "0.52", "0.53", "0.54", "0.55", "0.56", "0.57", "0.58", "0.59", "0.60"}},
  };
  for (const Case& c : cases) {
    std::vector<fixtures::TDateRecord> dates;
    uint32_t stamp = DeviceSeconds(1, 3, 13);
    for (const int32_t length : c.dateRuns) {
      // Numbers start again with each run while the stamp keeps growing by an hour, as time does
      // not go back when an archive is cleared.
      for (int32_t k = 1; k <= length; ++k) dates.push_back({k, stamp += 3600});
    }
    std::vector<TValueRecord> temperatures;
    int32_t first = c.valueFirst;
    for (const TRun& run : c.valueRuns) {
      for (int32_t k = first; k <= run.count; ++k) temperatures.push_back({k, run.base + k});
      // Only the oldest value run may begin in the middle of its numbering; those after it start
      // at 1.
      first = 1;
    }
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", dates));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2TAHour", "TA", 4, temperatures));
    Show(views::kProfile1407);
    EXPECT_EQ(HourColumn("TA 'C"), c.temperatures) << c.name;
  }
}

// The difference is taken modulo 2^32 and then read as signed. From 4294967295 to 52 it is 53 s,
// shown as 0:00:53, while from 200 to 100 it stays negative, -100 s or -0:01:40.
TEST_F(ArchiveEdges, StopReadingsDifferModulo2To32AsSigned32BitNumbers) {
  struct Case {
    const views::TViewerProfile* profile;
    uint32_t first, second;
    const char* shown;
  };
  // As unsigned this is 2147483700, which is 53 more than 2147483647. The step crosses the sign
  // limit of a 32-bit number, so profiles that read signed values see a positive reading followed
  // by a negative one.
  const uint32_t past2To31 = static_cast<uint32_t>(int32_t{-2147483596});
  // The reading 4294967295 has the same bytes as an erased value, but its record has a real number
  // and stamp, so it counts as a reading.
  const Case cases[] = {
      {&views::kProfile1401, 2147483647, past2To31, "0:00:53"},  // unsigned reads
      {&views::kProfile1401, 4294967295, 52, "0:00:53"},
      {&views::kProfile1401, 200, 100, "-0:01:40"},
      {&views::kProfile1407, 2147483647, past2To31, "0:00:53"},
      {&views::kProfile1409, 4294967295, 52, "0:00:53"},
      {&views::kProfile1801, 2147483647, past2To31, "0:00:53"},  // signed reads
      {&views::kProfile1801, 4294967295, 52, "0:00:53"},
      {&views::kProfile1801, 200, 100, "-0:01:40"},
      {&views::kProfile1805, 2147483647, past2To31, "0:00:53"},
      {&views::kProfile1805, 200, 100, "-0:01:40"},
  };
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, DeviceSeconds(1, 3, 13), 2)));
  for (const Case& c : cases) {
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {c.first, c.second})));
    Show(*c.profile);
    const Strings stops = HourColumn("Stop time ");
    // ASSERT, because the next line reads the second entry. The first row has no earlier reading
    // to differ from and is not checked.
    ASSERT_EQ(stops.size(), 2u) << c.profile->type;
    EXPECT_EQ(stops[1], c.shown) << c.profile->type << " " << c.first << " -> " << c.second;
  }
}

// The same wrap as above, now in the report's total: 2147483700 - 2147483647 = 53 s. No record
// comes before the range, so the first reading is the start value.
TEST_F(ArchiveEdges, AccumulativeStopTotalOfAWrappedReadingIsItsSmallGrowth) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, DeviceSeconds(1, 3, 13), 2)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4,
                                        fixtures::Numbered(1, {uint32_t{2147483647}, uint32_t{2147483700}})));
  Record().Accumulative = true;
  Show(views::kProfile1801);
  EXPECT_EQ(Print(tabHour).Summary2().back(), "0:00:53");
}

// The grid shows "0" for an hour without an E2 value, but that zero must not serve as the first or
// last reading of a total. Taken as a start in the last case, it would make the total 1.0 instead
// of 1.0 - 0.7 = 0.3.
TEST_F(ArchiveEdges, ASecondEnergyFilledWithZeroForAMissingValueIsNoReadingToTheTotals) {
  // 1809, three hours; E2 readings of a table that is missing, short or whole.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, DeviceSeconds(5, 3, 24, 10), 3)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8, fixtures::Numbered(1, I64({1000000, 2000000, 4000000}))));
  struct Case {
    int32_t firstNumber;  // of the E2 table's records
    std::vector<TFieldValue> e2;  // empty: no table
    Strings cells;
    const char* total;
  };
  // The case without a table has to come first: nothing here removes the E2 table once a later
  // case has written it. In the second case the single reading 0.6 is both start and end, so its
  // total is 0.
  const Case cases[] = {
      {1, {}, {"0", "0", "0"}, "0"},
      {1, I64({600000}), {"0.600000", "0", "0"}, "0"},
      {1, I64({600000, 700000, 1000000}), {"0.600000", "0.700000", "1.000000"}, "0.4"},
      // The first hour missing: the start is the first real reading, 0.7.
      {2, I64({700000, 1000000}), {"0", "0.700000", "1.000000"}, "0.3"},
  };
  Record().Accumulative = true;
  Record().ShowEV2 = true;
  for (const Case& c : cases) {
    if (!c.e2.empty()) {
      ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Hour", "E", 8, fixtures::Numbered(c.firstNumber, c.e2)));
    }
    Show(views::kProfile1809);
    EXPECT_EQ(HourColumn("E2 GJ"), c.cells) << c.e2.size();
    TVqPrS& hour = Print(tabHour);
    ASSERT_FALSE(hour.Summary2().empty());
    EXPECT_EQ(hour.Summary2().back(), c.total) << c.e2.size();
    // The total of E must not depend on the state of the E2 table, so it is the same in all cases.
    EXPECT_EQ(hour.Summary2()[7], "3") << c.e2.size();  // E: 4.0 - 1.0
  }
}

// One window is refilled with several ranges in turn, so a start value kept from an earlier fill
// would show up as a wrong total.
TEST_F(ArchiveEdges, EveryFillSetsItsStartValuesAnew) {
  // 1809, the days 1..4 March 2024 (one report page): E 1, 2, 4, 8 GJ; E2 0.7, 1.0, 1.6 from
  // the second day.
  constexpr auto tabDay = TFViewBaza::tabDay;
  std::vector<fixtures::TDateRecord> dates;
  // A day's record is stamped with the midnight that ends it: day 1 has the stamp 02.03.24 00:00.
  for (int32_t day = 1; day <= 4; ++day) dates.push_back({day, DeviceSeconds(day + 1, 3, 24)});
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay", dates));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EDay", "E", 8,
                                        fixtures::Numbered(1, I64({1000000, 2000000, 4000000, 8000000}))));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Day", "E", 8,
                                        fixtures::Numbered(2, I64({700000, 1000000, 1600000}))));
  Record().Accumulative = true;
  Record().ShowEV2 = true;
  Show(views::kProfile1809);
  const Strings heads = Heads(tabDay);
  const auto e2 = static_cast<size_t>(std::find(heads.begin(), heads.end(), "E2 GJ") - heads.begin());
  // A missing head leaves e2 equal to the size, which is past the end for the lookups below.
  ASSERT_LT(e2, heads.size());
  struct Step {
    const char* begin;
    const char* last;
    Strings cells;
    const char* total;
    std::optional<double> start;  // E2's kept start value
  };
  // The range begin is excluded and its end included, so 04.03.24 to 05.03.24 holds only the
  // record stamped 05.03.24. Its start is the reading before it, 1.0, and the total 1.6 - 1.0 =
  // 0.6. The narrow range comes again after the wide one to show that 0.7 is not kept, and the
  // last step that 1.0 is cleared to no value.
  const Step steps[] = {
      {"04.03.24", "05.03.24", {"1.600000"}, "0.6", 1.0},
      // The first day's "0" is no start: the start is the first real reading.
      {"01.03.24", "05.03.24", {"0", "0.700000", "1.000000", "1.600000"}, "0.9", 0.7},
      {"04.03.24", "05.03.24", {"1.600000"}, "0.6", 1.0},
      {"01.03.24", "02.03.24", {"0"}, "0", std::nullopt},  // no E2 reading in the range
  };
  for (const Step& step : steps) {
    TypeRange(tabDay, step.begin, step.last);
    const std::string label = std::string(step.begin) + " - " + step.last;
    EXPECT_EQ(Column(tabDay, static_cast<int>(e2)), step.cells) << label;
    ASSERT_GT(Window().DayStartValues.size(), e2) << label;
    const std::optional<double> start = Window().DayStartValues[e2];
    EXPECT_EQ(start.has_value(), step.start.has_value()) << label;
    // Only dereferenced when both exist; a mismatch has already been reported by the line above.
    if (start && step.start) {
      EXPECT_DOUBLE_EQ(*start, *step.start) << label;
    }
    TVqPrS& day = Print(tabDay);
    ASSERT_FALSE(day.Summary2().empty()) << label;
    EXPECT_EQ(day.Summary2().back(), step.total) << label;
  }
}

// The hour's beginning is 1800 - 3600, which wraps to 4294965496 s, or 49710 days and 05:58:16
// after 01.01.2000. The expected day, 6 February, is the one reached by counting a leap day every
// fourth year, 2100 included.
TEST_F(ArchiveEdges, AnHourStampBelow3600InAnOpenRangeShowsTheYear2136AsTwoDigits) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, 1800}}));
  Show(views::kProfile1401);
  TypeRange(tabHour, "01.01.00", "01.01.00");  // year 00: no upper end
  EXPECT_EQ(Column(tabHour, 0), Strings{"06.02.36 05:58:16"});
}

// The same table is printed under both profiles, so a difference in the alignment of the heads can
// come only from the profile.
TEST_F(ArchiveEdges, EditReportHeadsOf180AAreCentredAndThoseOf1807Left) {
  const uint32_t t = DeviceSeconds(5, 3, 13, 10);
  // A single edit event, a constant temperature changed from 20 to 25, gives the report something
  // to list.
  ASSERT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit", {{-128, 0, t, TFieldValue::Float(20), TFieldValue::Float(25)}},
                                       true));
  struct Case {
    const views::TViewerProfile* profile;
    TAlignType heads;
  };
  for (const Case& c : {Case{&views::kProfile180A, vqAlign_Center}, Case{&views::kProfile1807, vqAlign_Left}}) {
    Show(*c.profile);
    TVqPrS& edit = Print(TFViewBaza::tabEdit);
    EXPECT_EQ(edit.PageHeader2(), (Strings{"R88 №1234 module 1 type 10", " "})) << c.profile->type;
    for (TBand band : {bandPageHeader1, bandPageHeader2, bandColumnHead1, bandColumnHead2}) {
      EXPECT_EQ(edit.Align(band), c.heads) << c.profile->type << " band " << band;
    }
    // Centring concerns the heads only: the detail column stays left under both profiles.
    EXPECT_EQ(edit.GetAlignDetailColumn(1), vqAlign_Left) << c.profile->type;
  }
}

}  // namespace
}  // namespace viewtests
