// The heat-meter viewers (1404, 1406, 1004, 1006, 1804, 1806 with one flow channel; 1005, 1007, 1405, 1407,
// 1408 with two): heat units, temperatures, the module's TConst, the Version rule on energy, the B column,
// their edit codes and their reports' totals.
#include <gtest/gtest.h>

#include <map>

#include "plugins/views/1004/Profile.h"
#include "plugins/views/1005/Profile.h"
#include "plugins/views/1006/Profile.h"
#include "plugins/views/1007/Profile.h"
#include "plugins/views/1404/Profile.h"
#include "plugins/views/1405/Profile.h"
#include "plugins/views/1406/Profile.h"
#include "plugins/views/1407/Profile.h"
#include "plugins/views/1408/Profile.h"
#include "plugins/views/1804/Profile.h"
#include "plugins/views/1806/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;
using Strings = std::vector<std::string>;
using TValues = std::map<std::string, std::vector<TFieldValue>>;

// Column positions in this file are counted from 0 on these tabs. Grid columns 0 and 1 of Current
// hold the PC and device dates, while Hour and Day have a single date column.
constexpr auto tabCurrent = TFViewBaza::tabCurrent;
constexpr auto tabHour = TFViewBaza::tabHour;
constexpr auto tabDay = TFViewBaza::tabDay;
constexpr auto tabEdit = TFViewBaza::tabEdit;

// Describes one viewer to the shared tests: where its tables are, which Current fields they hold
// and where the columns fall. In Current, P, E and the stop time are columns powerColumn, +1 and
// +2. In Hour and Day, the offsets from hourColumns are -4 and -3 for the A and B counters of a
// two-channel member, -2 for E and -1 for the stop time. A wrong count makes a test read a
// neighbouring column.
struct Member {
  const char* name;
  const views::TViewerProfile* profile;
  const char* prefix;
  Strings currentFields;  // the Current fields after NumberRecord, DateTimePC and DateTimeDevice
  int powerColumn;        // Current: P, then E and the stop time
  int hourColumns;        // Hour and Day: ..., [A, B column,] counter, E, stop time last
  bool tbField = true;    // else TB is the module's TConst
  const char* currentTC = nullptr;  // the Current TC cell of WriteCurrent's record at TConst 0
};
// These lists give the field order of the Current table and are copied into the Member constants
// below. They are initialised at run time in order of definition, so they have to stay above the
// members that copy them. The TConst variant has no TB field, yet the viewer still shows a TB
// column.
const Strings kOneChannel{"TA", "TB", "QA", "QM", "U", "M", "EV", "E", "Stop"};
const Strings kOneChannelTConst{"TA", "QA", "QM", "U", "M", "EV", "E", "Stop"};
const Strings kTwoChannel{"TA", "TB", "QVA", "QMA", "QVB", "QMB", "UA", "MA", "UB", "MB", "EV", "E", "Stop"};
// Here TC is stored by the reader, so the 1408 cell shows 7.50 from the record. With kTwoChannel
// there is no such field, and 1007 and 1407 fill the TC cell from TConst.
const Strings kTwoChannelTC{"TA",  "TB", "TC", "QVA", "QMA", "QVB", "QMB", "UA",
                            "MA", "UB", "MB", "EV",  "E",   "Stop"};
// The counts follow from the grid layout. Current has two dates, TA, TB, one flow and one counter
// in columns 0 to 5, so P is column 6. Hour has the date, TA, TB, counter, E and stop time, which
// makes 6 columns.
const Member k1404{"1404", &views::kProfile1404, "V2", kOneChannel, 6, 6};
const Member k1406{"1406", &views::kProfile1406, "V2", kOneChannelTConst, 6, 6, false};
const Member k1004{"1004", &views::kProfile1004, "", kOneChannel, 6, 6};
const Member k1006{"1006", &views::kProfile1006, "", kOneChannelTConst, 6, 6, false};
const Member k1806{"1806", &views::kProfile1806, "V2", kOneChannelTConst, 6, 6, false};
// PA and PB follow the temperatures on both tabs, which moves P from column 6 to 8 and widens Hour
// from 6 columns to 8.
const Member k1804{
    "1804", &views::kProfile1804, "V2", {"TA", "TB", "PA", "PB", "QA", "QM", "U", "M", "EV", "E", "Stop"}, 8, 8};
// The second channel adds a flow and a counter to Current, so P is column 8, and one counter to
// Hour, which gives 7 columns. The members with a TC column have one more on both tabs: 9 and 8.
const Member k1005{"1005", &views::kProfile1005, "", kTwoChannel, 8, 7};
const Member k1007{"1007", &views::kProfile1007, "", kTwoChannel, 9, 8, true, "0.00"};
const Member k1405{"1405", &views::kProfile1405, "V2", kTwoChannel, 8, 7};
const Member k1407{"1407", &views::kProfile1407, "V2", kTwoChannel, 9, 8, true, "0.00"};
const Member k1408{"1408", &views::kProfile1408, "V2", kTwoChannelTC, 9, 8, true, "7.50"};

// The empty table prefix is what marks 1004 to 1007. The tests derive storage widths and the scale
// of amounts from it, so a member with unprefixed tables is treated as 10xx everywhere in this
// file.
bool Is10xx(const Member& m) { return std::string(m.prefix).empty(); }

