// The reports of the heat meters with two or three flow channels printed from their viewer
// windows: heads, spacer lines, units over the B column, masks, totals and the 1809's second
// energy in the last printed column.
#include <gtest/gtest.h>

#include "plugins/views/1005/Profile.h"
#include "plugins/views/1007/Profile.h"
#include "plugins/views/1008/Profile.h"
#include "plugins/views/1405/Profile.h"
#include "plugins/views/1407/Profile.h"
#include "plugins/views/1408/Profile.h"
#include "plugins/views/140A/Profile.h"
#include "plugins/views/1809/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using Strings = std::vector<std::string>;

class ThreeChannelReport : public ViewerFixture, public testing::Test {
 protected:
  // These values make up the device line kDevice. Module number 0 is printed as module 1.
  ThreeChannelReport() {
    Record().SerialDevice = 1234;
    Record().ModuleNumber = 0;
    Record().ModuleType = 10;
  }
  // Prints a tab of the shown window (fixed-width layout) and returns its builder.
  TVqPrS& Print(TFViewBaza::TTab tab) {
    // The tab number serves as the report type as well, so both enumerations must keep the same
    // order. A window must have been shown before.
    views::TFPreView& form = Window().ReportForm();
    TVqPrS& builder = form.Builder(tab);
    // Set before the click, which lays out the pages. Closing the preview afterwards leaves the
    // heads, totals and recorded pages readable through the returned builder.
    builder.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    Window().SpeedButtonPrintClick(tab);
    builder.PreviewForm()->close();
    return builder;
  }
  // Two hours of the 1809: readings of UA, UC, E, E2 and Stop.
  void Write1809Hours() {
    // The values are running readings in millionths: UA stands at 1.0 and then 3.0, so the second
    // hour's amount is 2.0. The stop readings are in seconds.
    const uint32_t start = DeviceSeconds(5, 3, 24, 10);
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, start, 2)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, fixtures::Numbered(1, I64({1000000, 3000000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UCHour", "UC", 8, fixtures::Numbered(1, I64({500000, 750000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8, fixtures::Numbered(1, I64({2000000, 2500000}))));
    // The second energy has its own table, V2E2Hour, but the field inside it is named E, as in
    // V2EHour.
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Hour", "E", 8, fixtures::Numbered(1, I64({100000, 400000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {60, 180})));
    ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current",
                                     fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}}),
                                     {{1, "pc", start}}));
  }
};

// The report keeps nine columns in all three cases: with ShowEV2 the second energy takes the place
// of the stop time instead of adding a column. EV1_2 changes just the head, E2 or E1, and not the
// value.
TEST_F(ThreeChannelReport, SecondEnergyOf1809TakesTheLastColumnWithShowEV2) {
  Write1809Hours();
  struct Case {
    bool showEV2;
    const char* ev1_2;
    std::string lastHead, lastUnit, lastTotal;
  };
  const Case cases[] = {
      {false, "0", "Stop", "time", "0:03:00"},
      {true, "0", "E2", "GJ", "0.4"},
      {true, "1", "E1", "GJ", "0.4"},
  };
  // The window is shown anew for each case, after the record has been changed. The hours add up to
  // the last readings, for the second energy 0.1 + 0.3 = 0.4 and for the stop time 60 + 120 s =
  // 0:03:00.
  for (const Case& c : cases) {
    Record().ShowEV2 = c.showEV2;
    Record().EV1_2 = c.ev1_2;
    Show(views::kProfile1809);
    TVqPrS& hour = Print(TFViewBaza::tabHour);
    ASSERT_EQ(hour.RecordedPages(), 1);
    EXPECT_EQ(hour.ColumnHead1(), (Strings{"Date", "TA", "TB", "TП", "TХ", "UA", "UC", "E", c.lastHead}));
    EXPECT_EQ(hour.ColumnHead2(), (Strings{"Time", "'C", "'C", "'C", "'C", "m3", "m3", "GJ", c.lastUnit}));
    EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "", "", "3", "0.75", "2.5", c.lastTotal}));
    EXPECT_EQ(hour.PageHeader2(), (Strings{"R88 №1234 module 1 type 10", " "}));
    EXPECT_EQ(hour.Maska.size(), 9u);

    // The Current report has more columns, 13, but its last one follows the same choice.
    TVqPrS& current = Print(TFViewBaza::tabCurrent);
    EXPECT_EQ(current.ColumnHead1().size(), 13u);
    EXPECT_EQ(current.ColumnHead1().back(), c.lastHead);
  }
}

