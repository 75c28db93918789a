// The Current, Hour and Day grids of the group A members over table folders.
#include <gtest/gtest.h>

#include "plugins/views/1001/Profile.h"
#include "plugins/views/1002/Profile.h"
#include "plugins/views/100B/Profile.h"
#include "plugins/views/1401/Profile.h"
#include "plugins/views/1402/Profile.h"
#include "plugins/views/140B/Profile.h"
#include "plugins/views/140C/Profile.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;
using Strings = std::vector<std::string>;

constexpr auto tabCurrent = TFViewBaza::tabCurrent;
constexpr auto tabHour = TFViewBaza::tabHour;
constexpr auto tabDay = TFViewBaza::tabDay;

// Every test writes its tables, sets options in Record() and then calls Show(). Members with the
// V2 prefix store running readings in their hour and day tables, the others finished amounts, so
// the same kind of table leads to different cells.
class ValueGrids : public ViewerFixture, public testing::Test {};

// The 26 hours run from 23:00 on 28.02.13 to the hour beginning 00:00 on 02.03.13. One hour at
// each end lies outside the typed range, which leaves the 24 that begin on 01.03.13.
TEST_F(ValueGrids, HourRangeOfADayShowsTwentyFourRowsByIntervalStart) {
  const uint32_t midnight = DeviceSeconds(1, 3, 13);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, midnight - 3600, 26)));
  Show(views::kProfile1401);
  TypeRange(tabHour, "01.03.13", "02.03.13");
  const Strings times = Column(tabHour, 0);
  ASSERT_EQ(times.size(), 24u);
  EXPECT_EQ(times.front(), "01.03.13 00:00:00");
  EXPECT_EQ(times.back(), "01.03.13 23:00:00");
}

// Stamps count seconds from 01.01.2000 and mark the end of the hour. The hour ending at 3600
// therefore begins at 0, which must show as a valid time and not as an empty one. 140B shows the
// same time without seconds.
TEST_F(ValueGrids, HourStampOf3600ShowsTheFirstHourOfTheCentury) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, 3600}}));
  EXPECT_EQ(Show(views::kProfile1401).Grid(tabHour).Cells(0, 1), "01.01.00 00:00:00");
  EXPECT_EQ(Show(views::kProfile140B).Grid(tabHour).Cells(0, 1), "01.01.00 00:00");
}

TEST_F(ValueGrids, ValueRowsPairWithTheirDateRecordByNumberRecord) {
  // Five hours numbered 1..5; the value table begins at number 3.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", Hours(1, DeviceSeconds(1, 3, 13), 5), 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4,
                                        fixtures::Numbered(3, {30000, 40000, 50000})));
  Show(views::kProfile1001);
  // Matching by position would put 3.0000 in the first row. Numbers 1 and 2 have no value row and
  // stay blank, not zero.
  EXPECT_EQ(Column(tabHour, 1), (Strings{"", "", "3.0000", "4.0000", "5.0000"}));
  EXPECT_EQ(Column(tabHour, 2), (Strings{"", "", "", "", ""}));  // no StopHour table
}

TEST_F(ValueGrids, ReadingsShowDifferencesAndRecordZeroOnlyAsTheFirstRecord) {
  struct Case {
    int32_t firstNumber;
    bool accumulative;
    Strings shown;
    double start;  // start value of the whole range (Accumulative only)
  };
  const Case cases[] = {
      {1, false, {"1.000000", "1.000000", "2.000000", "3.000000"}, 0},
      {5, false, {"1.000000", "2.000000", "3.000000"}, 0},
      {1, true, {"1.000000", "2.000000", "4.000000", "7.000000"}, 1.0},
      {5, true, {"2.000000", "4.000000", "7.000000"}, 1.0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(c.firstNumber, DeviceSeconds(1, 3, 13), 4)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                          fixtures::Numbered(c.firstNumber, I64({1000000, 2000000, 4000000, 7000000}))));
    Record().Accumulative = c.accumulative;
    Show(views::kProfile1401);
    EXPECT_EQ(Column(tabHour, 1), c.shown) << c.firstNumber << " " << c.accumulative;
    const auto& starts = Window().HourStartValues;
    // One entry per Hour column, the time column included, so index 1 is the volume. The size is
    // asserted before indexing.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].has_value(), c.accumulative);
    if (c.accumulative) {
      EXPECT_DOUBLE_EQ(*starts[1], c.start);
    }
  }
}

