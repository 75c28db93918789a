// The grids of the heat meters with two or three flow channels (1005, 1007, 1405, 1407, 1408, 1008,
// 1009, 100A, 1409, 140A, 1809) over table folders.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QTabWidget>
#include <cstdio>
#include <map>

#include "plugins/views/1005/Profile.h"
#include "plugins/views/1007/Profile.h"
#include "plugins/views/1008/Profile.h"
#include "plugins/views/1009/Profile.h"
#include "plugins/views/100A/Profile.h"
#include "plugins/views/1405/Profile.h"
#include "plugins/views/1407/Profile.h"
#include "plugins/views/1408/Profile.h"
#include "plugins/views/1409/Profile.h"
#include "plugins/views/140A/Profile.h"
#include "plugins/views/1809/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/support/PdfTools.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;
using Strings = std::vector<std::string>;

// These select the grid that Grid(), Column(), Heads() and TypeRange() work on, so the checks
// below pair a tab with a column number. Column numbers differ between tabs: Current has two time
// columns in front and flow columns that Hour and Day lack.
constexpr auto tabCurrent = TFViewBaza::tabCurrent;
constexpr auto tabHour = TFViewBaza::tabHour;
constexpr auto tabDay = TFViewBaza::tabDay;
constexpr auto tabError = TFViewBaza::tabError;

// The Current fields after NumberRecord, DateTimePC and DateTimeDevice, by member.
const Strings kFields140A = {"TA", "TB", "TC", "QVA", "QMA", "QVB", "QMB", "QVC", "QMC",
                             "UA", "MA", "UB", "MB", "UC", "MC", "EV", "E", "Stop"};
// Flow and counters for A and B, but all three temperatures; the TC column stays although there is
// no QVC, UC or MC.
const Strings kFields1008 = {"TA", "TB", "TC", "QVA", "QMA", "QVB", "QMB", "UA", "MA", "UB", "MB", "EV", "E", "Stop"};
// Here channel B is the one left out of flows and counters, and a fourth temperature and a second
// energy come in. The order of the names fixes the field order in the table, not the column order
// of the grid.
const Strings kFields1809 = {"TA", "TB", "TC", "TD", "QVA", "QMA", "QVC", "QMC",
                             "UA", "MA", "UC", "MC", "EV", "E", "E2", "Stop"};

// One Current record at `t`: temperatures, flows and EV are singles, Stop 32 bits, counters and
// energies 64 bits; fields not in `values` hold zero.
bool WriteCurrent(const std::string& folder, const std::string& name, const Strings& fields,
                  const std::map<std::string, TFieldValue>& values, uint32_t t) {
  // The three leading fields stand outside `fields`, because every Current table here starts with
  // them; their order must match the first three values of `row`.
  std::vector<fixtures::TFieldSpec> specs = {{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}};
  fixtures::TRow row = {1, "pc", t};
  for (const std::string& field : fields) {
    // The first letter is enough for counters: UA and MB are wide, while QVA and QMA start with Q
    // and stay at 4 bytes. The energies are compared by full name, because EV also starts with E
    // but is a 4-byte single.
    const bool wide = field[0] == 'U' || field[0] == 'M' || field == "E" || field == "E2";
    specs.push_back({field, wide ? 8 : 4});
    const auto value = values.find(field);
    // A field without a value still gets a zero, so specs and row keep the same length and order.
    // A misspelt key in `values` is therefore ignored and shows up as a zero cell.
    row.push_back(value != values.end() ? value->second : TFieldValue(0));
  }
  // The result goes back to the caller, which wraps it in ASSERT_TRUE so that a failed write ends
  // the test before a window reads the folder.
  return fixtures::WriteTable(folder, name, fixtures::FieldList(specs), {row});
}

// Each test works in the same three steps: write tables to Module() and Device(), set options in
// Record(), then call Show() with a profile. Options stay as set for the rest of the test, so a
// later Show() in the same test inherits them.
class ThreeChannel : public ViewerFixture, public testing::Test {
 protected:
  const uint32_t t = DeviceSeconds(5, 3, 24, 14, 7, 9);
  // Opens the profile's window anew on each call, so the cell reflects the tables and Record()
  // options of that moment. Row 1 is the first data row. The window stays open afterwards, which
  // lets a test read neighbouring cells through Window() without another Show().
  std::string CurrentCell(const views::TViewerProfile& profile, int col) {
    return Show(profile).Grid(tabCurrent).Cells(col, 1);
  }
};

