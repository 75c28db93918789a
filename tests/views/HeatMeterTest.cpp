// The heat-meter viewers (1404, 1406, 1004, 1006, 1806): heat units, temperatures, the module's TConst, the
// Version rule on the current energy, their edit codes and their reports' totals.
#include <gtest/gtest.h>

#include "plugins/views/1004/Profile.h"
#include "plugins/views/1006/Profile.h"
#include "plugins/views/1404/Profile.h"
#include "plugins/views/1406/Profile.h"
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

constexpr auto tabCurrent = TFViewBaza::tabCurrent;
constexpr auto tabHour = TFViewBaza::tabHour;
constexpr auto tabDay = TFViewBaza::tabDay;
constexpr auto tabEdit = TFViewBaza::tabEdit;

struct Member {
  const char* name;
  const views::TViewerProfile* profile;
  int tbField;  // 0: no TB field (TConst)
  const char* prefix;
  bool pressures = false;  // PA and PB after TB
};
const Member k1404{"1404", &views::kProfile1404, 4, "V2"};
const Member k1406{"1406", &views::kProfile1406, 0, "V2"};
const Member k1004{"1004", &views::kProfile1004, 4, ""};
const Member k1006{"1006", &views::kProfile1006, 0, ""};
const Member k1806{"1806", &views::kProfile1806, 0, "V2"};
const Member k1804{"1804", &views::kProfile1804, 4, "V2", true};

class HeatMeter : public ViewerFixture, public testing::Test {
 protected:
  // One Current record: TA 20.5, [TB 10.25], QA 1.5, QM 2.5, U 3e6, M 4e6, EV `power`, E `energy`, Stop 3725.
  void WriteCurrent(const Member& m, float power, int64_t energy) {
    std::vector<fixtures::TFieldSpec> fields{{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}, {"TA", 4}};
    fixtures::TRow row{1, "01.03.2013 10:00:05", DeviceSeconds(1, 3, 13, 1), TFieldValue::Float(20.5f)};
    if (m.tbField) {
      fields.push_back({"TB", 4});
      row.push_back(TFieldValue::Float(10.25f));
    }
    if (m.pressures) {
      fields.insert(fields.end(), {{"PA", 4}, {"PB", 4}});
      row.insert(row.end(), {TFieldValue::Float(0.6f), TFieldValue::Float(0.75f)});
    }
    for (const char* name : {"QA", "QM"}) fields.push_back({name, 4});
    for (const char* name : {"U", "M"}) fields.push_back({name, 8});
    fields.push_back({"EV", 4});
    fields.push_back({"E", 8});
    fields.push_back({"Stop", 4});
    for (TFieldValue v : {TFieldValue::Float(1.5f), TFieldValue::Float(2.5f), TFieldValue(int64_t{3000000}),
                          TFieldValue(int64_t{4000000}), TFieldValue::Float(power), TFieldValue(energy),
                          TFieldValue(uint32_t{3725})})
      row.push_back(v);
    ASSERT_TRUE(fixtures::WriteTable(Module(), std::string(m.prefix) + "Current", fixtures::FieldList(fields), {row}));
  }
  // Three hours from 01:00 on 1 March 2013 with the given readings.
  void WriteHours(const std::vector<TFieldValue>& ta, const std::vector<TFieldValue>& ua,
                  const std::vector<TFieldValue>& e, const std::vector<TFieldValue>& stop) {
    std::vector<fixtures::TDateRecord> dates;
    for (int i = 0; i < static_cast<int>(ua.size()); ++i)
      dates.push_back({i + 1, DeviceSeconds(1, 3, 13) + 3600u * static_cast<uint32_t>(i + 1)});
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", dates));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2TAHour", "TA", 4, fixtures::Numbered(1, ta)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, fixtures::Numbered(1, ua)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8, fixtures::Numbered(1, e)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, stop)));
  }
};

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