// Each day is stamped with the midnight that ends it, so record 1 is the day 01.03.13, just before
// the typed range. Its readings, 98.5 and 100 s, become the start values, and the two days inside
// the range show their readings unchanged.
TEST_F(ValueGrids, AccumulativeStartIsTheReadingBeforeTheRange) {
  const uint32_t day1 = DeviceSeconds(1, 3, 13);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay",
                                       {{1, day1 + 86400}, {2, day1 + 2 * 86400}, {3, day1 + 3 * 86400}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UADay", "UA", 8,
                                        fixtures::Numbered(1, I64({98500000, 110000000, 120250000}))));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopDay", "Stop", 4, fixtures::Numbered(1, {100, 160, 400})));
  Record().Accumulative = true;
  Show(views::kProfile1401);
  TypeRange(tabDay, "02.03.13", "04.03.13");
  EXPECT_EQ(Column(tabDay, 1), (Strings{"110.000000", "120.250000"}));
  EXPECT_EQ(Column(tabDay, 2), (Strings{"0:02:40", "0:06:40"}));
  EXPECT_DOUBLE_EQ(*Window().DayStartValues[1], 98.5);
  EXPECT_DOUBLE_EQ(*Window().DayStartValues[2], 100);
  // The print request must carry the same start value as the window, so that a report agrees with
  // the grid it is printed from.
  const views::TPrintRequest request = Window().PrintRequest(tabDay);
  EXPECT_TRUE(request.Accumulative);
  EXPECT_EQ(request.ReportType, 2);
  EXPECT_DOUBLE_EQ(*request.StartValues[1], 98.5);
}

// Record 0 has number 5, so the reading before it is unknown and no amount can be formed. If it is
// the only record in the range its row still appears, with the time and a blank amount.
TEST_F(ValueGrids, RecordZeroAloneAfterTheDevicesFirstRecordShowsItsTimeWithoutAmounts) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(5, DeviceSeconds(1, 3, 13), 2)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, fixtures::Numbered(5, I64({1000000, 3000000}))));
  Show(views::kProfile1401);
  TypeRange(tabHour, "01.03.13", "01.03.13");
  // One row of heads and one data row: a grid with nothing to show keeps a single blank row, so
  // Column() gives one empty string and not an empty list.
  EXPECT_EQ(Window().Grid(tabHour).RowCount(), 2);
  EXPECT_EQ(Column(tabHour, 1), Strings{""});
  TypeRange(tabHour, "28.02.13", "01.03.13");
  EXPECT_EQ(Column(tabHour, 0), Strings{""});  // record 0 ends at 01:00, outside
  // The hour from 00:00 (record 0 alone): its time and no amounts.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(5, DeviceSeconds(28, 2, 13, 23), 2)));
  // Record 0 now begins at 23:00 and ends at midnight, exactly on the end of the range, which
  // still counts as inside. Record 1 ends an hour later and is left out. Typing the range reads
  // the tables again, so no new Show() is needed.
  TypeRange(tabHour, "28.02.13", "01.03.13");
  EXPECT_EQ(Column(tabHour, 0), Strings{"28.02.13 23:00:00"});
  EXPECT_EQ(Column(tabHour, 1), Strings{""});
}

// The record with 0xFFFFFFFF is skipped without leaving a blank row, and its neighbours keep their
// own times.
TEST_F(ValueGrids, RecordsStampedAllOnesAreNeverShown) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour",
                                       {{1, DeviceSeconds(1, 3, 13, 1)}, {2, 0xFFFFFFFF}, {3, DeviceSeconds(1, 3, 13, 2)}}, 20));
  Show(views::kProfile1001);
  EXPECT_EQ(Column(tabHour, 0), (Strings{"01.03.13 00:00:00", "01.03.13 01:00:00"}));
}