// Mask widths in digits "0".
std::vector<size_t> Widths(const TStringList& masks) {
  // Reduces the masks to their lengths, one number a column, which is what the tables of expected
  // widths below hold.
  std::vector<size_t> widths;
  for (const std::string& mask : masks) widths.push_back(mask.size());
  return widths;
}
using TWidths = std::vector<size_t>;
const std::string kDevice = "R88 №1234 module 1 type 10";

// One member's expected heads. The width lists need one entry for each entry of hourHeads, and
// bColumn counts from 0 with the date column, so 5 is UA-UB in kHeadsTC.
struct HeadCase {
  const views::TViewerProfile* profile;
  Strings currentHeader1, currentHeader2;
  bool spacedDevice;             // a " " line after the device line of the Hour, Error and Edit reports
  const char* dayLast;           // the last line of the Day report's second header
  Strings hourHeads;             // ColumnHead1 of the Hour report
  int bColumn;                   // the B column of the Hour and Day reports
  // Each list holds the Hour unit first and the Day unit second.
  Strings differenceUnits, channelUnits;  // its Hour and Day units with ShowAsBack 0 and not 0
  TWidths hourMasks, dayMasks;
  int32_t offsetLeft;
  // The first flag is about the first page header of the Error report, the second about the first
  // column head row of the Edit report. False means left aligned.
  bool errorHeaderCentred, editHeadCentred;
};
// The two layouts differ by the TC column, so the B column is at 5 here and at 4 in kHeadsAB. The
// width lists below have eight and seven entries to match.
const Strings kHeadsTC{"Date", "TA", "TB", "TC", "UA", "UA-UB", "E", "Stop"};
const Strings kHeadsAB{"Date", "TA", "TB", "UA", "UA-UB", "E", "Stop"};
const TWidths kHourMasksTC{16, 12, 12, 12, 12, 12, 12, 14};
const TWidths kDayMasksTC{18, 13, 12, 12, 12, 12, 12, 15};
const TWidths kHourMasksAB{18, 12, 12, 12, 12, 12, 18};
const TWidths kDayMasksAB{18, 13, 12, 12, 12, 12, 15};
const Strings kSpacedTitle{"Current value", " "};

class ReportHeads : public ThreeChannelReport, public testing::WithParamInterface<HeadCase> {};

// Prints all five reports of a member twice, once with the B column as A minus B and once as
// counter B itself.
TEST_P(ReportHeads, FollowTheMembersDesign) {
  const HeadCase& c = GetParam();
  const uint32_t t = DeviceSeconds(5, 3, 24, 10);
  // Tables of both generations are written, so a member finds its own whichever prefix its profile
  // uses. The record number is 20 wide in the date tables without a prefix and 4 in the V2 ones.
  for (const std::string prefix : {"", "V2"}) {
    const int numberWidth = prefix.empty() ? 20 : 4;
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), prefix + "DateHour", Hours(1, t, 1), numberWidth));
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), prefix + "DateDay", {{1, DeviceSeconds(6, 3, 24)}}, numberWidth));
    ASSERT_TRUE(fixtures::WriteErrorTable(Device(), prefix + "Error", {{0, 0, 0, t}}, !prefix.empty()));
    ASSERT_TRUE(fixtures::WriteEditTable(Module(), prefix + "Edit",
                                         {{-128, 0, t, fixtures::TFieldValue::Float(20), fixtures::TFieldValue::Float(25)}},
                                         !prefix.empty()));
    ASSERT_TRUE(fixtures::WriteTable(Module(), prefix + "Current",
                                     fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}}),
                                     {{1, "pc", t}}));
  }
  // The Hour, Error and Edit reports are all compared with this header. The Day report ends its
  // header in its own way and is checked through dayLast.
  const Strings device = c.spacedDevice ? Strings{kDevice, " "} : Strings{kDevice};
  for (bool showAsBack : {false, true}) {
    Record().ShowAsBack = showAsBack;
    // The window is shown again after ShowAsBack has changed, so its columns and reports are built
    // with the new setting.
    Show(*c.profile);
    TVqPrS& current = Print(TFViewBaza::tabCurrent);
    EXPECT_EQ(current.PageHeader1(), c.currentHeader1);
    EXPECT_EQ(current.PageHeader2(), c.currentHeader2);
    EXPECT_EQ(current.OffsetLeft, c.offsetLeft);
    TVqPrS& hour = Print(TFViewBaza::tabHour);
    EXPECT_EQ(hour.PageHeader2(), device);
    // A copy, because the expected heads differ between the two passes in one place: UA-UB turns
    // into UB at bColumn.
    Strings heads = c.hourHeads;
    if (showAsBack) heads[c.bColumn] = "UB";
    EXPECT_EQ(hour.ColumnHead1(), heads);
    const Strings& units = showAsBack ? c.channelUnits : c.differenceUnits;
    EXPECT_EQ(hour.ColumnHead2()[c.bColumn], units[0]);
    EXPECT_EQ(Widths(hour.Maska), c.hourMasks);
    TVqPrS& day = Print(TFViewBaza::tabDay);
    EXPECT_EQ(day.ColumnHead2()[c.bColumn], units[1]);
    // back() on an empty list is undefined, so the header must have at least one line before its
    // last one is read.
    ASSERT_FALSE(day.PageHeader2().empty());
    EXPECT_EQ(day.PageHeader2().back(), c.dayLast);
    EXPECT_EQ(Widths(day.Maska), c.dayMasks);
    TVqPrS& error = Print(TFViewBaza::tabError);
    EXPECT_EQ(error.PageHeader2(), device);
    EXPECT_EQ(error.Align(bandPageHeader1), c.errorHeaderCentred ? vqAlign_Center : vqAlign_Left);
    TVqPrS& edit = Print(TFViewBaza::tabEdit);
    EXPECT_EQ(edit.PageHeader2(), device);
    EXPECT_EQ(edit.Align(bandColumnHead1), c.editHeadCentred ? vqAlign_Center : vqAlign_Left);
  }
}

