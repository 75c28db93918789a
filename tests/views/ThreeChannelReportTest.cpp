// The three-channel heat meters' reports printed from their viewer windows: heads, spacer lines,
// totals and the 1809's second energy in the last printed column.
#include <gtest/gtest.h>

#include "plugins/views/1008/Profile.h"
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
  ThreeChannelReport() {
    Record().SerialDevice = 1234;
    Record().ModuleNumber = 0;
    Record().ModuleType = 10;
  }
  // Prints a tab of the shown window (fixed-width layout) and returns its builder.
  TVqPrS& Print(TFViewBaza::TTab tab) {
    views::TFPreView& form = Window().ReportForm();
    TVqPrS& builder = form.Builder(tab);
    builder.SetLayoutDevice({254, 254, 2100, 2970, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 30));
    Window().SpeedButtonPrintClick(tab);
    builder.PreviewForm()->close();
    return builder;
  }
  // Two hours of the 1809: readings of UA, UC, E, E2 and Stop.
  void Write1809Hours() {
    const uint32_t start = DeviceSeconds(5, 3, 24, 10);
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, start, 2)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, fixtures::Numbered(1, I64({1000000, 3000000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UCHour", "UC", 8, fixtures::Numbered(1, I64({500000, 750000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2EHour", "E", 8, fixtures::Numbered(1, I64({2000000, 2500000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2E2Hour", "E", 8, fixtures::Numbered(1, I64({100000, 400000}))));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {60, 180})));
    ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current",
                                     fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}}),
                                     {{1, "pc", start}}));
  }
};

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

    TVqPrS& current = Print(TFViewBaza::tabCurrent);
    EXPECT_EQ(current.ColumnHead1().size(), 13u);
    EXPECT_EQ(current.ColumnHead1().back(), c.lastHead);
  }
}

TEST_F(ThreeChannelReport, The1008HasNoSpacerLines) {
  const uint32_t t = DeviceSeconds(5, 3, 24, 10);
  for (const std::string prefix : {"", "V2"}) {
    const int numberWidth = prefix.empty() ? 20 : 4;
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), prefix + "DateHour", Hours(1, t, 1), numberWidth));
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), prefix + "DateDay", {{1, DeviceSeconds(6, 3, 24)}}, numberWidth));
    ASSERT_TRUE(fixtures::WriteErrorTable(Device(), prefix + "Error", {{0, 0, 0, t}}, !prefix.empty()));
    ASSERT_TRUE(fixtures::WriteTable(Module(), prefix + "Current",
                                     fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}}),
                                     {{1, "pc", t}}));
  }
  Record().ShowAsBack = false;
  for (const views::TViewerProfile* profile : {&views::kProfile1008, &views::kProfile140A}) {
    const bool spaced = profile == &views::kProfile140A;
    Show(*profile);
    TVqPrS& current = Print(TFViewBaza::tabCurrent);
    EXPECT_EQ(current.PageHeader1(), spaced ? (Strings{"Current value", " "}) : Strings{"Current value"});
    TVqPrS& hour = Print(TFViewBaza::tabHour);
    const Strings device = spaced ? Strings{"R88 №1234 module 1 type 10", " "} : Strings{"R88 №1234 module 1 type 10"};
    EXPECT_EQ(hour.PageHeader2(), device);
    EXPECT_EQ(hour.ColumnHead1()[5], "UA-UB");
    EXPECT_EQ(hour.ColumnHead2()[5], "м3");
    EXPECT_EQ(Print(TFViewBaza::tabError).PageHeader2(), device);
    const Strings day = Print(TFViewBaza::tabDay).PageHeader2();
    ASSERT_FALSE(day.empty());
    EXPECT_EQ(day.back(), spaced ? " " : "");
  }
}

TEST_F(ThreeChannelReport, AccumulativeTotalsOf140ARunFromTheViewersStartValues) {
  const uint32_t start = DeviceSeconds(5, 3, 24, 10);
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(1, start, 3)));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, I64({1000000, 3000000, 7000000}))));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UBHour", "UB", 8, fixtures::Numbered(1, I64({0, 1000000, 1500000}))));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, {100, 200, 100})));
  Record().Accumulative = true;
  Record().ShowAsBack = true;
  Show(views::kProfile140A);
  TypeRange(TFViewBaza::tabHour, "05.03.24", "06.03.24");
  TVqPrS& hour = Print(TFViewBaza::tabHour);
  // Starts of record 0: UA 1, UB 0, stop 100; the page ends on record 2. No UC or E tables:
  // their totals are 0.
  EXPECT_EQ(hour.Summary2(), (Strings{"Summ all", "", "", "", "6", "1.5", "0", "0", "0:00:00"}));
}

}  // namespace
}  // namespace viewtests