// The same raw counters serve both families, which differ in scale: UA - UB = 5000000 - 7000000 =
// -2000000 shows as -2.000000 in 140A (millionths) and as -200.0000 in 1008 (ten-thousandths).
// With ShowAsBack set the column holds UB itself, 7.000000 or 700.0000. The column is 9 in 140A
// and 8 in 1008 because 1008 has no QC column before it.
TEST_F(ThreeChannel, BColumnShowsChannelBOrAMinusBByShowAsBack) {
  const std::map<std::string, TFieldValue> values = {{"UA", int64_t{5000000}}, {"UB", int64_t{7000000}}};
  ASSERT_TRUE(WriteCurrent(Module(), "V2Current", kFields140A, values, t));
  // 1008 reads the table without the V2 prefix, so both tables can lie in the folder together and
  // neither window sees the other's.
  ASSERT_TRUE(WriteCurrent(Module(), "Current", kFields1008, values, t));
  Record().ShowAsBack = false;
  EXPECT_EQ(CurrentCell(views::kProfile140A, 9), "-2.000000");
  EXPECT_EQ(CurrentCell(views::kProfile1008, 8), "-200.0000");
  Record().ShowAsBack = true;
  EXPECT_EQ(CurrentCell(views::kProfile140A, 9), "7.000000");
  EXPECT_EQ(CurrentCell(views::kProfile1008, 8), "700.0000");

  // The hour tables: 10xx amounts; V2 differences of each channel's own readings.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", Hours(1, t, 1), 20));
  // Amounts of one hour, shown without a difference to an earlier record: 30000 - 10000 = 20000
  // gives 2.0000, and UB alone gives 1.0000.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {30000})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UBHour", "UB", 4, fixtures::Numbered(1, {10000})));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, t, 2)));
  // Two readings per channel. Record 0 gives 1.0 - 0.1 = 0.9; record 1 takes each channel's own
  // step first, (4.0 - 1.0) - (0.4 - 0.1) = 2.7. With ShowAsBack the column is UB: 0.1, then 0.3.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, fixtures::Numbered(1, I64({1000000, 4000000}))));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UBHour", "UB", 8, fixtures::Numbered(1, I64({100000, 400000}))));
  struct Case {
    bool showAsBack;
    std::string hour100A;
    Strings hours140A;  // record 0 as read, record 1 the difference to it
  };
  // The tables stay the same through both cases, so the option alone accounts for the changed
  // values.
  for (const Case& c : {Case{false, "2.0000", {"0.900000", "2.700000"}}, Case{true, "1.0000", {"0.100000", "0.300000"}}}) {
    Record().ShowAsBack = c.showAsBack;
    EXPECT_EQ(Show(views::kProfile100A).Grid(tabHour).Cells(5, 1), c.hour100A);
    EXPECT_EQ(Show(views::kProfile1008).Grid(tabHour).Cells(5, 1), c.hour100A);
    Show(views::kProfile140A);
    EXPECT_EQ(Column(tabHour, 5), c.hours140A);
  }
}