// The units look alike but are different texts: "м3" is written with a Cyrillic letter and "m3"
// with a Latin one. Most rows pair the Cyrillic unit with the difference, but the 1405 also has it
// for counter B in the Hour report, and the 1408 has the Latin one for the difference in the Day
// report. Making them uniform breaks the comparison.
INSTANTIATE_TEST_SUITE_P(
    Members, ReportHeads,
    testing::Values(
        HeadCase{&views::kProfile1008, {"Current value"}, {}, false, "", kHeadsTC, 5, {"м3", "м3"}, {"m3", "m3"},
                 kHourMasksTC, kDayMasksTC, 20, true, true},
        HeadCase{&views::kProfile140A, kSpacedTitle, {}, true, " ",
                 {"Date", "TA", "TB", "TC", "UA", "UA-UB", "UC", "E", "Stop"}, 5, {"м3", "м3"}, {"m3", "m3"},
                 {16, 12, 12, 12, 12, 12, 12, 12, 14}, {18, 13, 12, 12, 12, 12, 12, 12, 15}, 10, true, true},
        HeadCase{&views::kProfile1005, kSpacedTitle, {kDevice, " "}, true, "", kHeadsAB, 4, {"м3", "м3"}, {"m3", "m3"},
                 kHourMasksAB, kDayMasksAB, 10, false, false},
        HeadCase{&views::kProfile1405, kSpacedTitle, {kDevice, " "}, true, "", kHeadsAB, 4, {"м3", "м3"}, {"м3", "m3"},
                 kHourMasksAB, kDayMasksAB, 10, false, false},
        HeadCase{&views::kProfile1007, kSpacedTitle, {}, true, " ", kHeadsTC, 5, {"м3", "м3"}, {"m3", "m3"},
                 kHourMasksTC, kHourMasksTC, 20, true, false},
        HeadCase{&views::kProfile1407, kSpacedTitle, {}, true, " ", kHeadsTC, 5, {"м3", "м3"}, {"m3", "m3"},
                 kHourMasksTC, kHourMasksTC, 20, true, false},
        HeadCase{&views::kProfile1408, {"Current value"}, {}, false, "", kHeadsTC, 5, {"м3", "m3"}, {"m3", "m3"},
                 kHourMasksTC, kDayMasksTC, 20, true, true}),
    [](const auto& info) { return std::string(info.param.profile->type); });

// The summary has one text for each printed column. The temperature columns have no total and stay
// empty, three of them for members with a TC column and two for the 1005 and 1405.
struct TotalsCase {
  const views::TViewerProfile* profile;
  bool accumulative;
  Strings summary;
};

class TwoChannelTotals : public ThreeChannelReport, public testing::WithParamInterface<TotalsCase> {};