TEST_P(HeatUnits, PowerAndEnergyFollowSiorSGSAndTheVersionRule) {
  const UnitCase& c = GetParam();
  Record().SiorSGS = c.si;
  Record().Version = c.version;
  const bool withTB = c.member->tbField != 0;
  WriteCurrent(*c.member, 1.0f, c.energy);
  Show(*c.member->profile);
  const Strings heads = Heads(tabCurrent), row = Window().Grid(tabCurrent).Rows(1);
  const size_t p = c.member->pressures ? 2 : 0;  // the pressure columns before the flow
  ASSERT_EQ(heads.size(), 9u + p);
  EXPECT_EQ(Strings(heads.begin() + 6 + p, heads.begin() + 8 + p), c.heads);
  EXPECT_EQ(Strings(row.begin() + 6 + p, row.begin() + 8 + p), c.cells);
  EXPECT_EQ(row[2], "20.50");
  EXPECT_EQ(row[3], withTB ? "10.25" : "0.00");
  EXPECT_EQ(row[8 + p], "1:02:05");
}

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
                    UnitCase{"Gcal1804", &k1804, false, 106, 1000000, {"P GCal/h", "E GCal"}, {"0.8598", "0.238846"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TemperatureCase {
  const char* name;
  const Member* member;
  int32_t stored;
  const char* shown;
};

class ArchiveTemperatures : public HeatMeter, public testing::WithParamInterface<TemperatureCase> {};

TEST_P(ArchiveTemperatures, AreReadAtTheMembersWidth) {
  const TemperatureCase& c = GetParam();
  WriteHours({c.stored}, {int64_t{0}}, {int64_t{0}}, {0});
  Show(*c.member->profile);
  EXPECT_EQ(Column(tabHour, 1), Strings{c.shown});
}

INSTANTIATE_TEST_SUITE_P(Members, ArchiveTemperatures,
                         testing::Values(TemperatureCase{"Full1404", &k1404, 40000, "400.00"},
                                         TemperatureCase{"Low16Of1406", &k1406, 40000, "-255.36"},
                                         TemperatureCase{"Negative1406", &k1406, -10, "-0.10"},
                                         TemperatureCase{"Plain1406", &k1406, 2150, "21.50"},
                                         TemperatureCase{"Low16Of1806", &k1806, 40000, "-255.36"},
                                         TemperatureCase{"Full1804", &k1804, 40000, "400.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeatMeter, TheConstantTemperatureFillsEveryTBCellOf1406And1806) {
  Record().TConst = 5.5f;
  Record().Version = 100;
  WriteHours({2150, 2150}, {int64_t{1000000}, int64_t{3000000}}, {int64_t{2000000}, int64_t{5000000}}, {0, 60});
  for (const Member* m : {&k1406, &k1806}) {
    WriteCurrent(*m, 1.0f, 2000000);
    Show(*m->profile);
    EXPECT_EQ(Window().Grid(tabCurrent).Cells(3, 1), "5.50") << m->name;
    EXPECT_EQ(Column(tabHour, 2), (Strings{"5.50", "5.50"})) << m->name;
    // The hour energy is never scaled by the Version rule.
    EXPECT_EQ(Column(tabHour, 4), (Strings{"2.000000", "3.000000"})) << m->name;
    EXPECT_EQ(Heads(tabHour), (Strings{"Date/Time", "TA 'C", "TB 'C", "Volume м3", "E GJ", "Stop time "})) << m->name;
  }
}

struct DiameterCase {
  const char* name;
  const Member* member;
  int16_t typeDevice;
  Strings shown;
};

class DiameterEdits : public HeatMeter, public testing::WithParamInterface<DiameterCase> {};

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

TEST_F(HeatMeter, EnergyDifferencesTakeTheGcalFactor) {
  Record().SiorSGS = false;
  Record().VorM = false;
  WriteHours({0, 0}, {int64_t{0}, int64_t{0}}, {int64_t{1000000}, int64_t{3000000}}, {0, 0});
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2MAHour", "MA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{1500000}})));
  Show(views::kProfile1404);
  EXPECT_EQ(Column(tabHour, 3), (Strings{"1.000000", "0.500000"}));
  EXPECT_EQ(Column(tabHour, 4), (Strings{"0.238846", "0.477692"}));
  EXPECT_EQ(Heads(tabHour)[3], "Massa т");
  EXPECT_EQ(Heads(tabHour)[4], "E GCal");
}

TEST_F(HeatMeter, The1404ListsKdrAt110AndHides112) {
  const uint32_t t = DeviceSeconds(1, 3, 13, 5);
  ASSERT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit",
                                       {{-112, 0, t, TFieldValue::Float(1.0f), TFieldValue::Float(2.0f)},
                                        {-110, 1, t + 1, TFieldValue::Float(1.5f), TFieldValue::Float(2.5f)}},
                                       true));
  Show(views::kProfile1404);
  Strings shown;
  for (const std::string& text : Column(tabEdit, 1))
    if (!text.empty()) shown.push_back(text);
  EXPECT_EQ(shown, Strings{"It is changed KDR FS/B  with 1.500000 on 2.500000"});
}