// Raw values at the edges of each format. The three parts share one folder, so the V2DateHour
// table written for 140C also supplies the hours of the 1401 check at the end.
TEST_F(ValueGrids, CellFormats) {
  const uint32_t t = DeviceSeconds(1, 3, 13);
  // 1002: temperature -1234 hundredths; 1001: an hour stop time of 65535 s.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", Hours(1, t, 1), 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "TAHour", "TA", 2, fixtures::Numbered(1, {-1234})));
  // The largest 16-bit value must be read as unsigned: 65535 = 18 * 3600 + 12 * 60 + 15. Taken as
  // signed it would be -1.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "StopHour", "Stop", 2, fixtures::Numbered(1, {65535})));
  Show(views::kProfile1002);
  EXPECT_EQ(Window().Grid(tabHour).Cells(1, 1), "-12.34");
  EXPECT_EQ(Window().Grid(tabHour).Cells(3, 1), "18:12:15");

  // 140C: a pressure of 12345 ten-thousandths.
  Record().PSA = 0;
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, t, 2)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PAHour", "PA", 4, fixtures::Numbered(1, {12345, -1})));
  Show(views::kProfile140C);
  EXPECT_EQ(Column(tabHour, 1), (Strings{"1.2345", "-0.0001"}));

  // 1401: a reading cut to 10 significant digits; a stop reading that went back.
  ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current",
                                   fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4},
                                                        {"QA", 4}, {"U", 8}, {"Stop", 4}}),
                                   {{1, "01.03.2013 10:00:05", t + 60, TFieldValue::Float(1.5f),
                                     int64_t{12345678901}, uint32_t{3725}}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {200, 100})));
  Show(views::kProfile1401);
  // The reading 12345678901 is 12345.678901; ten significant digits leave 12345.67890, padded to
  // six decimals. The device time is shown as stamped, with no shift to an interval start, and
  // 3725 s is 1:02:05.
  EXPECT_EQ(Window().Grid(tabCurrent).Rows(1),
            (Strings{"01.03.2013 10:00:05", "01.03.13 00:01:00", "1.5000", "12345.678900", "1:02:05"}));
  EXPECT_EQ(Column(tabHour, 2), (Strings{"0:03:20", "-0:01:40"}));
}

// Four stamps surround the two bounds. The one at begin is shown and the one at last is not, so
// the last row is 23:59:59.
TEST_F(ValueGrids, CurrentRangeRuleIsBeginInclusive) {
  const uint32_t begin = DeviceSeconds(1, 3, 13), last = DeviceSeconds(2, 3, 13);
  std::vector<fixtures::TRow> rows;
  int n = 1;
  for (uint32_t t : {begin - 1, begin, last - 1, last})
    rows.push_back({n++, "pc", t, TFieldValue::Float(1), int64_t{0}, uint32_t{0}});
  ASSERT_TRUE(fixtures::WriteTable(Module(), "Current",
                                   fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4},
                                                        {"QA", 4}, {"U", 8}, {"Stop", 4}}),
                                   rows));
  Show(views::kProfile1001);
  TypeRange(tabCurrent, "01.03.13", "02.03.13");
  EXPECT_EQ(Column(tabCurrent, 1), (Strings{"01.03.13 00:00:00", "01.03.13 23:59:59"}));
}

// Both the volume and the mass table exist with different values, so the cell tells which one was
// read: 20000 as 2.0000 for mass, 10000 as 1.0000 for volume. The column stays at index 2.
TEST_F(ValueGrids, MassColumnsFollowVorM) {
  const uint32_t t = DeviceSeconds(1, 3, 13);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", Hours(1, t, 1), 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {10000})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "MAHour", "MA", 4, fixtures::Numbered(1, {20000})));
  Record().VorM = false;
  Show(views::kProfile1002);
  EXPECT_EQ(Heads(tabCurrent), (Strings{"Date/Time PC", "Date/Time", "TA 'C", "MA т/h", "Massa т", "Stop time "}));
  EXPECT_EQ(Window().Grid(tabHour).Cells(2, 1), "2.0000");
  Record().VorM = true;
  Show(views::kProfile1002);
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "TA 'C", "Volume м3", "Stop time "}));
  EXPECT_EQ(Window().Grid(tabHour).Cells(2, 1), "1.0000");
}