// One raw energy is shown on two scales, chosen by Version. In 100A, E = 1000000 reads 0.1000 at
// 106 and 100.0000 at 107, a factor of 1000. In 1809 the same factor applies to E2 (0.001000, then
// 1.000000), while E reads 1.000000 even at 106.
TEST_F(ThreeChannel, EnergyFollowsTheVersionRuleWhereTheMemberHasIt) {
  ASSERT_TRUE(WriteCurrent(Module(), "Current", kFields140A, {{"E", int64_t{1000000}}}, t));
  ASSERT_TRUE(WriteCurrent(Module(), "V2Current", kFields1809, {{"E", int64_t{1000000}}, {"E2", int64_t{1000000}}}, t));
  Record().Version = 106;
  EXPECT_EQ(CurrentCell(views::kProfile100A, 12), "0.1000");
  // Reads the window that the line above opened. Column 11 is power, zero because EV is not among
  // the values written; it sits next to the energy in column 12.
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(11, 1), "0.0000");
  EXPECT_EQ(CurrentCell(views::kProfile1809, 11), "1.000000");
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(12, 1), "0.001000");
  // The tables are not rewritten: the stored energies stay the same and the next Show() alone
  // applies the new Version.
  Record().Version = 107;
  EXPECT_EQ(CurrentCell(views::kProfile100A, 12), "100.0000");
  EXPECT_EQ(CurrentCell(views::kProfile1809, 12), "1.000000");

  // 10xx hour energy 10000 by Version; the V2 hour energy keeps its units.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", Hours(1, t, 1), 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "EHour", "E", 4, fixtures::Numbered(1, {10000})));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, t, 1)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8, fixtures::Numbered(1, I64({1000000}))));
  // At 106 the raw 10000 is divided by 10000000 and gives 0.0010; at 107 by 10000 and gives
  // 1.0000. The 1409 reading of 1000000 gives 1.000000 at both versions, so the rule must not
  // reach the V2 hour energy.
  for (const auto& [version, shown] : {std::pair{106, "0.0010"}, std::pair{107, "1.0000"}}) {
    Record().Version = static_cast<int16_t>(version);
    EXPECT_EQ(Show(views::kProfile1009).Grid(tabHour).Cells(6, 1), shown);
    EXPECT_EQ(Show(views::kProfile1409).Grid(tabHour).Cells(6, 1), "1.000000");
  }
}

TEST_F(ThreeChannel, GcalUnitsBySiorSGS) {
  ASSERT_TRUE(WriteCurrent(Module(), "V2Current", kFields140A, {{"EV", TFieldValue::Float(1)}, {"E", int64_t{1000000}}}, t));
  Record().SiorSGS = false;
  // The version is fixed so that the energy scale, which depends on it in some members, is settled
  // before the unit conversion is checked.
  Record().Version = 107;
  EXPECT_EQ(CurrentCell(views::kProfile140A, 11), "0.8598");
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(12, 1), "0.238846");
  EXPECT_EQ(Heads(tabCurrent)[11], "P GCal/h");
  EXPECT_EQ(Heads(tabHour)[7], "E GCal");
}

// Column 7 is E and column 8 is E2. There are three hour records, but first no E2 table at all and
// later one with a single row. A missing E2 value shows as a plain "0" without decimals, unlike a
// missing amount in the 1001 grid, whose cell stays blank.
TEST_F(ThreeChannel, SecondEnergyOfAMissingOrShortTableShowsZeroWithoutAStart) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, t, 3)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8, fixtures::Numbered(1, I64({1000000, 2000000, 4000000}))));
  Record().Accumulative = true;
  Show(views::kProfile1809);
  EXPECT_EQ(Column(tabHour, 8), (Strings{"0", "0", "0"}));
  EXPECT_EQ(Column(tabHour, 7), (Strings{"1.000000", "2.000000", "4.000000"}));
  // The start values are indexed by grid column. Without an E2 reading there is nothing to start
  // from, so the entry must be empty rather than 0, which would pass for a real reading.
  EXPECT_FALSE(Window().HourStartValues[8].has_value());
  EXPECT_DOUBLE_EQ(*Window().HourStartValues[7], 1.0);

  // The one row has number 1 and so pairs with the first hour, shown as read because it is the
  // first record. Hours 2 and 3 have no E2 row and fall back to "0", with no difference to the
  // 3.000000 before them.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Hour", "E", 8, fixtures::Numbered(1, I64({3000000}))));
  Record().Accumulative = false;
  Show(views::kProfile1809);
  EXPECT_EQ(Column(tabHour, 8), (Strings{"3.000000", "0", "0"}));
}