// Writes the tables a viewer reads, in the member's own names and widths. The tests set Record()
// and write their tables before calling Show, then compare grid cells and reports. The helpers use
// ASSERT, which on failure leaves the helper but not the calling test, so later mismatches in a
// failed test may merely follow from the first one.
class HeatMeter : public ViewerFixture, public testing::Test {
 protected:
  // One Current record: TA 20.5, TB 10.25, TC 7.5, PA 0.6, PB 0.75, the volume flows 1.5, the mass flows 2.5,
  // the volumes 3e6, the masses 4e6, EV `power`, E `energy`, Stop 3725, then `overrides`; other fields 0.
  void WriteCurrent(const Member& m, float power, int64_t energy,
                    const std::map<std::string, TFieldValue>& overrides = {}) {
    // Holds values for one- and two-channel names together. The member's field list picks the ones
    // it needs, so an entry such as PA has no effect on a member without that field.
    std::map<std::string, TFieldValue> values{
        {"TA", TFieldValue::Float(20.5f)}, {"TB", TFieldValue::Float(10.25f)}, {"TC", TFieldValue::Float(7.5f)},
        {"PA", TFieldValue::Float(0.6f)},  {"PB", TFieldValue::Float(0.75f)},  {"QA", TFieldValue::Float(1.5f)},
        {"QVA", TFieldValue::Float(1.5f)}, {"QM", TFieldValue::Float(2.5f)},   {"QMA", TFieldValue::Float(2.5f)},
        {"U", int64_t{3000000}},           {"UA", int64_t{3000000}},           {"M", int64_t{4000000}},
        {"MA", int64_t{4000000}},          {"EV", TFieldValue::Float(power)},  {"E", energy},
        {"Stop", uint32_t{3725}}};
    // insert_or_assign lets an override replace a default, such as UA, as well as add a field that
    // has none, such as UB. A plain insert would keep the default.
    for (const auto& [name, value] : overrides) values.insert_or_assign(name, value);
    std::vector<fixtures::TFieldSpec> fields{{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}};
    fixtures::TRow row{1, "01.03.2013 10:00:05", DeviceSeconds(1, 3, 13, 1)};
    for (const std::string& name : m.currentFields) {
      // E and the volume and mass counters take 8 bytes in Current for 10xx members too, unlike
      // their archives, where amounts take 4. Flows such as QM and QMA start with Q and so stay at
      // 4 bytes.
      const bool wide = name == "E" || ((name[0] == 'U' || name[0] == 'M') && name.size() <= 2);
      fields.push_back({name, wide ? 8 : 4});
      const auto value = values.find(name);
      // A field without a value, such as QVB, still gets a 0, because the row must have as many
      // values as there are fields.
      row.push_back(value != values.end() ? value->second : TFieldValue(0));
    }
    ASSERT_TRUE(fixtures::WriteTable(Module(), std::string(m.prefix) + "Current", fixtures::FieldList(fields), {row}));
  }
  // Hours (or days) from 1 March 2013 on, one record per value, in the member's tables and widths.
  void WriteArchive(const Member& m, bool days, const TValues& values) {
    const bool tenxx = Is10xx(m);
    const uint32_t length = days ? 86400u : 3600u;
    std::vector<fixtures::TDateRecord> dates;
    // The number of records comes from the alphabetically first quantity, so the map must not be
    // empty and its columns must have equal lengths. Record i + 1 is stamped with the end of its
    // interval: the first hour gets 01:00 and the first day 2 March 00:00. The Hour grid shows the
    // start instead, so the record of 01:00 reads 00:00:00.
    for (int i = 0; i < static_cast<int>(values.begin()->second.size()); ++i)
      dates.push_back({i + 1, DeviceSeconds(1, 3, 13) + length * static_cast<uint32_t>(i + 1)});
    const std::string prefix = m.prefix, suffix = days ? "Day" : "Hour";
    // Dates belong to the device and values to the module; the record number joins them. The 10xx
    // hour dates are the exception in width, with 20 bytes against 4 elsewhere.
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), prefix + "Date" + suffix, dates, tenxx && !days ? 20 : 4));
    for (const auto& [quantity, column] : values) {
      // For 10xx hours the temperatures and the stop time take 2 bytes and amounts 4; for 10xx
      // days every value takes 4. In the V2 tables temperatures, pressures and the stop time take
      // 4 and the other quantities 8. For example, TA and UA of an hour are 2 and 4 bytes wide for
      // 1005 but 4 and 8 for 1405.
      const bool narrow = tenxx && !days && (quantity[0] == 'T' || quantity == "Stop");
      const bool wide = !tenxx && quantity != "Stop" && quantity[0] != 'T' && quantity[0] != 'P';
      ASSERT_TRUE(fixtures::WriteValueTable(Module(), prefix + quantity + suffix, quantity, narrow ? 2 : wide ? 8 : 4,
                                            fixtures::Numbered(1, column)));
    }
  }
  // Three hours from 01:00 on 1 March 2013 with the given readings.
  void WriteHours(const std::vector<TFieldValue>& ta, const std::vector<TFieldValue>& ua,
                  const std::vector<TFieldValue>& e, const std::vector<TFieldValue>& stop) {
    // k1404 supplies just the V2 prefix and widths here, so the 1804 tests use these tables as
    // well and add TB, PA and PB under the same record numbers. The four columns need equal
    // lengths, since the dates are counted from one of them.
    WriteArchive(k1404, false, {{"TA", ta}, {"UA", ua}, {"E", e}, {"Stop", stop}});
  }
};

// One device setting and one stored energy, with the texts expected for them in Current. The power
// is 1 MW in each case, so the P cell depends on the unit alone.
struct UnitCase {
  const char* name;
  const Member* member;
  bool si;
  int16_t version;
  int64_t energy;
  Strings heads;  // Current P and E heads
  Strings cells;  // Current P and E cells
};

class HeatUnits : public HeatMeter, public testing::WithParamInterface<UnitCase> {};

// The Version rule divides the energy of certain members by 1000 when Version is below 107. Power
// is outside the rule: its cell is the same at 106 and 107.
TEST_P(HeatUnits, PowerAndEnergyFollowSiorSGSAndTheVersionRule) {
  const UnitCase& c = GetParam();
  Record().SiorSGS = c.si;
  Record().Version = c.version;
  WriteCurrent(*c.member, 1.0f, c.energy);
  Show(*c.member->profile);
  const Strings heads = Heads(tabCurrent), row = Window().Grid(tabCurrent).Rows(1);
  const int p = c.member->powerColumn;
  // E and the stop time follow P and end the grid, hence p + 3 columns. The check has to stop the
  // test on failure, because the iterators below would otherwise run past the end of the list.
  ASSERT_EQ(heads.size(), static_cast<size_t>(p + 3));
  EXPECT_EQ(Strings(heads.begin() + p, heads.begin() + p + 2), c.heads);
  EXPECT_EQ(Strings(row.begin() + p, row.begin() + p + 2), c.cells);
  EXPECT_EQ(row[2], "20.50");
  // Without a TB field the cell comes from the module's TConst, which this test leaves at 0, so
  // the 10.25 offered to WriteCurrent must not appear.
  EXPECT_EQ(row[3], c.member->tbField ? "10.25" : "0.00");
  if (c.member->currentTC) {
    EXPECT_EQ(row[4], c.member->currentTC);
  }
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
  EXPECT_EQ(row[p + 2], "1:02:05");
}

