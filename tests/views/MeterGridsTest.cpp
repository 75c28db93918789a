// The Current, Hour and Day grids of the 18xx members (groups E and F) over table folders.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "plugins/views/1801/Profile.h"
#include "plugins/views/1802/Profile.h"
#include "plugins/views/1805/Profile.h"
#include "plugins/views/1807/Profile.h"
#include "plugins/views/1808/Profile.h"
#include "plugins/views/180A/Profile.h"
#include "plugins/views/180B/Profile.h"
#include "plugins/views/180C/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldSpec;
using fixtures::TFieldValue;
using Strings = std::vector<std::string>;

constexpr auto tabCurrent = TFViewBaza::tabCurrent;
constexpr auto tabHour = TFViewBaza::tabHour;
constexpr auto tabDay = TFViewBaza::tabDay;

// Prints as 05.03.13 14:07:09, or as 05.03.13 14:07 in the members that show time to the minute.
const uint32_t kWhen = DeviceSeconds(5, 3, 13, 14, 7, 9);

TFieldValue F(float value) { return TFieldValue::Float(value); }

// "V2Current" fields: NumberRecord, DateTimePC, DateTimeDevice, then `values` (4 bytes each
// unless 8 is given).
std::string CurrentFields(const std::vector<std::pair<std::string, int>>& values) {
  // These three fields come first, so a row starts with a number, a text and a stamp before its
  // values. With no values given, the list is still a usable table of times.
  std::vector<TFieldSpec> fields = {{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}};
  for (const auto& [name, width] : values) fields.push_back({name, width});
  return fixtures::FieldList(fields);
}

// 180A's Current record: TA..TD, six flows, UA MA UB MB UC MC, EV, E, E2, Stop.
std::string CurrentFields180A() {
  return CurrentFields({{"TA", 4}, {"TB", 4}, {"TC", 4}, {"TD", 4}, {"QVA", 4}, {"QMA", 4}, {"QVB", 4}, {"QMB", 4},
                        {"QVC", 4}, {"QMC", 4}, {"UA", 8}, {"MA", 8}, {"UB", 8}, {"MB", 8}, {"UC", 8}, {"MC", 8},
                        {"EV", 4}, {"E", 8}, {"E2", 8}, {"Stop", 4}});
}
// The 23 values stand in the field order of CurrentFields180A, and a change to one list must be
// made in the other. Counters are in millionths: UA 1500000 prints as 1.500000. The volumes and
// masses differ on purpose, so a mixed-up column shows: UA-UB is 1.5 - 3 = -1.5, while MA-MB is 7
// - 9 = -2. The last value, 3725 seconds, prints as 1:02:05.
fixtures::TRow CurrentRow180A(int64_t energy) {
  return {1, "pc", kWhen, F(20.5f), F(10), F(70), F(5), F(1.5f), F(2.5f), F(3), F(4), F(5), F(6),
          int64_t{1500000}, int64_t{7000000}, int64_t{3000000}, int64_t{9000000}, int64_t{4000000}, int64_t{1000000},
          F(1), energy, energy, uint32_t{3725}};
}

// Date tables go to the Device() folder and value tables to the Module() folder; the grids join
// them by record number, which is why both are numbered from 1. An ASSERT that fails in one of the
// helpers leaves just that helper, and the test itself goes on.
class MeterGrids : public ViewerFixture, public testing::Test {
 protected:
  // One hour record stamped an hour after kWhen, numbered 1, and day record likewise.
  void WriteOneHourAndDay() {
    // The archive grids print the start of the interval, so adding its length to the stamp here
    // makes both grids show kWhen itself.
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, kWhen + 3600}}));
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay", {{1, kWhen + 86400}}));
  }
  // Writes the same values to the Hour and the Day table, for example V2TAHour and V2TADay, with
  // record numbers counting up from 1. A second call for the same quantity replaces what the test
  // wrote before.
  void WriteValue(const std::string& quantity, int width, const std::vector<TFieldValue>& values) {
    for (const char* interval : {"Hour", "Day"})
      ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2" + quantity + interval, quantity, width,
                                            fixtures::Numbered(1, values)));
  }
};