// Hours of counter A, counter B, energy and stop time: the 10xx amounts 3, 1.25 (A), 1, 0.25 (B),
// 1, 0.25 (E) and 1:00:00, 0:05:00; the V2 readings 1, 3, 7 (A), 0, 1, 1.5 (B), 2, 3, 6 (E) and
// 100, 200, 400 seconds. ShowAsBack 0: the B column is A minus B.
TEST_P(TwoChannelTotals, SumCounterABColumnEnergyAndStopTime) {
  const TotalsCase& c = GetParam();
  const uint32_t start = DeviceSeconds(5, 3, 24, 10);
  // The profile's own prefix chooses which set of tables is written, so each member is tested on
  // the kind of data it reads.
  const std::string prefix = c.profile->tablePrefix;
  if (prefix.empty()) {
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "DateHour", Hours(1, start, 2), 20));
    // The 4-byte amounts are stored in ten-thousandths, 30000 being 3, and each is the amount of
    // its own hour. Hence A adds up to 4.25 and A minus B to 2 + 1 = 3.
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UAHour", "UA", 4, fixtures::Numbered(1, {30000, 12500})));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "UBHour", "UB", 4, fixtures::Numbered(1, {10000, 2500})));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "EHour", "E", 4, fixtures::Numbered(1, {10000, 2500})));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "StopHour", "Stop", 2, fixtures::Numbered(1, {3600, 300})));
  } else {
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, start, 3)));
    // The 8-byte readings are in millionths and keep growing, so the hourly amounts are
    // differences: 1, 2 and 4 for A, 7 in all.
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                          fixtures::Numbered(1, I64({1000000, 3000000, 7000000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UBHour", "UB", 8,
                                          fixtures::Numbered(1, I64({0, 1000000, 1500000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8,
                                          fixtures::Numbered(1, I64({2000000, 3000000, 6000000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {100, 200, 400})));
  }
  Record().Version = 107;
  Record().ShowAsBack = false;
  Record().Accumulative = c.accumulative;
  // Shown after the settings are in the record, because the window's grids and reports depend on
  // ShowAsBack and Accumulative.
  Show(*c.profile);
  TVqPrS& hour = Print(TFViewBaza::tabHour);
  // The hours lie within one day and fit on one page, so the summary covers all of them.
  ASSERT_EQ(hour.RecordedPages(), 1);
  EXPECT_EQ(hour.Summary2(), c.summary);
}

// Without Accumulative the 1405 totals A to 7, A minus B to 7 - 1.5 = 5.5 and the stop time to 400
// s. With it the total is the last reading minus the first: A is 7 - 1 = 6, A minus B is 5.5 - 1 =
// 4.5, energy is 6 - 2 = 4 and the stop time is 400 - 100 = 300 s, or 0:05:00.
INSTANTIATE_TEST_SUITE_P(
    Members, TwoChannelTotals,
    testing::Values(TotalsCase{&views::kProfile1005, false, {"Summ all", "", "", "4.25", "3", "1.25", "1:05:00"}},
                    TotalsCase{&views::kProfile1007, false, {"Summ all", "", "", "", "4.25", "3", "1.25", "1:05:00"}},
                    // The 10xx amounts are summed whatever Accumulative holds.
                    TotalsCase{&views::kProfile1007, true, {"Summ all", "", "", "", "4.25", "3", "1.25", "1:05:00"}},
                    TotalsCase{&views::kProfile1405, false, {"Summ all", "", "", "7", "5.5", "6", "0:06:40"}},
                    TotalsCase{&views::kProfile1407, true, {"Summ all", "", "", "", "6", "4.5", "4", "0:05:00"}},
                    TotalsCase{&views::kProfile1408, true, {"Summ all", "", "", "", "6", "4.5", "4", "0:05:00"}}),
    [](const auto& info) {
      // The 1007 stands in the list twice, and GoogleTest needs a different name for each case, so
      // the Accumulative one gets a suffix.
      return std::string(info.param.profile->type) + (info.param.accumulative ? "Accumulative" : "");
    });

TEST_F(ThreeChannelReport, AccumulativeTotalsOf140ARunFromTheViewersStartValues) {
  const uint32_t start = DeviceSeconds(5, 3, 24, 10);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, start, 3)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, I64({1000000, 3000000, 7000000}))));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UBHour", "UB", 8, fixtures::Numbered(1, I64({0, 1000000, 1500000}))));
  // The stop reading goes up to 200 and back to 100. The total takes just the start and the end,
  // 100 - 100, so the middle reading leaves no trace in it.
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {100, 200, 100})));
  Record().Accumulative = true;
  // With ShowAsBack on, the B column holds counter B itself, so its total is 1.5 - 0 and not a
  // difference from A.
  Record().ShowAsBack = true;
  Show(views::kProfile140A);
  // The range is typed in after the window is shown and before the print, so the report works on
  // the chosen rows and on the start values that belong to them.
  TypeRange(TFViewBaza::tabHour, "05.03.24", "06.03.24");
  TVqPrS& hour = Print(TFViewBaza::tabHour);
  // Starts of record 0: UA 1, UB 0, stop 100; the page ends on record 2. No UC or E tables:
  // their totals are 0.
  EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "", "6", "1.5", "0", "0", "0:00:00"}));
}

}  // namespace
}  // namespace viewtests