// The stored readings are 1.0, 2.0 and 4.0. A difference needs the reading before it, so what
// happens to record 0 depends on its NumberRecord: number 1 is shown as read, while number 5 means
// earlier records existed and the row is dropped. With the range starting a day later, record 0 is
// outside but still supplies the base for record 1: 2.0 - 1.0 = 1.0.
TEST_F(ThreeChannel, ReadingsShowDifferencesByRecordIndex) {
  struct Case {
    int32_t firstNumber;
    bool accumulative;
    const char* begin;  // "29.02.24": records 0..2; "01.03.24": records 1..2
    Strings shown;
    double start;
  };
  // The first two cases differ in firstNumber alone, and the last two in Accumulative alone. In
  // the last case the readings 2.0 and 4.0 are shown as they are, and record 0, just before the
  // range, becomes the start value 1.0.
  const Case cases[] = {
      {1, false, "29.02.24", {"1.000000", "1.000000", "2.000000"}, 0},
      {5, false, "29.02.24", {"1.000000", "2.000000"}, 0},
      {1, false, "01.03.24", {"1.000000", "2.000000"}, 0},
      {1, true, "01.03.24", {"2.000000", "4.000000"}, 1.0},
  };
  // Record 0 is the hour from 23:00 on 29.02.24, records 1 and 2 the first hours of 01.03.24.
  const uint32_t start = DeviceSeconds(1, 3, 24) - 3600;
  for (const Case& c : cases) {
    // Both tables are rewritten in each pass with the same first number, because values are
    // matched to hours by NumberRecord.
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(c.firstNumber, start, 3)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                          fixtures::Numbered(c.firstNumber, I64({1000000, 2000000, 4000000}))));
    Record().Accumulative = c.accumulative;
    Show(views::kProfile1409);
    // The range can be typed only after Show(), as it goes into the window that is open. The end,
    // 02.03.24, lies beyond the last record, so the begin alone decides what is cut.
    TypeRange(tabHour, c.begin, "02.03.24");
    EXPECT_EQ(Column(tabHour, 4), c.shown) << c.firstNumber << c.accumulative << c.begin;
    // Without Accumulative there need not be a start value, and dereferencing an empty optional is
    // undefined; `start` is therefore a filler in the other cases.
    if (c.accumulative) {
      EXPECT_DOUBLE_EQ(*Window().HourStartValues[4], c.start);
    }
  }
}

// Durations run past a day instead of wrapping: 90061 s = 25 * 3600 + 61 is 25:01:01. Hour and Day
// rows are stamped with the end of their interval and shown by its start.
TEST_F(ThreeChannel, ShownTimes) {
  ASSERT_TRUE(WriteCurrent(Module(), "Current", kFields1008, {{"Stop", uint32_t{90061}}}, t));
  // The stamp 15:00 shows as 14:00:00. For the day table below, 01.03.24 goes back one day to
  // 29.02.24, which also crosses the leap day.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", {{1, DeviceSeconds(5, 3, 24, 15)}}, 20));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateDay", {{1, DeviceSeconds(1, 3, 24)}}, 20));
  Show(views::kProfile1008);
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(11, 1), "25:01:01");
  EXPECT_EQ(Column(tabHour, 0), Strings{"05.03.24 14:00:00"});
  EXPECT_EQ(Column(tabDay, 0), Strings{"29.02.24 00:00:00"});

  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, t, 2)));
  // Number 1 is shown as read, 200 s = 0:03:20. The second reading went back, 100 - 200 = -100 s,
  // and keeps its sign in front of the whole time: -0:01:40.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {200, 100})));
  Show(views::kProfile140A);
  EXPECT_EQ(Column(tabHour, 8), (Strings{"0:03:20", "-0:01:40"}));
}