// Current holds ready floats, the archives hold whole hundredths: 2150 prints as 21.50 and -550 as
// -5.50. The other four channels have Current fields but must get no column.
TEST_F(MeterGrids, TemperatureLoggerPacksChannelsAAndCToTheMinute) {
  ASSERT_TRUE(fixtures::WriteTable(
      Module(), "V2Current",
      CurrentFields({{"TA", 4}, {"TB", 4}, {"TC", 4}, {"TD", 4}, {"TE", 4}, {"TF", 4}, {"Stop", 4}}),
      {{1, "pc", kWhen, F(1.25f), F(2), F(-3.5f), F(4), F(5), F(6), 0}}));
  WriteOneHourAndDay();
  WriteValue("TA", 4, {2150});
  WriteValue("TC", 4, {-550});
  // Zero is a valid setting that keeps the channel's column; it must not be taken for "none".
  Record().TSA = 0;
  Record().TSC = 2;
  Show(views::kProfile180B);
  EXPECT_EQ(Heads(tabCurrent), (Strings{"Date/Time PC", "Date/Time", "TA 'C", "TC 'C"}));
  EXPECT_EQ(Window().Grid(tabCurrent).Rows(1), (Strings{"pc", "05.03.13 14:07", "1.25", "-3.50"}));
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "TA 'C", "TC 'C"}));
  EXPECT_EQ(Window().Grid(tabHour).Rows(1), (Strings{"05.03.13 14:07", "21.50", "-5.50"}));
  EXPECT_EQ(Window().Grid(tabDay).Rows(1), (Strings{"05.03.13 14:07", "21.50", "-5.50"}));
}

TEST_F(MeterGrids, PressureLoggerWithoutChannelAShowsOnePBColumn) {
  ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields({{"PA", 4}, {"PB", 4}, {"Stop", 4}}),
                                   {{1, "pc", kWhen, F(0.25f), F(0.6f), 0}}));
  WriteOneHourAndDay();
  // PA has data, so its column is left out because of PSA below and not for want of a table.
  WriteValue("PA", 4, {1});
  // Archive pressures are in ten-thousandths: 6123 prints as 0.6123.
  WriteValue("PB", 4, {6123});
  // 255 marks the channel as having no sensor. The logger then drops the column, and PB moves up
  // to stand right after the times.
  Record().PSA = 255;
  Record().PSB = 6;
  Show(views::kProfile180C);
  EXPECT_EQ(Heads(tabCurrent), (Strings{"Date/Time PC", "Date/Time", "PB MPa"}));
  EXPECT_EQ(Window().Grid(tabCurrent).Rows(1), (Strings{"pc", "05.03.13 14:07", "0.6000"}));
  EXPECT_EQ(Window().Grid(tabHour).Rows(1), (Strings{"05.03.13 14:07", "0.6123"}));
}

// The counters are running totals and a row shows the difference from the row before. The first
// row has none before it and shows its own reading: 1000000, 3500000, 4000000 become 1.0, 2.5 and
// 0.5.
TEST_F(MeterGrids, VolumeCounterShowsHourDifferencesAndASignedStop) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, kWhen}, {2, kWhen + 3600}, {3, kWhen + 7200}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{3500000}, int64_t{4000000}})));
  // The differences are 100, 11109 and -100 seconds, shown as 0:01:40, 3:05:09 and -0:01:40. The
  // falling last reading checks that the sign stands before the hours even when they are 0.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {100, 11209, 11109})));
  Record().VorM = false;  // 1801 shows volume whatever VorM says
  Show(views::kProfile1801);
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "Volume м3", "Stop time "}));
  EXPECT_EQ(Column(tabHour, 1), (Strings{"1.000000", "2.500000", "0.500000"}));
  EXPECT_EQ(Column(tabHour, 2), (Strings{"0:01:40", "3:05:09", "-0:01:40"}));
}