TEST_F(HeatMeter, HourReportTotalsTheCounterTheEnergyAndTheStopTime) {
  Record().SerialDevice = 40312;
  Record().ModuleType = 4;
  Record().SiorSGS = false;
  WriteHours({2000, 2100, 2200}, {int64_t{1000000}, int64_t{3000000}, int64_t{6000000}},
             {int64_t{1000000}, int64_t{2000000}, int64_t{4000000}}, {0, 60, 180});
  TFViewBaza& window = Show(views::kProfile1404);
  views::TFPreView& form = window.ReportForm();
  form.Builder(views::rtHour).SetLayoutDevice({254, 254, 2100, 2970, 210, 297},
                                              std::make_unique<TFixedTextMeasurer>(10, 30));
  window.SpeedButtonPrintClick(tabHour);
  TVqPrS& hour = form.Builder(views::rtHour);
  ASSERT_EQ(hour.RecordedPages(), 1);
  EXPECT_EQ(hour.ColumnHead1(), (Strings{"Date", "TA", "TB", "UA", "E", "Stop"}));
  EXPECT_EQ(hour.ColumnHead2(), (Strings{"Time", "'C", "'C", "m3", "GCal", "time"}));
  EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "6", "0.955384", "0:03:00"}));
  EXPECT_EQ(hour.PageHeader2(), (Strings{"R88 №40312 module 1 type 4", " "}));
  EXPECT_EQ(hour.Maska.size(), 6u);
  hour.PreviewForm()->close();

  // Day tab of the same module: no rows, one blank page.
  window.SpeedButtonPrintClick(tabDay);
  EXPECT_EQ(form.Builder(views::rtDay).RecordedPages(), 1);
  form.Builder(views::rtDay).PreviewForm()->close();
}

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

struct Hour10Case {
  const char* name;
  const Member* member;
  int16_t version;
  float tconst;
  Strings row;
};

class Hours10xx : public HeatMeter, public testing::WithParamInterface<Hour10Case> {};

TEST_P(Hours10xx, ShowAmountsAsStoredWithTheVersionRuleOnEnergy) {
  const Hour10Case& c = GetParam();
  Record().Version = c.version;
  Record().TConst = c.tconst;
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", {{1, DeviceSeconds(1, 3, 13, 1)}}, 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "TAHour", "TA", 2, fixtures::Numbered(1, {-1234})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "TBHour", "TB", 2, fixtures::Numbered(1, {2150})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {30000})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "EHour", "E", 4, fixtures::Numbered(1, {TFieldValue::Float(10000)})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "StopHour", "Stop", 2, fixtures::Numbered(1, {3600})));
  Show(*c.member->profile);
  EXPECT_EQ(Window().Grid(tabHour).Rows(1), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Members, Hours10xx,
    testing::Values(Hour10Case{"Version107", &k1004, 107, 0, {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "1.0000", "1:00:00"}},
                    Hour10Case{"Version106", &k1004, 106, 0, {"01.03.13 00:00:00", "-12.34", "21.50", "3.0000", "0.0010", "1:00:00"}},
                    Hour10Case{"TConst", &k1006, 107, 5.5f, {"01.03.13 00:00:00", "-12.34", "5.50", "3.0000", "1.0000", "1:00:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeatMeter, OneChannelReportsTotalTheCounterAndTheEnergy) {
  Record().ModuleType = 4;
  Record().Version = 107;
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour",
                                       {{1, DeviceSeconds(1, 3, 13, 1)}, {2, DeviceSeconds(1, 3, 13, 2)}}, 20));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {30000, 12500})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "EHour", "E", 4,
                                        fixtures::Numbered(1, {TFieldValue::Float(10000), TFieldValue::Float(2500)})));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "StopHour", "Stop", 2, fixtures::Numbered(1, {3600, 300})));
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

struct PressureCase {
  const char* name;
  int32_t psa, psb;
  Strings hour;  // Hour PA and PB cells
};

class Pressures1804 : public HeatMeter, public testing::WithParamInterface<PressureCase> {};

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
  EXPECT_EQ(Window().Grid(tabHour).Rows(2),
            (Strings{"01.03.13 01:00:00", "21.00", "11.00", "0.610", "0.510", "2.000000", "1.000000", "0:01:00"}));
  views::TFPreView& form = window.ReportForm();
  for (views::TReportType type : {views::rtCurrent, views::rtHour})
    form.Builder(type).SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
  window.SpeedButtonPrintClick(tabHour);
  TVqPrS& hour = form.Builder(views::rtHour);
  EXPECT_EQ(hour.ColumnHead1(), (Strings{"Date", "TA", "TB", "UA", "E", "Stop"}));
  EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "6", "4", "0:03:00"}));
  EXPECT_EQ(hour.GetDetailColumn(3), (Strings{"1.000000", "2.000000", "3.000000"}));
  EXPECT_EQ(hour.GetDetailColumn(4), (Strings{"1.000000", "1.000000", "2.000000"}));
  EXPECT_EQ(hour.Maska.size(), 6u);
  EXPECT_EQ(hour.OffsetTop, 10);
  hour.PreviewForm()->close();

  window.SpeedButtonPrintClick(tabCurrent);
  TVqPrS& current = form.Builder(views::rtCurrent);
  EXPECT_EQ(current.ColumnHead1(), (Strings{"Date PC", "Date", "TA", "TB", "QA", "UA", "P", "E", "Stop"}));
  EXPECT_EQ(current.Maska.size(), 9u);
  current.PreviewForm()->close();
}

}  // namespace
}  // namespace viewtests