// V2 energies are stored in millionths of a GJ and 10xx ones in ten-thousandths. 2000000 of 1406
// is 2.000000 GJ at Version 107 and 0.002000 at 106; 123456 of 1004 is 12.3456 and 0.0123. In GCal
// the energy is multiplied by about 0.2388458: 10000000 of 1006 is 1000 GJ, shown as 238.8458. The
// members 1405, 1408 and 1804 keep the full energy at 106, which the NoVersionRule cases pin down.
INSTANTIATE_TEST_SUITE_P(
    Members, HeatUnits,
    testing::Values(UnitCase{"SI1404", &k1404, true, 100, 1000000, {"P MW", "E GJ"}, {"1.0000", "1.000000"}},
                    UnitCase{"Gcal1404", &k1404, false, 100, 1000000, {"P GCal/h", "E GCal"}, {"0.8598", "0.238846"}},
                    UnitCase{"Version107", &k1406, true, 107, 2000000, {"P MW", "E GJ"}, {"1.0000", "2.000000"}},
                    UnitCase{"Version106", &k1406, true, 106, 2000000, {"P MW", "E GJ"}, {"1.0000", "0.002000"}},
                    UnitCase{"Version0", &k1406, true, 0, 2000000, {"P MW", "E GJ"}, {"1.0000", "0.002000"}},
                    UnitCase{"Gcal1406", &k1406, false, 106, 2000000, {"P GCal/h", "E GCal"}, {"0.8598", "0.000478"}},
                    UnitCase{"Version106Of1004", &k1004, true, 106, 123456, {"P MW", "E GJ"}, {"1.0000", "0.0123"}},
                    UnitCase{"Version107Of1004", &k1004, true, 107, 123456, {"P MW", "E GJ"}, {"1.0000", "12.3456"}},
                    UnitCase{"Gcal1006", &k1006, false, 107, 10000000, {"P GCal/h", "E GCal"}, {"0.8598", "238.8458"}},
                    UnitCase{"Version106Of1806", &k1806, true, 106, 2000000, {"P MW", "E GJ"}, {"1.0000", "0.002000"}},
                    UnitCase{"Version107Of1806", &k1806, true, 107, 2000000, {"P MW", "E GJ"}, {"1.0000", "2.000000"}},
                    UnitCase{"Gcal1806", &k1806, false, 107, 1000000, {"P GCal/h", "E GCal"}, {"0.8598", "0.238846"}},
                    UnitCase{"NoVersionRuleOf1804", &k1804, true, 106, 2000000, {"P MW", "E GJ"}, {"1.0000", "2.000000"}},
                    UnitCase{"Gcal1804", &k1804, false, 106, 1000000, {"P GCal/h", "E GCal"}, {"0.8598", "0.238846"}},
                    UnitCase{"Gcal1405", &k1405, false, 107, 1000000, {"P GCal/h", "E GCal"}, {"0.8598", "0.238846"}},
                    UnitCase{"Version106Of1407", &k1407, true, 106, 1000000000, {"P MW", "E GJ"}, {"1.0000", "1.000000"}},
                    UnitCase{"Version107Of1407", &k1407, true, 107, 1000000000, {"P MW", "E GJ"}, {"1.0000", "1000.000000"}},
                    UnitCase{"NoVersionRuleOf1405", &k1405, true, 106, 1000000000, {"P MW", "E GJ"}, {"1.0000", "1000.000000"}},
                    UnitCase{"NoVersionRuleOf1408", &k1408, true, 106, 1000000000, {"P MW", "E GJ"}, {"1.0000", "1000.000000"}},
                    UnitCase{"Version106Of1005", &k1005, true, 106, 123456, {"P MW", "E GJ"}, {"1.0000", "0.0123"}},
                    UnitCase{"Version107Of1005", &k1005, true, 107, 123456, {"P MW", "E GJ"}, {"1.0000", "12.3456"}},
                    UnitCase{"Version106Of1007", &k1007, true, 106, 123456, {"P MW", "E GJ"}, {"1.0000", "0.0123"}},
                    UnitCase{"Gcal1007", &k1007, false, 107, 10000000, {"P GCal/h", "E GCal"}, {"0.8598", "238.8458"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One stored temperature in hundredths of a degree and the cell it must give. The column has to
// match the quantity: TA is 1, TB is 2 and TC is 3, after the date.
struct TemperatureCase {
  const char* name;
  const Member* member;
  bool day;
  const char* quantity;
  int column;
  int32_t stored;
  const char* shown;
};

class ArchiveTemperatures : public HeatMeter, public testing::WithParamInterface<TemperatureCase> {};

// The value 40000 tells the two readings apart. Taken as 32 bits it is 400.00, while its low 16
// bits read as signed are 40000 - 65536 = -25536, shown as -255.36.
TEST_P(ArchiveTemperatures, AreReadAtTheMembersWidth) {
  const TemperatureCase& c = GetParam();
  WriteArchive(*c.member, c.day, {{c.quantity, {c.stored}}});
  Show(*c.member->profile);
  EXPECT_EQ(Column(c.day ? tabDay : tabHour, c.column), Strings{c.shown});
}

// The width is a matter of member, tab and quantity together. 1408 reads the hour TA as 16 bits
// but the hour TB and TC, and the day TA, in full, whereas 1407 cuts the day values as well. For
// 10xx days the table holds 4 bytes and the viewer still takes the low 16 bits, so a narrow
// reading can't be inferred from the column width.
INSTANTIATE_TEST_SUITE_P(Members, ArchiveTemperatures,
                         testing::Values(TemperatureCase{"Full1404", &k1404, false, "TA", 1, 40000, "400.00"},
                                         TemperatureCase{"Low16Of1406", &k1406, false, "TA", 1, 40000, "-255.36"},
                                         TemperatureCase{"Negative1406", &k1406, false, "TA", 1, -10, "-0.10"},
                                         TemperatureCase{"Plain1406", &k1406, false, "TA", 1, 2150, "21.50"},
                                         TemperatureCase{"Low16Of1806", &k1806, false, "TA", 1, 40000, "-255.36"},
                                         TemperatureCase{"Full1804", &k1804, false, "TA", 1, 40000, "400.00"},
                                         TemperatureCase{"HourOf1005", &k1005, false, "TA", 1, 40000, "-255.36"},
                                         TemperatureCase{"DayLow16Of1005", &k1005, true, "TB", 2, 40000, "-255.36"},
                                         TemperatureCase{"DayLow16Of1007", &k1007, true, "TA", 1, -512, "-5.12"},
                                         TemperatureCase{"HourFullOf1405", &k1405, false, "TB", 2, 40000, "400.00"},
                                         TemperatureCase{"DayFullOf1405", &k1405, true, "TA", 1, 40000, "400.00"},
                                         TemperatureCase{"HourLow16Of1407", &k1407, false, "TA", 1, 40000, "-255.36"},
                                         TemperatureCase{"DayLow16Of1407", &k1407, true, "TB", 2, 40000, "-255.36"},
                                         TemperatureCase{"HourTALow16Of1408", &k1408, false, "TA", 1, 40000, "-255.36"},
                                         TemperatureCase{"HourTBFullOf1408", &k1408, false, "TB", 2, 40000, "400.00"},
                                         TemperatureCase{"HourTCFullOf1408", &k1408, false, "TC", 3, 40000, "400.00"},
                                         TemperatureCase{"DayTAFullOf1408", &k1408, true, "TA", 1, 40000, "400.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Names the column that TConst fills on each tab: TB for the one-channel members, TC for the
// two-channel ones. Current has one date column more than Hour, so its index is one higher.
struct ConstantCase {
  const Member* member;
  int currentColumn, hourColumn;
  const char* head;
  Strings energy;  // hour energies 2e6 and 5e6 at Version 100
};

class ConstantTemperature : public HeatMeter, public testing::WithParamInterface<ConstantCase> {};

// Neither table holds the quantity under test, so 5.50 can come from the module's setting alone.
// Two hour records show that the constant is repeated on both rows and not just put in the first.
TEST_P(ConstantTemperature, FillsEveryCellOfItsColumn) {
  const ConstantCase& c = GetParam();
  Record().TConst = 5.5f;
  Record().Version = 100;
  const bool tenxx = Is10xx(*c.member);
  // The 10xx amounts are passed as 32-bit values and the V2 ones as 64-bit, to match the widths
  // WriteArchive chooses. The four columns have two entries each, as the shared dates require.
  WriteArchive(*c.member, false,
               {{"TA", {2150, 2150}},
                {"UA", {tenxx ? TFieldValue(1000000) : int64_t{1000000}, tenxx ? TFieldValue(2000000) : int64_t{3000000}}},
                {"E", {tenxx ? TFieldValue(2000000) : int64_t{2000000}, tenxx ? TFieldValue(5000000) : int64_t{5000000}}},
                {"Stop", {0, 60}}});
  WriteCurrent(*c.member, 1.0f, 2000000);
  Show(*c.member->profile);
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(c.currentColumn, 1), "5.50");
  EXPECT_EQ(Column(tabHour, c.hourColumn), (Strings{"5.50", "5.50"}));
  EXPECT_EQ(Heads(tabHour)[c.hourColumn], c.head);
  EXPECT_EQ(Heads(tabCurrent)[c.currentColumn], c.head);
  // The V2 hour energy is never scaled by the Version rule; the 10xx one is.
  EXPECT_EQ(Column(tabHour, c.member->hourColumns - 2), c.energy);
}

// V2 hour energies are running counters, so 2000000 and 5000000 give 2.000000 and then the
// difference 3.000000. The 10xx ones are amounts per hour: 200 and 500 GJ, divided by 1000 at
// Version 100, give 0.2000 and 0.5000 with no subtraction.
INSTANTIATE_TEST_SUITE_P(Members, ConstantTemperature,
                         testing::Values(ConstantCase{&k1406, 3, 2, "TB 'C", {"2.000000", "3.000000"}},
                                         ConstantCase{&k1806, 3, 2, "TB 'C", {"2.000000", "3.000000"}},
                                         ConstantCase{&k1407, 4, 3, "TC 'C", {"2.000000", "3.000000"}},
                                         ConstantCase{&k1007, 4, 3, "TC 'C", {"0.2000", "0.5000"}}),
                         [](const auto& info) { return std::string(info.param.member->name); });

// The expected pairs hold the A counter and, next to it, the cell that ShowAsBack switches. The A
// counter must be the same under both settings.
struct BColumnCase {
  const char* name;
  const Member* member;
  bool showAsBack;
  Strings current;  // quantity A and the B column
  Strings hour;
};

class BColumn : public HeatMeter, public testing::WithParamInterface<BColumnCase> {};

// With ShowAsBack the second counter column shows channel B itself, otherwise A minus B, which may
// be negative: 10.5 - 12.25 = -1.75. The heading has to change along with the value.
TEST_P(BColumn, ShowsChannelBOrAMinusBByShowAsBack) {
  const BColumnCase& c = GetParam();
  const Member& m = *c.member;
  Record().ShowAsBack = c.showAsBack;
  const bool tenxx = Is10xx(m);
  // Both scales stand for the same volumes: 10500000 millionths and 105000 ten-thousandths are
  // 10.5. So the expected cells differ between V2 and 10xx members in their number of decimals and
  // nothing else.
  const TFieldValue a = tenxx ? TFieldValue(int64_t{105000}) : int64_t{10500000};
  const TFieldValue b = tenxx ? TFieldValue(int64_t{122500}) : int64_t{12250000};
  WriteCurrent(m, 1.0f, 0, {{"UA", a}, {"UB", b}});
  // The 10xx values are written again as 32-bit ones, because the hour table has 4-byte amounts
  // while Current has 8-byte counters.
  WriteArchive(m, false, {{"UA", {tenxx ? TFieldValue(105000) : a}}, {"UB", {tenxx ? TFieldValue(122500) : b}}});
  Show(*m.profile);
  const Strings row = Window().Grid(tabCurrent).Rows(1);
  // Takes the two cells just before P, which are the counters of channels A and B. The Hour pair
  // below likewise ends just before E.
  EXPECT_EQ(Strings(row.begin() + m.powerColumn - 2, row.begin() + m.powerColumn), c.current);
  const Strings hour = Window().Grid(tabHour).Rows(1);
  EXPECT_EQ(Strings(hour.begin() + m.hourColumns - 4, hour.begin() + m.hourColumns - 2), c.hour);
  EXPECT_EQ(Heads(tabHour)[m.hourColumns - 3], c.showAsBack ? "UB м3" : "UA-UB м3");
}

INSTANTIATE_TEST_SUITE_P(
    Members, BColumn,
    testing::Values(BColumnCase{"Difference1407", &k1407, false, {"10.500000", "-1.750000"}, {"10.500000", "-1.750000"}},
                    BColumnCase{"ChannelB1407", &k1407, true, {"10.500000", "12.250000"}, {"10.500000", "12.250000"}},
                    BColumnCase{"Difference1405", &k1405, false, {"10.500000", "-1.750000"}, {"10.500000", "-1.750000"}},
                    BColumnCase{"ChannelB1408", &k1408, true, {"10.500000", "12.250000"}, {"10.500000", "12.250000"}},
                    BColumnCase{"Difference1005", &k1005, false, {"10.5000", "-1.7500"}, {"10.5000", "-1.7500"}},
                    BColumnCase{"ChannelB1005", &k1005, true, {"10.5000", "12.2500"}, {"10.5000", "12.2500"}},
                    BColumnCase{"Difference1007", &k1007, false, {"10.5000", "-1.7500"}, {"10.5000", "-1.7500"}},
                    BColumnCase{"ChannelB1007", &k1007, true, {"10.5000", "12.2500"}, {"10.5000", "12.2500"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected texts of one stored energy, 1234567, on the two archive tabs. Its seven digits make a
// cut to four decimals visible.
struct EnergyDecimalsCase {
  const Member* member;
  const char* hour;
  const char* day;
};

class EnergyDecimals : public HeatMeter, public testing::WithParamInterface<EnergyDecimalsCase> {};

// 1405 rounds the day energy to four decimals, 1.2346, but keeps six for the hour, while 1407 and
// 1408 keep six on both tabs. The same value in both archives makes the format the sole
// difference.
TEST_P(EnergyDecimals, OfTheHourAndDayGrids) {
  const EnergyDecimalsCase& c = GetParam();
  WriteArchive(*c.member, false, {{"E", {int64_t{1234567}}}});
  WriteArchive(*c.member, true, {{"E", {int64_t{1234567}}}});
  Show(*c.member->profile);
  EXPECT_EQ(Column(tabHour, c.member->hourColumns - 2), Strings{c.hour});
  EXPECT_EQ(Column(tabDay, c.member->hourColumns - 2), Strings{c.day});
}

INSTANTIATE_TEST_SUITE_P(Members, EnergyDecimals,
                         testing::Values(EnergyDecimalsCase{&k1405, "1.234567", "1.2346"},
                                         EnergyDecimalsCase{&k1407, "1.234567", "1.234567"},
                                         EnergyDecimalsCase{&k1408, "1.234567", "1.234567"}),
                         [](const auto& info) { return std::string(info.param.member->name); });

// One TypeDevice and the texts that must be listed for the two diameter edits; an empty list means
// that the viewer hides both codes.
struct DiameterCase {
  const char* name;
  const Member* member;
  int16_t typeDevice;
  Strings shown;
};

class DiameterEdits : public HeatMeter, public testing::WithParamInterface<DiameterCase> {};

// Code -109 is listed as the inlet diameter and -108 as the throat diameter, and channels 0 and 2
// appear as A and C. TypeDevice 0x1900 drops the metre sign but leaves the numbers as they are.
TEST_P(DiameterEdits, AreListedByThe18xxMembersInMetresButForDevice1900) {
  const DiameterCase& c = GetParam();
  Record().TypeDevice = c.typeDevice;
  const uint32_t t = DeviceSeconds(1, 3, 13, 5);
  ASSERT_TRUE(fixtures::WriteEditTable(Module(), std::string(c.member->prefix) + "Edit",
                                       {{-109, 0, t, TFieldValue::Float(0.05f), TFieldValue::Float(0.06f)},
                                        {-108, 2, t + 1, TFieldValue::Float(0.025f), TFieldValue::Float(0.5f)}},
                                       true));
  Show(*c.member->profile);
  Strings shown;
  // Blank cells are dropped, so a tab that lists no edits compares equal to an empty list, as the
  // 1006 case needs.
  for (const std::string& text : Column(tabEdit, 1))
    if (!text.empty()) shown.push_back(text);
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Members, DiameterEdits,
    testing::Values(DiameterCase{"Metres1806", &k1806, 0x1000,
                                 {"It Is Changed Diameter Inlet FS/A  with 0.05000м on 0.06000м",
                                  "It Is Changed Diameter Throat FS/C  with 0.02500м on 0.50000м"}},
                    DiameterCase{"Device1900Of1806", &k1806, 0x1900,
                                 {"It Is Changed Diameter Inlet FS/A  with 0.05000 on 0.06000",
                                  "It Is Changed Diameter Throat FS/C  with 0.02500 on 0.50000"}},
                    DiameterCase{"Device1900Of1804", &k1804, 0x1900,
                                 {"It Is Changed Diameter Inlet FS/A  with 0.05000 on 0.06000",
                                  "It Is Changed Diameter Throat FS/C  with 0.02500 on 0.50000"}},
                    DiameterCase{"Hidden1006", &k1006, 0x1000, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With VorM false the counter column shows mass. WriteHours writes no mass, so the test adds its
// table under the record numbers of the dates already written.
TEST_F(HeatMeter, EnergyDifferencesTakeTheGcalFactor) {
  Record().SiorSGS = false;
  Record().VorM = false;
  WriteHours({0, 0}, {int64_t{0}, int64_t{0}}, {int64_t{1000000}, int64_t{3000000}}, {0, 0});
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2MAHour", "MA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{1500000}})));
  Show(views::kProfile1404);
  // Both columns are differences of counters. Mass 1000000 and 1500000 give 1.0 and 0.5. Energy
  // 1000000 and 3000000 give 1 and 2 GJ, and the factor is applied to the difference: 0.238846 and
  // 0.477692 GCal.
  EXPECT_EQ(Column(tabHour, 3), (Strings{"1.000000", "0.500000"}));
  EXPECT_EQ(Column(tabHour, 4), (Strings{"0.238846", "0.477692"}));
  EXPECT_EQ(Heads(tabHour)[3], "Massa т");
  EXPECT_EQ(Heads(tabHour)[4], "E GCal");
}

// The KDR change has two codes, and a member lists one of them. The channel and the numbers differ
// between the two edits, so the text shows which one was taken.
struct KdrCase {
  const Member* member;
  const char* shown;  // of the edits -112 on channel A and -110 on channel B
};

class KdrCode : public HeatMeter, public testing::WithParamInterface<KdrCase> {};

// 1404 and 1405 list code -110, the other members tested here -112. Comparing the whole list, not
// just searching it, also proves that the second edit is left out.
TEST_P(KdrCode, ListsTheMembersCodeAndHidesTheOther) {
  const KdrCase& c = GetParam();
  const uint32_t t = DeviceSeconds(1, 3, 13, 5);
  ASSERT_TRUE(fixtures::WriteEditTable(Module(), std::string(c.member->prefix) + "Edit",
                                       {{-112, 0, t, TFieldValue::Float(1.0f), TFieldValue::Float(2.0f)},
                                        {-110, 1, t + 1, TFieldValue::Float(1.5f), TFieldValue::Float(2.5f)}},
                                       !Is10xx(*c.member)));
  Show(*c.member->profile);
  Strings shown;
  for (const std::string& text : Column(tabEdit, 1))
    if (!text.empty()) shown.push_back(text);
  EXPECT_EQ(shown, Strings{c.shown});
}

INSTANTIATE_TEST_SUITE_P(Members, KdrCode,
                         testing::Values(KdrCase{&k1404, "It is changed KDR FS/B  with 1.500000 on 2.500000"},
                                         KdrCase{&k1405, "It is changed KDR FS/B  with 1.500000 on 2.500000"},
                                         KdrCase{&k1407, "It is changed KDR FS/A  with 1.000000 on 2.000000"},
                                         KdrCase{&k1408, "It is changed KDR FS/A  with 1.000000 on 2.000000"},
                                         KdrCase{&k1005, "It is changed KDR FS/A  with 1.000000 on 2.000000"},
                                         KdrCase{&k1007, "It is changed KDR FS/A  with 1.000000 on 2.000000"}),
                         [](const auto& info) { return std::string(info.param.member->name); });

// A tab of a member and the way it treats a Last date whose year is 00. The answer can differ
// between tabs of one member: 1407 is open on Hour and Day but closed on Current and Error.
struct OpenEndCase {
  const char* name;
  const Member* member;
  TFViewBaza::TTab tab;
  bool open;  // a Last of year 00 leaves the range open; else it is 1 January 2000
};

class OpenEndedRange : public HeatMeter, public testing::WithParamInterface<OpenEndCase> {};

// The records date from March 2013 and First is 1 February 2013. With an open end they are inside
// the range, so the first date cell is filled. With Last read as 1 January 2000 the range ends
// before it begins and the cell is empty.
TEST_P(OpenEndedRange, ByTheMembersTabs) {
  const OpenEndCase& c = GetParam();
  WriteCurrent(*c.member, 1.0f, 0);
  WriteArchive(*c.member, false, {{"Stop", {60}}});
  WriteArchive(*c.member, true, {{"Stop", {60}}});
  // The error record goes to the device's table, not the module's, and is needed for the Error
  // case; the other tabs have their data from the three calls above.
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), std::string(c.member->prefix) + "Error",
                                        {{0, 0, 0, DeviceSeconds(1, 3, 13, 5)}}, !Is10xx(*c.member)));
  Show(*c.member->profile);
  TypeRange(c.tab, "01.02.13", "01.01.00");
  EXPECT_EQ(Window().Grid(c.tab).Cells(0, 1).empty(), !c.open);
}

INSTANTIATE_TEST_SUITE_P(Members, OpenEndedRange,
                         testing::Values(OpenEndCase{"CurrentOf1405", &k1405, tabCurrent, true},
                                         OpenEndCase{"HourOf1405", &k1405, tabHour, true},
                                         OpenEndCase{"CurrentOf1407", &k1407, tabCurrent, false},
                                         OpenEndCase{"HourOf1407", &k1407, tabHour, true},
                                         OpenEndCase{"DayOf1407", &k1407, tabDay, true},
                                         OpenEndCase{"ErrorOf1407", &k1407, TFViewBaza::tabError, false},
                                         OpenEndCase{"DayOf1408", &k1408, tabDay, true},
                                         OpenEndCase{"CurrentOf1408", &k1408, tabCurrent, false},
                                         OpenEndCase{"HourOf1005", &k1005, tabHour, false},
                                         OpenEndCase{"CurrentOf1007", &k1007, tabCurrent, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeatMeter, HourReportTotalsTheCounterTheEnergyAndTheStopTime) {
  Record().SerialDevice = 40312;
  Record().ModuleType = 4;
  Record().SiorSGS = false;
  WriteHours({2000, 2100, 2200}, {int64_t{1000000}, int64_t{3000000}, int64_t{6000000}},
             {int64_t{1000000}, int64_t{2000000}, int64_t{4000000}}, {0, 60, 180});
  TFViewBaza& window = Show(views::kProfile1404);
  views::TFPreView& form = window.ReportForm();
  // The fixed page and text measurer make the page count independent of the machine's printer and
  // fonts. They have to be set before the print click, which builds the report.
  form.Builder(views::rtHour).SetLayoutDevice({254, 254, 2100, 2970, 210, 297},
                                              std::make_unique<TFixedTextMeasurer>(10, 30));
  window.SpeedButtonPrintClick(tabHour);
  TVqPrS& hour = form.Builder(views::rtHour);
  ASSERT_EQ(hour.RecordedPages(), 1);
  EXPECT_EQ(hour.ColumnHead1(), (Strings{"Date", "TA", "TB", "UA", "E", "Stop"}));
  EXPECT_EQ(hour.ColumnHead2(), (Strings{"Time", "'C", "'C", "m3", "GCal", "time"}));
  // The counter rows 1, 2 and 3 add up to 6, and the stop times 0, 60 and 120 seconds to 0:03:00.
  // Temperatures have no meaningful sum, so their cells stay blank.
  EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "6", "0.955384", "0:03:00"}));
  EXPECT_EQ(hour.PageHeader2(), (Strings{"R88 №40312 module 1 type 4", " "}));
  EXPECT_EQ(hour.Maska.size(), 6u);
  hour.PreviewForm()->close();

  // Day tab of the same module: no rows, one blank page.
  window.SpeedButtonPrintClick(tabDay);
  EXPECT_EQ(form.Builder(views::rtDay).RecordedPages(), 1);
  form.Builder(views::rtDay).PreviewForm()->close();
}

// In accumulative mode the grid shows the counters as read, so a sum of the rows would count the
// same energy several times. The total is the last reading less the one at the start of the range.
TEST_F(HeatMeter, AccumulativeEnergyTotalsRunFromAStartInGcal) {
  Record().SiorSGS = false;
  Record().Accumulative = true;
  WriteHours({0, 0, 0}, {int64_t{1000000}, int64_t{3000000}, int64_t{6000000}},
             {int64_t{1000000}, int64_t{2000000}, int64_t{4000000}}, {60, 120, 300});
  TFViewBaza& window = Show(views::kProfile1404);
  EXPECT_EQ(Column(tabHour, 4), (Strings{"0.238846", "0.477692", "0.955383"}));
  views::TFPreView& form = window.ReportForm();
  form.Builder(views::rtHour).SetLayoutDevice({254, 254, 2100, 2970, 210, 297},
                                              std::make_unique<TFixedTextMeasurer>(10, 30));
  window.SpeedButtonPrintClick(tabHour);
  // The range starts at record 0: the start values are its readings (energy already in Gcal).
  EXPECT_EQ(form.Builder(views::rtHour).Summary2(), (Strings{"Summ all", "", "", "5", "0.7165372", "0:04:00"}));
  form.Builder(views::rtHour).PreviewForm()->close();
}

// Expected Hour row of a 10xx member for one stored energy; the other stored readings are the same
// in all cases.
struct Hour10Case {
  const char* name;
  const Member* member;
  int16_t version;
  float tconst;
  TFieldValue energy;  // the stored 32-bit energy
  Strings row;
};

class Hours10xx : public HeatMeter, public testing::WithParamInterface<Hour10Case> {};

// The 10xx tables hold amounts of the hour, so nothing is subtracted between rows and a negative
// energy stays negative: -123456 is shown as -12.3456. The Version rule leaves the volume alone,
// 3.0000 at 106 as at 107.
TEST_P(Hours10xx, ShowAmountsAsStoredWithTheVersionRuleOnEnergy) {
  const Hour10Case& c = GetParam();
  Record().Version = c.version;
  Record().TConst = c.tconst;
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", {{1, DeviceSeconds(1, 3, 13, 1)}}, 20));
  // The tables are written directly, as one set for one- and two-channel members. A viewer takes
  // what it has columns for: 1004 shows no UB, and 1006 shows TConst 5.50 although TB holds 21.50.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "TAHour", "TA", 2, fixtures::Numbered(1, {-1234})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "TBHour", "TB", 2, fixtures::Numbered(1, {2150})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {30000})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UBHour", "UB", 4, fixtures::Numbered(1, {10000})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "EHour", "E", 4, fixtures::Numbered(1, {c.energy})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "StopHour", "Stop", 2, fixtures::Numbered(1, {3600})));
  Show(*c.member->profile);
  EXPECT_EQ(Window().Grid(tabHour).Rows(1), c.row);
}

// At Version 107 an energy of 10000 is 1.0000 and at 106 it is 0.0010. With TConst the constant
// replaces TB for 1006, but for 1007 it fills the TC column after the measured TB.
INSTANTIATE_TEST_SUITE_P(
    Members, Hours10xx,
    testing::Values(Hour10Case{"Version107", &k1004, 107, 0, 10000,
                               {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "1.0000", "1:00:00"}},
                    Hour10Case{"Version106", &k1004, 106, 0, 10000,
                               {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "0.0010", "1:00:00"}},
                    Hour10Case{"Negative", &k1004, 107, 0, -123456,
                               {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "-12.3456", "1:00:00"}},
                    Hour10Case{"TConst", &k1006, 107, 5.5f, 10000,
                               {"01.03.13 00:00:00", "-12.34", "5.50", "3.0000", "1.0000", "1:00:00"}},
                    Hour10Case{"Version106Of1005", &k1005, 106, 0, 123456,
                               {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "2.0000", "0.0123", "1:00:00"}},
                    Hour10Case{"Version107Of1005", &k1005, 107, 0, 123456,
                               {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "2.0000", "12.3456", "1:00:00"}},
                    Hour10Case{"TConstOf1007", &k1007, 107, 5.5f, 123456,
                               {"01.03.13 00:00:00", "-12.34", "21.50", "5.50", "3.0000", "2.0000", "12.3456", "1:00:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeatMeter, OneChannelReportsTotalTheCounterAndTheEnergy) {
  Record().ModuleType = 4;
  Record().Version = 107;
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour",
                                       {{1, DeviceSeconds(1, 3, 13, 1)}, {2, DeviceSeconds(1, 3, 13, 2)}}, 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {30000, 12500})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "EHour", "E", 4,
                                        fixtures::Numbered(1, {10000, 2500})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "StopHour", "Stop", 2, fixtures::Numbered(1, {3600, 300})));
  // Both viewers print from the same tables, so their totals must agree; of the values checked,
  // only the top offset differs, 10 for 1004 and 5 for 1006. The preview is closed before the next
  // viewer is shown.
  for (const Member* m : {&k1004, &k1006}) {
    TFViewBaza& window = Show(*m->profile);
    views::TFPreView& form = window.ReportForm();
    form.Builder(views::rtHour).SetLayoutDevice({254, 254, 2100, 2970, 210, 297},
                                                std::make_unique<TFixedTextMeasurer>(10, 30));
    window.SpeedButtonPrintClick(tabHour);
    TVqPrS& hour = form.Builder(views::rtHour);
    EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "4.25", "1.25", "1:05:00"})) << m->name;
    EXPECT_EQ(hour.ColumnHead1(), (Strings{"Date", "TA", "TB", "UA", "E", "Stop"})) << m->name;
    EXPECT_EQ(hour.OffsetTop, m == &k1004 ? 10 : 5) << m->name;
    hour.PreviewForm()->close();
  }
}

// The settings of the two pressure channels, where 255 means that the channel is absent; the
// values 0 and 1 used here both mean a measured one.
struct PressureCase {
  const char* name;
  int32_t psa, psb;
  Strings hour;  // Hour PA and PB cells
};

class Pressures1804 : public HeatMeter, public testing::WithParamInterface<PressureCase> {};

// An absent channel shows the module's constant even though the hour table has a reading. A
// measured one shows the reading in ten-thousandths of a MPa, rounded to three decimals: 6123 is
// 0.612 and -15000 is -1.500. The two channels are decided separately, as the mixed case shows.
TEST_P(Pressures1804, ShowTheModulesConstantForAnAbsentChannel) {
  const PressureCase& c = GetParam();
  Record().PSA = c.psa;
  Record().PSB = c.psb;
  Record().PA = 0.6f;
  Record().PB = 0.25f;
  WriteCurrent(k1804, 1.0f, 0);
  WriteHours({2000}, {int64_t{0}}, {int64_t{0}}, {0});
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PAHour", "PA", 4, fixtures::Numbered(1, {6123})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PBHour", "PB", 4, fixtures::Numbered(1, {-15000})));
  Show(views::kProfile1804);
  const Strings heads = Heads(tabHour), row = Window().Grid(tabHour).Rows(1);
  ASSERT_EQ(heads.size(), 8u);
  EXPECT_EQ(Strings(heads.begin() + 3, heads.begin() + 5), (Strings{"PA MPa", "PB MPa"}));
  EXPECT_EQ(Strings(row.begin() + 3, row.begin() + 5), c.hour);
  // Current shows the pressures as the reader stored them, whatever the settings.
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(4, 1), "0.600");
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(5, 1), "0.750");
}