TEST_F(MeterGrids, HeatMeterCurrentFollowsVorMSiorSGSShowAsBackAndEV12) {
  ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields180A(), {CurrentRow180A(1000000)}));
  // From this version on, 180A takes Current energies as they are; with 106 the same record would
  // print 0.001000.
  Record().Version = 107;
  Show(views::kProfile180A);
  EXPECT_EQ(Heads(tabCurrent),
            (Strings{"Date/Time PC", "Date/Time", "T1 'C", "T2 'C", "TП 'C", "TХ 'C", "QA м3/h", "QB м3/h", "QC м3/h",
                     "Volume м3", "UA-UB м3", "UC м3", "P MW", "E GJ", "E2 GJ", "Stop time "}));
  EXPECT_EQ(Window().Grid(tabCurrent).Rows(1),
            (Strings{"pc", "05.03.13 14:07:09", "20.50", "10.00", "70.00", "5.00", "1.5000", "3.0000", "5.0000",
                     "1.500000", "-1.500000", "4.000000", "1.0000", "1.000000", "1.000000", "1:02:05"}));

  // VorM false switches flows and counters from volume to mass, and SiorSGS false switches GJ and
  // MW to GCal and GCal/h: 1 MW becomes 0.8598 and 1 GJ becomes 0.238846. EV1_2 "1" changes the
  // head E2 to E1 but not the value under it.
  Record().VorM = false;
  Record().SiorSGS = false;
  Record().ShowAsBack = false;
  Record().EV1_2 = "1";
  Show(views::kProfile180A);
  // Kept in a local so that both iterators come from one container. The slice leaves out the two
  // times and four temperatures in front and the Stop column at the end.
  const Strings heads = Heads(tabCurrent);
  EXPECT_EQ(Strings(heads.begin() + 6, heads.end() - 1),
            (Strings{"MA т/h", "MB т/h", "MC т/h", "Massa т", "MA-MB т", "MC т", "P GCal/h", "E GCal", "E1 GCal"}));
  // The Hour grid has neither the PC time nor flows and power, so its column numbers differ from
  // those of Current.
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "T1 'C", "T2 'C", "TП 'C", "TХ 'C", "Massa т", "MA-MB т", "MC т",
                                     "E GCal", "E1 GCal", "Stop time "}));
  const Strings row = Window().Grid(tabCurrent).Rows(1);
  EXPECT_EQ(Strings(row.begin() + 6, row.end() - 1),
            (Strings{"2.5000", "4.0000", "6.0000", "7.000000", "-2.000000", "1.000000", "0.8598", "0.238846",
                     "0.238846"}));

  Record().VorM = true;
  Record().SiorSGS = true;
  Record().ShowAsBack = true;
  Record().EV1_2 = "0";
  Show(views::kProfile180A);
  // ShowAsBack puts channel B's own reading, 3.000000, in the column that otherwise shows the
  // difference from A.
  EXPECT_EQ(Heads(tabCurrent)[10], "UB м3");
  EXPECT_EQ(Window().Grid(tabCurrent).Cells(10, 1), "3.000000");
}