// Language 0 is English, 1 Russian and 2 Ukrainian. VorM switches the flow and counter heads
// between volume and mass, and ShowAsBack turns the difference column into channel B. Some heads
// mix Latin and Cyrillic letters that look alike, and they are compared exactly, so copy a head
// rather than retype it.
TEST_F(ThreeChannel, HeadsOfEachMember) {
  Record().VorM = true;
  Record().SiorSGS = true;
  Record().ShowAsBack = false;
  Show(views::kProfile140A);
  EXPECT_EQ(Heads(tabCurrent),
            (Strings{"Date/Time PC", "Date/Time", "TA 'C", "TB 'C", "TC 'C", "QA м3/h", "QB м3/h", "QC м3/h",
                     "Volume м3", "UA-UB м3", "UC м3", "P MW", "E GJ", "Stop time "}));
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "TA 'C", "TB 'C", "TC 'C", "Volume м3", "UA-UB м3", "UC м3",
                                     "E GJ", "Stop time "}));
  // Options not touched here carry over: SiorSGS is still set, so the energy stays in GJ, and
  // ShowAsBack is still clear, so the mass column reads MA-MB.
  Record().VorM = false;
  Record().Language = 1;
  Show(views::kProfile1008);
  EXPECT_EQ(Heads(tabCurrent), (Strings{"Дата/Время PC", "Дата/Время", "TA 'C", "TB 'C", "TC 'C", "МA т/ч", "МB т/ч",
                                        "Масса т", "MA-MB т", "P MBт", "E ГДж", "Время остановки"}));
  Record().ShowAsBack = true;
  Record().Language = 2;
  // 1009 has channels A and C, so its second counter column is MC and ShowAsBack has no difference
  // to replace.
  Show(views::kProfile1009);
  EXPECT_EQ(Heads(tabDay), (Strings{"Дата / Час", "TA 'C", "TB 'C", "TC 'C", "Маса т", "MC т", "E ГДж", "Час зупинки"}));
  EXPECT_EQ(Heads(tabCurrent)[6], "МC т/г");
  Show(views::kProfile1008);
  // The same option does change 1008, where column 5 is no longer MA-MB.
  EXPECT_EQ(Heads(tabHour)[5], "MB т");

  Record().VorM = true;
  Record().Language = 0;
  // The reference is good for the window just opened; the Heads() calls below read that same
  // window.
  TFViewBaza& window = Show(views::kProfile1809);
  EXPECT_EQ(window.width(), 1208);
  EXPECT_EQ(window.height(), 576);
  EXPECT_EQ(Heads(tabCurrent),
            (Strings{"Date/Time PC", "Date/Time", "T1 'C", "T2 'C", "TП 'C", "TХ 'C", "QA м3/h", "QC м3/h",
                     "Volume м3", "UC м3", "P MW", "E GJ", "E2 GJ", "Stop time "}));
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "T1 'C", "T2 'C", "TП 'C", "TХ 'C", "Volume м3", "UC м3", "E GJ",
                                     "E2 GJ", "Stop time "}));
}

// One member with one combination of options, and the heads expected from it. Adding a column to a
// member means changing `current` and, if it is shown per hour, `hour` too.
struct HeadsCase {
  const views::TViewerProfile* profile;
  int32_t language;
  bool vorM, showAsBack, siorSGS;
  Strings current, hour;  // the Day grid has the Hour grid's heads
};

// Takes the tables folder, Record() and Show() from ThreeChannel and adds the parameter, so the
// cases below run as separate tests, each with a fresh fixture.
class TwoChannelHeads : public ThreeChannel, public testing::WithParamInterface<HeadsCase> {};

// No tables are written: the heads come from the profile and the options alone. All four options
// are set in every case, so none depends on a default, and they must be set before Show().
TEST_P(TwoChannelHeads, FollowLanguageAndSettings) {
  const HeadsCase& c = GetParam();
  Record().Language = c.language;
  Record().VorM = c.vorM;
  Record().ShowAsBack = c.showAsBack;
  Record().SiorSGS = c.siorSGS;
  Show(*c.profile);
  EXPECT_EQ(Heads(tabCurrent), c.current);
  EXPECT_EQ(Heads(tabHour), c.hour);
  EXPECT_EQ(Heads(tabDay), c.hour);
}

// The lambda names each test after the profile's type. Test names within a suite must be unique,
// so a second case for the same member would need a name that also carries its options.
INSTANTIATE_TEST_SUITE_P(
    Members, TwoChannelHeads,
    testing::Values(
        HeadsCase{&views::kProfile1005, 0, true, false, true,
                  {"Date/Time PC", "Date/Time", "TA 'C", "TB 'C", "QA м3/h", "QB м3/h", "Volume м3", "UA-UB м3", "P MW",
                   "E GJ", "Stop time "},
                  {"Date/Time", "TA 'C", "TB 'C", "Volume м3", "UA-UB м3", "E GJ", "Stop time "}},
        HeadsCase{&views::kProfile1405, 0, true, true, false,
                  {"Date/Time PC", "Date/Time", "TA 'C", "TB 'C", "QA м3/h", "QB м3/h", "Volume м3", "UB м3",
                   "P GCal/h", "E GCal", "Stop time "},
                  {"Date/Time", "TA 'C", "TB 'C", "Volume м3", "UB м3", "E GCal", "Stop time "}},
        HeadsCase{&views::kProfile1407, 1, false, false, false,
                  {"Дата/Время PC", "Дата/Время", "TA 'C", "TB 'C", "TC 'C", "МA т/ч", "МB т/ч", "Масса т", "MA-MB т",
                   "P ГКал/ч", "E ГКал", "Время остановки"},
                  {"Дата/Время", "TA 'C", "TB 'C", "TC 'C", "Масса т", "MA-MB т", "E ГКал", "Время остановки"}},
        HeadsCase{&views::kProfile1408, 2, false, true, true,
                  {"Дата / Час PC", "Дата / Час", "TA 'C", "TB 'C", "TC 'C", "МА т/г", "МB т/г", "Маса т", "MB т",
                   "P MBт", "E ГДж", "Час зупинки"},
                  {"Дата / Час", "TA 'C", "TB 'C", "TC 'C", "Маса т", "MB т", "E ГДж", "Час зупинки"}},
        HeadsCase{&views::kProfile1007, 2, true, false, true,
                  {"Дата / Час PC", "Дата / Час", "TA 'C", "TB 'C", "TC 'C", "QA м3/г", "QB м3/г", "Об'єм м3",
                   "UA-UB м3", "P MBт", "E ГДж", "Час зупинки"},
                  {"Дата / Час", "TA 'C", "TB 'C", "TC 'C", "Об'єм м3", "UA-UB м3", "E ГДж", "Час зупинки"}}),
    [](const auto& info) { return std::string(info.param.profile->type); });