INSTANTIATE_TEST_SUITE_P(Settings, Pressures1804,
                         testing::Values(PressureCase{"BothAbsent", 255, 255, {"0.600", "0.250"}},
                                         PressureCase{"BothMeasured", 1, 0, {"0.612", "-1.500"}},
                                         PressureCase{"AMeasuredBAbsent", 1, 255, {"0.612", "0.250"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid has eight columns and the report six, so the report's counter and energy come from grid
// columns 5 and 6 but stand in its own columns 3 and 4. A fault in that mapping would total
// pressures instead.
TEST_F(HeatMeter, The1804ReportsLeaveThePressuresOutAndTotalTheGridsCounterAndEnergy) {
  Record().SerialDevice = 40312;
  Record().ModuleType = 4;
  Record().PSA = 1;
  Record().PSB = 1;
  WriteHours({2000, 2100, 2200}, {int64_t{1000000}, int64_t{3000000}, int64_t{6000000}},
             {int64_t{1000000}, int64_t{2000000}, int64_t{4000000}}, {0, 60, 180});
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2TBHour", "TB", 4, fixtures::Numbered(1, {1000, 1100, 1200})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PAHour", "PA", 4, fixtures::Numbered(1, {6000, 6100, 6200})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2PBHour", "PB", 4, fixtures::Numbered(1, {5000, 5100, 5200})));
  WriteCurrent(k1804, 1.0f, 2000000);
  TFViewBaza& window = Show(views::kProfile1804);
  // The second row has the readings of record 2 for temperatures and pressures, but differences
  // for the counters: 3 - 1 = 2 of volume, 2 - 1 = 1 of energy and 60 - 0 seconds of stop time.
  EXPECT_EQ(Window().Grid(tabHour).Rows(2),
            (Strings{"01.03.13 01:00:00", "21.00", "11.00", "0.610", "0.510", "2.000000", "1.000000", "0:01:00"}));
  views::TFPreView& form = window.ReportForm();
  // Both report types get their layout first, since each has its own builder and both are printed
  // below.
  for (views::TReportType type : {views::rtCurrent, views::rtHour})
    form.Builder(type).SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
  window.SpeedButtonPrintClick(tabHour);
  TVqPrS& hour = form.Builder(views::rtHour);
  EXPECT_EQ(hour.ColumnHead1(), (Strings{"Date", "TA", "TB", "UA", "E", "Stop"}));
  // Energy is in GJ here, so the rows 1, 1 and 2 add up to 4, and the volumes 1, 2 and 3 to 6. The
  // detail columns below prove that the sums come from those rows.
  EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "6", "4", "0:03:00"}));
  EXPECT_EQ(hour.GetDetailColumn(3), (Strings{"1.000000", "2.000000", "3.000000"}));
  EXPECT_EQ(hour.GetDetailColumn(4), (Strings{"1.000000", "1.000000", "2.000000"}));
  EXPECT_EQ(hour.Maska.size(), 6u);
  EXPECT_EQ(hour.OffsetTop, 10);
  hour.PreviewForm()->close();

  window.SpeedButtonPrintClick(tabCurrent);
  TVqPrS& current = form.Builder(views::rtCurrent);
  // Current loses its two pressure columns as well, which leaves 9 of the grid's 11, and Maska has
  // one entry for each printed column.
  EXPECT_EQ(current.ColumnHead1(), (Strings{"Date PC", "Date", "TA", "TB", "QA", "UA", "P", "E", "Stop"}));
  EXPECT_EQ(current.Maska.size(), 9u);
  current.PreviewForm()->close();
}

}  // namespace
}  // namespace viewtests