// Before version 107 some members divide a Current energy by a further 1000, so 1000000 prints as
// 0.001000. In 180A and 1807 this covers E and E2, in 1808 it covers E2 alone, and 1805 prints its
// E unchanged.
TEST_F(MeterGrids, VersionRuleOnCurrentEnergiesByMember) {
  struct Case {
    const views::TViewerProfile* profile;
    int16_t version;
    // Counted from 0 over the member's own columns. For 1807: two times, three temperatures, three
    // pressures, two flows, two counters and P make 13 columns before E.
    int energyColumn;
    Strings energies;  // E, then E2 where the member has it
  };
  const Case cases[] = {
      {&views::kProfile180A, 106, 13, {"0.001000", "0.001000"}},
      {&views::kProfile180A, 107, 13, {"1.000000", "1.000000"}},
      {&views::kProfile1807, 106, 13, {"0.001000", "0.001000"}},
      {&views::kProfile1808, 106, 10, {"1.000000", "0.001000"}},
      {&views::kProfile1805, 106, 11, {"1.000000"}},
  };
  // The run of fields the three smaller layouts share. Temperatures and pressures go in front of
  // it; E2, where the member has it, and Stop go behind it.
  const auto common = std::vector<std::pair<std::string, int>>{
      {"QVA", 4}, {"QMA", 4}, {"QVB", 4}, {"QMB", 4}, {"UA", 8}, {"MA", 8}, {"UB", 8}, {"MB", 8}, {"EV", 4}, {"E", 8}};
  for (const Case& c : cases) {
    const std::string type = c.profile->type;
    const int64_t e = 1000000;
    // The counters are eight bytes wide, so their zero has to be an int64_t and not a plain 0.
    const TFieldValue u = int64_t{0};
    if (type == "180A") {
      ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields180A(), {CurrentRow180A(e)}));
    } else if (type == "1807") {
      // The order of these fields has to match the row below value by value, 21 with the three
      // leading ones.
      auto fields = std::vector<std::pair<std::string, int>>{{"TA", 4}, {"TB", 4}, {"TD", 4}, {"PA", 4}, {"PB", 4}, {"PD", 4}};
      fields.insert(fields.end(), common.begin(), common.end());
      fields.insert(fields.end(), {{"E2", 8}, {"Stop", 4}});
      ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields(fields),
                                       {{1, "pc", kWhen, F(1), F(2), F(3), F(0.1234f), F(0.5f), F(0.75f), F(0), F(0),
                                         F(0), F(0), u, u, u, u, F(0), e, e, 0}}));
    } else if (type == "1808") {
      auto fields = std::vector<std::pair<std::string, int>>{{"TA", 4}, {"TB", 4}, {"TD", 4}};
      fields.insert(fields.end(), common.begin(), common.end());
      fields.insert(fields.end(), {{"E2", 8}, {"Stop", 4}});
      ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields(fields),
                                       {{1, "pc", kWhen, F(1), F(2), F(3), F(0), F(0), F(0), F(0), u, u, u, u, F(0), e, e,
                                         0}}));
    } else {
      auto fields = std::vector<std::pair<std::string, int>>{{"TA", 4}, {"TB", 4}, {"PA", 4}, {"PB", 4}};
      fields.insert(fields.end(), common.begin(), common.end());
      // 1805 has no E2, so Stop follows E directly and the row holds a single energy.
      fields.push_back({"Stop", 4});
      ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields(fields),
                                       {{1, "pc", kWhen, F(1), F(2), F(0.1234f), F(0.5f), F(0), F(0), F(0), F(0), u, u,
                                         u, u, F(0), e, 0}}));
    }
    Record().Version = c.version;
    Show(*c.profile);
    const Strings row = Window().Grid(tabCurrent).Rows(1);
    // Fatal on purpose: the slice below would run past the end of a shorter row.
    ASSERT_EQ(row.size(), c.profile->current.size());
    EXPECT_EQ(Strings(row.begin() + c.energyColumn, row.begin() + c.energyColumn + c.energies.size()), c.energies)
        << type << " " << c.version;
    if (type == "1807") {
      // The record holds 0.1234, which 1807 cuts to two decimals and 1805, in its column 4, to
      // three.
      EXPECT_EQ(row[5], "0.12");
    }
    if (type == "1805") {
      EXPECT_EQ(row[4], "0.123");
    }
  }
}

// Version 106 would divide Current energies by 1000 in 180A, but the archive differences stay
// whole: 1000000 - 0 gives 1.000000.
TEST_F(MeterGrids, ArchiveEnergiesTakeNoVersionRuleAndAMissingE2ShowsZero) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, kWhen}, {2, kWhen + 3600}, {3, kWhen + 7200}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8,
                                        fixtures::Numbered(1, {int64_t{0}, int64_t{1000000}, int64_t{3000000}})));
  // Two records against three hours, and the value field is named E although the table is
  // V2E2Hour. The third hour shows a bare "0", whereas a quantity without a table, such as UC,
  // leaves its cells blank.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Hour", "E", 8, fixtures::Numbered(1, {int64_t{0}, int64_t{500000}})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, {int64_t{0}, int64_t{2500000}, int64_t{5000000}})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UBHour", "UB", 8,
                                        fixtures::Numbered(1, {int64_t{0}, int64_t{3000000}, int64_t{6000000}})));
  Record().Version = 106;
  Show(views::kProfile180A);
  EXPECT_EQ(Column(tabHour, 8), (Strings{"0.000000", "1.000000", "2.000000"}));  // E
  EXPECT_EQ(Column(tabHour, 9), (Strings{"0.000000", "0.500000", "0"}));         // E2 shorter
  // Each channel's hourly difference is taken first, then B's from A's: 2.5 - 3.0 = -0.5.
  EXPECT_EQ(Column(tabHour, 6), (Strings{"0.000000", "-0.500000", "-0.500000"}));  // UA-UB per hour
  EXPECT_EQ(Column(tabHour, 7), (Strings{"", "", ""}));                           // no UC table

  Record().SiorSGS = false;
  // Accumulative rows show the total since the start of the range, so the last row of E holds 3 GJ
  // and not the 2 GJ of its own hour.
  Record().Accumulative = true;
  Show(views::kProfile180A);
  TypeRange(tabHour, "05.03.13", "06.03.13");
  // The 3 GJ in GCal. Multiplying by the rounded 0.238846 would give 0.716538, so the last digit
  // depends on the exact factor.
  EXPECT_EQ(Column(tabHour, 8).back(), "0.716537");
  // The range begins at record 0: its own readings are the start values.
  ASSERT_TRUE(Window().HourStartValues[8].has_value());
  EXPECT_DOUBLE_EQ(*Window().HourStartValues[8], 0.0);
  ASSERT_TRUE(Window().HourStartValues[9].has_value());
  EXPECT_DOUBLE_EQ(*Window().HourStartValues[9], 0.0);
}