// EV1_2 is text, and just "0" gives the head E2; "1", "2" and even "-1" give E1. The unit follows
// SiorSGS independently of that. The column is 12 in Current and 8 in Day.
TEST_F(ThreeChannel, SecondEnergyHeadFollowsEV1_2) {
  struct Case {
    const char* ev1_2;
    bool siorSGS;
    const char* head;
  };
  const Case cases[] = {{"0", true, "E2 GJ"},   {"1", true, "E1 GJ"},   {"2", true, "E1 GJ"},
                        {"-1", true, "E1 GJ"},  {"0", false, "E2 GCal"}, {"1", false, "E1 GCal"}};
  for (const Case& c : cases) {
    Record().EV1_2 = c.ev1_2;
    Record().SiorSGS = c.siorSGS;
    Show(views::kProfile1809);
    EXPECT_EQ(Heads(tabCurrent)[12], c.head) << c.ev1_2;
    EXPECT_EQ(Heads(tabDay)[8], c.head) << c.ev1_2;
  }
}

// The range typed as 01.03.24 to 02.03.24 runs from midnight to midnight. Of the four stamps, one
// second apart around each bound, begin and last + 1 drop out while begin + 1 and last stay. The
// 1001 grid follows the opposite rule, begin included and last excluded.
TEST_F(ThreeChannel, CurrentRangeIncludesItsLastAndNotItsBegin) {
  const uint32_t begin = DeviceSeconds(1, 3, 24), last = DeviceSeconds(2, 3, 24);
  std::vector<fixtures::TRow> rows;
  for (uint32_t stamp : {begin, begin + 1, last, last + 1}) rows.push_back({1, "pc", stamp});
  // The table has no channel fields at all; the time columns are filled without them.
  ASSERT_TRUE(fixtures::WriteTable(Module(), "Current",
                                   fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}}),
                                   rows));
  Show(views::kProfile1009);
  TypeRange(tabCurrent, "01.03.24", "02.03.24");
  EXPECT_EQ(Column(tabCurrent, 1), (Strings{"01.03.24 00:00:01", "02.03.24 00:00:00"}));
}

// Two separate checks: the tab a window opens on, index 2 for 100A against 0 for 140A, and the
// text for module code 12 in both table families.
TEST_F(ThreeChannel, HundredAOpensOnTheDayTabAndModuleCode12IsListed) {
  EXPECT_EQ(Show(views::kProfile100A).findChild<QTabWidget*>("PageControl1")->currentIndex(), 2);
  EXPECT_EQ(Show(views::kProfile140A).findChild<QTabWidget*>("PageControl1")->currentIndex(), 0);
  const uint32_t when = DeviceSeconds(5, 3, 13, 14, 7, 9);
  for (const views::TViewerProfile* profile : {&views::kProfile1008, &views::kProfile1809}) {
    const std::string prefix = profile->tablePrefix;
    // The table name and the last argument both follow the prefix, so one loop covers the table
    // with a prefix and the one without.
    ASSERT_TRUE(fixtures::WriteErrorTable(Module(), prefix + "Error", {{12, 1, 10, when}}, !prefix.empty()));
    Show(*profile);
    EXPECT_EQ(Column(tabError, 1), Strings{"Measurements of consuption are restored"}) << profile->type;
  }
}