// The channels set are A and E, so the grid must place TE next to TA and leave no gap for B to D.
// The current values are singles shown with two decimals, while the hour values are hundredths:
// 2150 is 21.50 and -10 is -0.10.
TEST_F(ValueGrids, LoggersShowOneColumnPerPresentChannel) {
  const uint32_t t = DeviceSeconds(5, 3, 13, 14, 7, 9);
  const std::string currentFields = fixtures::FieldList(
      {{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}, {"TA", 4}, {"TB", 4}, {"TC", 4},
       {"TD", 4}, {"TE", 4}, {"TF", 4}, {"Stop", 4}});
  const fixtures::TRow current = {1, "pc", t, TFieldValue::Float(1.25f), TFieldValue::Float(2), TFieldValue::Float(3),
                                  TFieldValue::Float(4), TFieldValue::Float(-5.5f), TFieldValue::Float(6), 0};
  for (const views::TViewerProfile* profile : {&views::kProfile100B, &views::kProfile140B}) {
    const std::string prefix = profile->tablePrefix;
    ASSERT_TRUE(fixtures::WriteTable(Module(), prefix + "Current", currentFields, {current}));
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), prefix + "DateHour", Hours(1, t, 1), prefix.empty() ? 20 : 4));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), prefix + "TAHour", "TA", 4, fixtures::Numbered(1, {2150})));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), prefix + "TEHour", "TE", 4, fixtures::Numbered(1, {-10})));
    // A table for a channel that is not set: its 7.77 must not appear, although the data is there.
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), prefix + "TBHour", "TB", 4, fixtures::Numbered(1, {777})));
    Record().TSA = 0;
    Record().TSE = 4;
    Show(*profile);
    EXPECT_EQ(Heads(tabCurrent), (Strings{"Date/Time PC", "Date/Time", "TA 'C", "TE 'C"})) << profile->type;
    EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "TA 'C", "TE 'C"}));
    EXPECT_EQ(Heads(tabDay), (Strings{"Date/Time", "TA 'C", "TE 'C"}));
    // The two profiles differ in whether times show seconds, so the expected texts follow the
    // profile's own flag.
    const bool seconds = profile->showSecond;
    EXPECT_EQ(Window().Grid(tabCurrent).Rows(1),
              (Strings{"pc", seconds ? "05.03.13 14:07:09" : "05.03.13 14:07", "1.25", "-5.50"}));
    EXPECT_EQ(Window().Grid(tabHour).Rows(1),
              (Strings{seconds ? "05.03.13 14:07:09" : "05.03.13 14:07", "21.50", "-0.10"}));

    // 255 marks a channel as absent. With none left, just the time columns remain: two in Current,
    // one each in Hour and Day.
    Record().TSA = Record().TSE = 255;
    Show(*profile);
    EXPECT_EQ(Window().Grid(tabCurrent).ColCount(), 2);
    EXPECT_EQ(Window().Grid(tabHour).ColCount(), 1);
    EXPECT_EQ(Window().Grid(tabDay).ColCount(), 1);
  }
}

// Channel A has values in both tables but is not set in Record(), so PB takes the first value
// column. In the Day grid the stamp goes back 86400 s to the start of the day, and 6123
// ten-thousandths show as 0.6123.
TEST_F(ValueGrids, PressureLoggerShowsOnlyChannelBToTheMinute) {
  const uint32_t t = DeviceSeconds(5, 3, 13, 14, 7, 9);
  ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current",
                                   fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4},
                                                        {"PA", 4}, {"PB", 4}, {"Stop", 4}}),
                                   {{1, "pc", t, TFieldValue::Float(0.25f), TFieldValue::Float(0.6f), 0}}));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay", {{1, t + 86400}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PBDay", "PB", 4, fixtures::Numbered(1, {6123})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PADay", "PA", 4, fixtures::Numbered(1, {1})));
  Record().PSB = 6;
  Show(views::kProfile140C);
  EXPECT_EQ(Heads(tabCurrent), (Strings{"Date/Time PC", "Date/Time", "PB MPa"}));
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "PB MPa"}));
  EXPECT_EQ(Window().Grid(tabCurrent).Rows(1), (Strings{"pc", "05.03.13 14:07", "0.6000"}));
  EXPECT_EQ(Window().Grid(tabDay).Rows(1), (Strings{"05.03.13 14:07", "0.6123"}));
}

}  // namespace
}  // namespace viewtests