// A channel set to 255 takes the constant from the record, even if its table has data: PB shows
// 0.25, not the 1.00 that 9999 would give. Unlike in the loggers, the column stays.
TEST_F(MeterGrids, PressureChannelsFallBackToTheModulesConstants) {
  WriteOneHourAndDay();
  WriteValue("PA", 4, {16000});
  WriteValue("PB", 4, {9999});
  // -250 is -0.025, which must round away from zero to -0.03 at two decimals.
  WriteValue("PD", 4, {-250});
  WriteValue("TB", 4, {-1250});
  Record().PSA = 6;
  Record().PSB = 255;
  Record().PB = 0.25f;
  Record().PSD = 1;
  // No TD table is written, and the column shows this 5.00 instead, while TA without a table stays
  // blank.
  Record().TD = 5;
  Show(views::kProfile1807);
  EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "TA 'C", "TB 'C", "TD 'C", "PA MPa", "PB MPa", "PD MPa", "Volume м3",
                                     "UA-UB м3", "E GJ", "E2 GJ", "Stop time "}));
  for (auto tab : {tabHour, tabDay}) {
    const Strings row = Window().Grid(tab).Rows(1);
    EXPECT_EQ(Strings(row.begin() + 1, row.begin() + 7), (Strings{"", "-12.50", "5.00", "1.60", "0.25", "-0.03"}));
    EXPECT_EQ(row[10], "0");  // no E2 table
  }

  // Replaces the 16000 above. 12345 is 1.2345, a tie at three decimals, and must come out as
  // 1.235.
  WriteValue("PA", 4, {12345});
  // Zero is a real sensor setting here too, so PA is read from its table; 255 further down
  // switches it to the constant.
  Record().PSA = 0;
  Record().PSB = 255;
  Record().PB = 0.6f;
  Show(views::kProfile1805);
  EXPECT_EQ(Strings(Window().Grid(tabHour).Rows(1)).at(3), "1.235");
  EXPECT_EQ(Strings(Window().Grid(tabHour).Rows(1)).at(4), "0.600");
  Record().PSA = 255;
  Record().PA = 0.6f;
  Show(views::kProfile1805);
  EXPECT_EQ(Window().Grid(tabDay).Cells(3, 1), "0.600");
}

TEST_F(MeterGrids, TemperatureWidthsAndTheDayEnergyOf1805) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, kWhen + 3600}}));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay", {{1, kWhen + 86400}}));
  // -1250 as four bytes: its low two bytes alone read 64286.
  WriteValue("TA", 4, {-1250});
  WriteValue("TB", 4, {-1250});
  // Too large for 16 bits: its low two bytes alone would read 4464 and print as 44.64.
  WriteValue("TD", 4, {70000});
  WriteValue("E", 8, {int64_t{1234567}});
  Show(views::kProfile1808);
  EXPECT_EQ(Strings(Window().Grid(tabHour).Rows(1)), (Strings{"05.03.13 14:07:09", "-12.50", "-12.50", "700.00", "", "",
                                                              "1.234567", "0", ""}));
  EXPECT_EQ(Window().Grid(tabDay).Cells(3, 1), "700.00");
  Show(views::kProfile1805);
  EXPECT_EQ(Window().Grid(tabHour).Cells(7, 1), "1.234567");
  // 1805 prints the Day energy to four decimals and the Hour energy to six, from the same 1234567.
  EXPECT_EQ(Window().Grid(tabDay).Cells(7, 1), "1.2346");
  Show(views::kProfile180A);
  EXPECT_EQ(Window().Grid(tabHour).Cells(1, 1), "-12.50");
}