// The Current reports of 140A (14 columns) and 1809 (13) are wider than a portrait A4 page:
// printed to PDF they come on a landscape page with every column's head and cell whole.
TEST_F(ThreeChannel, WideCurrentReportsPrintOnALandscapePageWithEveryColumnWhole) {
  struct Case {
    const views::TViewerProfile* profile;
    const Strings* fields;
    std::map<std::string, TFieldValue> values;
    std::string lastCell;
  };
  const Case cases[] = {
      {&views::kProfile140A, &kFields140A, {{"UA", int64_t{123456789}}, {"E", int64_t{98765432}}, {"Stop", uint32_t{90061}}}, "25:01:01"},
      {&views::kProfile1809, &kFields1809, {{"UA", int64_t{123456789}}, {"E", int64_t{98765432}}, {"E2", int64_t{45678901}}, {"Stop", uint32_t{90061}}}, "0.045679"},
  };
  // With this set the 1809 report ends in E2 instead of the stop time, which is why its expected
  // last cell is an energy: 45678901 on the smaller E2 scale is 0.045678901, rounded to 0.045679.
  // The 140A report still ends in Stop, 90061 s = 25:01:01.
  Record().ShowEV2 = true;
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteCurrent(Module(), "V2Current", *c.fields, c.values, t));
    Show(*c.profile);
    // Taken after Show(), since the click below fills this builder from the window that is open.
    TVqPrS& current = Window().ReportForm().Builder(tabCurrent);
    current.ClearLayoutDevice();  // the report form outlives windows: lay out for the real printer
    testsupport::TempDir dir;
    const std::string file = dir.File("current.pdf");
    // The printer must point at the PDF before the click, so that the report is laid out for the
    // page it is later printed on.
    PrintToA4Pdf(current.Printer(), file);
    Window().SpeedButtonPrintClick(tabCurrent);
    // The preview is closed without printing from it; the builder keeps the finished report, which
    // PrintPages() then writes.
    current.PreviewForm()->close();
    EXPECT_EQ(current.PrinterOrientation(), QPageLayout::Landscape) << c.profile->type;
    // PageCount() is known only after the layout, so the page range is set here and not with the
    // printer.
    current.FromPage = 1;
    current.ToPage = current.PageCount();
    ASSERT_TRUE(current.PrintPages()) << c.profile->type;
    // pdfinfo: "Page size:       842 x 595 pts (A4)", A4 across.
    const std::string info = testsupport::RunTool("pdfinfo", {file});
    double width = 0, height = 0;
    // The search comes first because sscanf matches from the start of its input. A blank in the
    // format matches any run of blanks, so the padding after the colon does no harm.
    const size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2) << info;
    // A4 is 841.89 x 595.28 points, so one point of tolerance covers the rounding. Width before
    // height also proves the orientation in the file itself, not just in the printer's settings.
    EXPECT_NEAR(width, 842, 1) << info;
    EXPECT_NEAR(height, 595, 1) << info;
    const std::string text = testsupport::PdfText(file, 1);
    // Without this minimum, a report with few or no columns would pass the loop below with little
    // or nothing checked.
    ASSERT_GE(current.ColCount(), 13) << c.profile->type;
    // Text cut off at the page edge or the column edge would not be found whole. The search covers
    // the full text of page 1, so it proves that a text is present, not where it stands.
    for (int32_t col = 0; col < current.ColCount(); ++col) {
      const std::string& head = current.ColumnHead1()[static_cast<size_t>(col)];
      const std::string& cell = current.GetDetailColumn(col).at(0);
      EXPECT_NE(text.find(head), std::string::npos) << c.profile->type << " head " << head << "\n" << text;
      EXPECT_NE(text.find(cell), std::string::npos) << c.profile->type << " cell " << cell << "\n" << text;
    }
    // The last column, cut on a portrait page.
    EXPECT_EQ(current.GetDetailColumn(current.ColCount() - 1).at(0), c.lastCell);
    EXPECT_NE(text.find(c.lastCell), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace viewtests