// Two rules for the edges of a typed range. One keeps the record at the begin and drops the one at
// the end; the other does the reverse. The three stamps sit at the begin, one second after it and
// at the end, so two rows remain in either case and only their times tell the rules apart.
TEST_F(MeterGrids, CurrentRangeRuleByMember) {
  const uint32_t begin = DeviceSeconds(1, 3, 13), last = DeviceSeconds(2, 3, 13);
  const std::vector<uint32_t> stamps = {begin, begin + 1, last};
  struct Case {
    const views::TViewerProfile* profile;
    Strings times;
  };
  const Strings beginRule = {"01.03.13 00:00:00", "01.03.13 00:00:01"};
  const Strings lastRule = {"01.03.13 00:00:01", "02.03.13 00:00:00"};
  // The two loggers print no seconds, so 00:00:00 and 00:00:01 look alike. Two rows of 01.03.13
  // and none of 02.03.13 still show that they follow the begin rule.
  const Case cases[] = {
      {&views::kProfile1801, beginRule}, {&views::kProfile1802, beginRule},
      {&views::kProfile180B, {"01.03.13 00:00", "01.03.13 00:00"}}, {&views::kProfile180C, {"01.03.13 00:00", "01.03.13 00:00"}},
      {&views::kProfile180A, lastRule}, {&views::kProfile1807, lastRule},
      {&views::kProfile1808, lastRule}, {&views::kProfile1805, lastRule},
  };
  std::vector<fixtures::TRow> rows;
  for (size_t i = 0; i < stamps.size(); ++i) rows.push_back({static_cast<int>(i + 1), "pc", stamps[i]});
  // Only the number and the two times are stored; the rule works on the device time alone.
  ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", CurrentFields({}), rows));
  for (const Case& c : cases) {
    Show(*c.profile);
    TypeRange(tabCurrent, "01.03.13", "02.03.13");
    EXPECT_EQ(Column(tabCurrent, 1), c.times) << c.profile->type;
  }
}

// The totals add up the hourly differences, which comes to the last reading: 1 + 2.5 + 0.5 = 4 and
// 100 + 11109 - 100 seconds = 3:05:09. The counter total prints without trailing zeros, and the
// temperature column gets an empty total.
TEST_F(MeterGrids, HourReportsOfTheOneChannelMetersTotalTheirCounterAndStop) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, kWhen}, {2, kWhen + 3600}, {3, kWhen + 7200}}));
  for (const char* quantity : {"UA", "MA"})
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), std::string("V2") + quantity + "Hour", quantity, 8,
                                          fixtures::Numbered(1, {int64_t{1000000}, int64_t{3500000}, int64_t{4000000}})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {100, 11209, 11109})));
  Record().SerialDevice = 12345;
  Record().ModuleType = 1;
  // Makes 1802 report MA, while 1801 stays with UA. Both tables hold the same readings, so the
  // totals agree and the heads show which one was used.
  Record().VorM = false;
  struct Case {
    const views::TViewerProfile* profile;
    Strings head1, head2, totals, header2;
  };
  const Case cases[] = {
      {&views::kProfile1801, {"Date", "UA", "Stop"}, {"Time", "m3", "time"}, {"Summ all", "4", "3:05:09"},
       {"R88 №12345 module 1 type 1", " "}},
      {&views::kProfile1802, {"Date", "TA", "MA", "Stop"}, {"Time", "'C", "т", "time"}, {"Summ all", "", "4", "3:05:09"},
       {"R88 №12345 module 1 type 1"}},
  };
  for (const Case& c : cases) {
    TFViewBaza& window = Show(*c.profile);
    views::TFPreView& form = window.ReportForm();
    TVqPrS& hour = form.Builder(views::rtHour);
    // Has to come before the print click, which lays out the pages. At 254 dots per inch a
    // millimetre is 10 dots, so 2100 by 2970 dots is a 210 by 297 mm page.
    hour.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    window.SpeedButtonPrintClick(tabHour);
    EXPECT_EQ(hour.RecordedPages(), 1) << c.profile->type;
    EXPECT_EQ(hour.ColumnHead1(), c.head1) << c.profile->type;
    EXPECT_EQ(hour.ColumnHead2(), c.head2) << c.profile->type;
    EXPECT_EQ(hour.Summary2(), c.totals) << c.profile->type;
    EXPECT_EQ(hour.PageHeader2(), c.header2) << c.profile->type;
    hour.PreviewForm()->close();
  }
}

// The 1807 grids show three pressures, but its reports leave them out, so report columns cannot be
// matched to grid columns by position. The last report column is Stop, or the second energy in its
// place when ShowEV2 is set.
TEST_F(MeterGrids, ReportColumnMapsSkipThePressuresAndEndWithE2OrStop) {
  const uint32_t t = DeviceSeconds(1, 3, 13);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, t + 3600}, {2, t + 7200}}));
  WriteValue("E", 8, {int64_t{1000000}, int64_t{3000000}});
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Hour", "E", 8,
                                        fixtures::Numbered(1, {int64_t{500000}, int64_t{750000}})));
  // Readings of 60 and 120 seconds total 0:02:00. The E2 readings likewise total their last one,
  // 750000, printed as 0.75.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {60, 120})));
  struct Case {
    bool showEV2;
    const char* ev12;
    Strings current, hour, totals;
  };
  const Case cases[] = {
      {false, "0",
       {"Date PC", "Date", "TA", "TB", "TD", "QA", "QB", "UA", "UA-UB", "P", "E", "Stop"},
       {"Date", "TA", "TB", "TD", "UA", "UA-UB", "E", "Stop"},
       {"Summ all", "", "", "", "0", "0", "3", "0:02:00"}},
      {true, "1",
       {"Date PC", "Date", "TA", "TB", "TD", "QA", "QB", "UA", "UA-UB", "P", "E", "E1"},
       {"Date", "TA", "TB", "TD", "UA", "UA-UB", "E", "E1"},
       {"Summ all", "", "", "", "0", "0", "3", "0.75"}},
  };
  for (const Case& c : cases) {
    Record().ShowEV2 = c.showEV2;
    Record().EV1_2 = c.ev12;
    TFViewBaza& window = Show(views::kProfile1807);
    views::TFPreView& form = window.ReportForm();
    window.Grid(tabCurrent).SetCells(0, 1, "pc");  // a Current row: its page carries the heads
    for (auto tab : {tabCurrent, tabHour}) {
      // The tab constants also select the report builder, so the builders set up here are the ones
      // read back below through rtCurrent and rtHour.
      form.Builder(tab).SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
      window.SpeedButtonPrintClick(tab);
      form.Builder(tab).PreviewForm()->close();
    }
    // Read after the preview has closed: the builder keeps what it recorded.
    EXPECT_EQ(form.Builder(views::rtCurrent).ColumnHead1(), c.current) << c.showEV2;
    EXPECT_EQ(form.Builder(views::rtHour).ColumnHead1(), c.hour) << c.showEV2;
    EXPECT_EQ(form.Builder(views::rtHour).Summary2(), c.totals) << c.showEV2;
  }
}

TEST_F(MeterGrids, DayReportOf1808CarriesTheGridsDatesAndTheOrganizationFooter) {
  // A day record is stamped at the end of its day, so these two print as 01.03.13 and 02.03.13 in
  // the header below.
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay", {{1, DeviceSeconds(2, 3, 13)}, {2, DeviceSeconds(3, 3, 13)}}));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, DeviceSeconds(2, 3, 13) + 3600}}));
  // The trailing space is what separates the address from the dates in the header.
  Record().Address = "Kyiv, 1 ";
  // Compared character by character, so the differing runs of spaces and the trailing space in the
  // first two count.
  const Strings footers = {"Organization _________________ MP ",
                           "Представитель теплоснабжающей организации _____________________   МП ",
                           "Представник теплопостачальної організації _____________________  МП"};
  const Strings addresses = {"address ", "адрес ", "адреса "};
  for (int language = 0; language < 3; ++language) {
    Record().Language = language;
    TFViewBaza& window = Show(views::kProfile1808);
    views::TFPreView& form = window.ReportForm();
    TVqPrS& day = form.Builder(views::rtDay);
    day.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    window.SpeedButtonPrintClick(tabDay);
    ASSERT_EQ(day.RecordedPages(), 1);
    ASSERT_GE(day.PageHeader2().size(), 2u);
    EXPECT_EQ(day.PageHeader2()[1], addresses[language] + "Kyiv, 1 01.03.13 00:00:00 - 02.03.13 00:00:00");
    EXPECT_EQ(day.PageFooter1(), Strings{footers[language]});
    // The volume difference stands over channel B's unit on the Day report only.
    ASSERT_GE(day.ColumnHead2().size(), 6u);
    EXPECT_EQ(day.ColumnHead1()[5], "UA-UB");
    // The English Day head uses a Latin m, the other languages a Cyrillic м. The two look the same
    // but do not compare equal, so copy these strings rather than retype them.
    EXPECT_EQ(day.ColumnHead2()[5], language == 0 ? "m3" : "м3");
    day.PreviewForm()->close();
    TVqPrS& hour = form.Builder(views::rtHour);
    hour.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    window.SpeedButtonPrintClick(tabHour);
    ASSERT_GE(hour.ColumnHead2().size(), 6u);
    // The Hour report has the Cyrillic м3 in every language, English included.
    EXPECT_EQ(hour.ColumnHead2()[5], "м3");
    hour.PreviewForm()->close();
  }
}

// ShowAsBack chooses between a difference such as UA-UB and the plain UB, and ShowEV2 puts E2
// where Stop would stand. For 1805 the unit over channel B is the Cyrillic м3 on Current and Hour
// but the Latin m3 on Day, the same split as in 1808's English reports.
TEST_F(MeterGrids, ReportHeadsOf180AAnd1805) {
  struct Case {
    const views::TViewerProfile* profile;
    bool vorM, showAsBack, showEV2;
    int tab;
    Strings head1, head2;
  };
  const Case cases[] = {
      {&views::kProfile180A, false, false, true, tabHour,
       {"Date", "TA", "TB", "TП", "TХ", "MA", "MA-MB", "MC", "E", "E2"},
       {"Time", "'C", "'C", "'C", "'C", "т", "т", "т", "GJ", "GJ"}},
      {&views::kProfile180A, true, true, false, tabCurrent,
       {"Date PC", "Date", "TA", "TB", "TП", "TХ", "QA", "QB", "QC", "UA", "UB", "UC", "P", "E", "Stop"},
       {"Time PC", "Time", "'C", "'C", "'C", "'C", "m3/h", "m3/h", "m3/h", "m3", "m3", "m3", "MW", "GJ", "time"}},
      {&views::kProfile1805, true, false, false, tabCurrent,
       {"Date PC", "Date", "TA", "TB", "QA", "QB", "UA", "UA-UB", "P", "E", "Stop"},
       {"Time PC", "Time", "'C", "'C", "m3/h", "m3/h", "m3", "м3", "MW", "GJ", "time"}},
      {&views::kProfile1805, true, true, false, tabHour,
       {"Date", "TA", "TB", "UA", "UB", "E", "Stop"},
       {"Time", "'C", "'C", "m3", "м3", "GJ", "time"}},
      {&views::kProfile1805, true, true, false, tabDay,
       {"Date", "TA", "TB", "UA", "UB", "E", "Stop"},
       {"Time", "'C", "'C", "m3", "m3", "GJ", "time"}},
  };
  for (const Case& c : cases) {
    Record().VorM = c.vorM;
    Record().ShowAsBack = c.showAsBack;
    Record().ShowEV2 = c.showEV2;
    TFViewBaza& window = Show(*c.profile);
    const auto tab = static_cast<TFViewBaza::TTab>(c.tab);
    // No tables are written in this test, so a filled cell supplies the one row that the report
    // needs to print a page with heads.
    window.Grid(tab).SetCells(0, 1, c.tab == tabCurrent ? "pc" : "01.03.13 00:00:00");
    views::TFPreView& form = window.ReportForm();
    TVqPrS& builder = form.Builder(c.tab);
    builder.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    window.SpeedButtonPrintClick(tab);
    EXPECT_EQ(builder.ColumnHead1(), c.head1) << c.profile->type << " " << c.tab;
    EXPECT_EQ(builder.ColumnHead2(), c.head2) << c.profile->type << " " << c.tab;
    builder.PreviewForm()->close();
  }
}

TEST_F(MeterGrids, DefaultRangeOfShowDataArhiveOne) {
  Record().ShowDataArhive = 1;
  // The second argument stands for the current time, 10 January 2014. The default range is then
  // the whole previous month, from its first day to the first day of the current one; January also
  // checks the step back over the year.
  TFViewBaza& window = Show(views::kProfile1805, {10, 1, 14, 0, 0, 0});
  EXPECT_EQ(window.BeginEdit(tabDay)->text().toStdString(), "01.12.13");
  EXPECT_EQ(window.LastEdit(tabDay)->text().toStdString(), "01.01.14");
}

}  // namespace
}  // namespace viewtests
