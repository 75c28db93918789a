// The viewer window: caption, texts, default ranges, the tabs' Enter refresh and the chart call.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <QAbstractButton>
#include <filesystem>

#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "plugins/views/1001/Profile.h"
#include "plugins/views/1401/Profile.h"
#include "plugins/views/common/ChartCall.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using Strings = std::vector<std::string>;

constexpr auto tabCurrent = TFViewBaza::tabCurrent;
constexpr auto tabHour = TFViewBaza::tabHour;
constexpr auto tabDay = TFViewBaza::tabDay;
constexpr auto tabError = TFViewBaza::tabError;

class ViewerWindow : public ViewerFixture, public testing::Test {
 protected:
  // Hours of 1 March 2013 numbered from 1: WriteHours(3) stamps them 01:00, 02:00 and 03:00. A
  // failed ASSERT here leaves only this helper, and the test that called it runs on.
  void WriteHours(int count) {
    std::vector<fixtures::TDateRecord> records;
    for (int i = 0; i < count; ++i) records.push_back({i + 1, DeviceSeconds(1, 3, 13) + 3600u * (i + 1)});
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", records));
  }
};

// 0x80000000 does not fit a signed 32-bit number, so a signed caption would read -2147483648. The
// module type is printed in decimal as stored, 10 and not 0A.
TEST_F(ViewerWindow, CaptionShowsTheUnsignedSerialAndTheModuleAsStored) {
  Record().SerialDevice = 1234;
  Record().ModuleNumber = 0;
  Record().ModuleType = 10;
  EXPECT_EQ(Show(views::kProfile1401).windowTitle().toStdString(), "№1234 Module №0  type  10");
  Record().SerialDevice = 0x80000000;
  Record().Language = 2;
  EXPECT_EQ(Show(views::kProfile1401).windowTitle().toStdString(), "№2147483648 Модуль №0  исп.  10");
}

TEST_F(ViewerWindow, TextsFollowTheLanguage) {
  Record().Language = 1;
  TFViewBaza& window = Show(views::kProfile1001);
  EXPECT_EQ(window.findChild<QPushButton*>("Button1")->text().toStdString(), "Закрыть ");
  auto* pages = window.findChild<QTabWidget*>("PageControl1");
  Strings tabs;
  for (int i = 0; i < pages->count(); ++i) tabs.push_back(pages->tabText(i).toStdString());
  EXPECT_EQ(tabs, (Strings{"Текущие ", "Часовые ", "Суточные ", "Ошибки ", "Редакция "}));
  EXPECT_EQ(Heads(tabCurrent), (Strings{"Дата/Время PC", "Дата/Время", "QA м3/ч", "Объем м3", "Время остановки"}));
  EXPECT_EQ(Heads(tabError), (Strings{"Дата/Время", "Событие"}));
  for (const char* name : {"GridCurrent", "GridHour", "GridDay", "GridError", "GridEdit", "MECBegin", "MEEditLast",
                           "SpeedButton1", "SpeedButton5", "SpeedButton6", "SpeedButton7", "TabSheet5"})
    EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(window.objectName().toStdString(), "FViewBaza1001");
}

// With ShowDataArhive 1 the range runs from the first day of the previous month to the first day
// of the current one. Today is 15 January 2014, so the begin also steps back a year, to 1 December
// 2013; the edits and the stored seconds must agree.
TEST_F(ViewerWindow, EditsShowTheDefaultRange) {
  Record().ShowDataArhive = 1;
  TFViewBaza& window = Show(views::kProfile1001, {15, 1, 14, 0, 0, 0});
  for (int t = 0; t < TFViewBaza::kTabCount; ++t) {
    const auto tab = static_cast<TFViewBaza::TTab>(t);
    EXPECT_EQ(window.BeginEdit(tab)->text().toStdString(), "01.12.13");
    EXPECT_EQ(window.LastEdit(tab)->text().toStdString(), "01.01.14");
    EXPECT_EQ(window.Ranges[t].BeginSec, DeviceSeconds(1, 12, 13));
    EXPECT_EQ(window.Ranges[t].LastSec, DeviceSeconds(1, 1, 14));
  }
}

TEST_F(ViewerWindow, EnterRefreshesOnlyItsOwnTabAndShowsAppendedRecords) {
  WriteHours(3);
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, DeviceSeconds(1, 3, 13, 5)}}, true));
  Show(views::kProfile1401);
  ASSERT_EQ(Column(tabHour, 0).size(), 3u);
  // Written after the window was shown, so a count still at 3 means the Hour tab was not read
  // again, and 4 means it was.
  ASSERT_TRUE(fixtures::AppendRows(Device(), "V2DateHour", {{4, DeviceSeconds(1, 3, 13, 4)}}));
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateDay", {{1, DeviceSeconds(2, 3, 13)}}));

  TypeRange(tabDay, "01.01.00", "01.01.99");  // the Day tab only
  // A day record is stamped at the day's end: midnight of 2 March shows as 1 March.
  EXPECT_EQ(Column(tabDay, 0), Strings{"01.03.13 00:00:00"});
  EXPECT_EQ(Column(tabHour, 0).size(), 3u);
  EXPECT_EQ(Column(tabError, 1), Strings{"Restart system "});

  KeyClick(Window().LastEdit(tabHour), Qt::Key_A);  // not Enter: nothing happens
  EXPECT_EQ(Column(tabHour, 0).size(), 3u);
  KeyClick(Window().LastEdit(tabHour), Qt::Key_Enter, Qt::ShiftModifier);  // Enter in the Last edit
  EXPECT_EQ(Column(tabHour, 0).size(), 4u);
}

TEST_F(ViewerWindow, ATextThatIsNoDateKeepsTheTabsRangeAndRows) {
  WriteHours(3);
  Show(views::kProfile1401);
  const views::TabRange before = Window().Ranges[tabHour];
  // The begin date is valid here and the last, 31 February, is not; neither is taken, so both
  // edits must be read before the range changes.
  TypeRange(tabHour, "01.03.13", "31.02.13");
  EXPECT_EQ(Window().Ranges[tabHour].BeginSec, before.BeginSec);
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, before.LastSec);
  EXPECT_EQ(Column(tabHour, 0).size(), 3u);
  TypeRange(tabHour, "01.13.13", "02.03.13");
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, before.LastSec);
  // Digits left out of the day and month keep their places: " 1. 3.13" is no date.
  TypeRange(tabHour, "1.3.13", "02.03.13");
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, before.LastSec);
  TypeRange(tabHour, "", "");
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, before.LastSec);
  // A valid pair typed after the refused ones is taken, so a refusal does not block the tab.
  TypeRange(tabHour, "01.03.13", "02.03.13");
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, fixtures::DeviceSeconds(2, 3, 13));
}

// In 1401 a last date of year 00 typed in the Hour tab becomes 0xFFFFFFFF, the largest 32-bit
// value, so no record lies beyond the limit. The Current tab takes 01.01.00 as a plain date,
// second 0 of the device's count, and 1001 takes 15.06.00 as a plain date in its Hour tab too.
TEST_F(ViewerWindow, YearZeroOpensTheHourAndDayRangesOnlyIn14xx) {
  WriteHours(3);
  Show(views::kProfile1401);
  TypeRange(tabHour, "01.03.13", "01.01.00");
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, 0xFFFFFFFFu);
  EXPECT_EQ(Column(tabHour, 0).size(), 3u);
  TypeRange(tabCurrent, "01.03.13", "01.01.00");
  EXPECT_EQ(Window().Ranges[tabCurrent].LastSec, 0u);
  Show(views::kProfile1001);
  TypeRange(tabHour, "01.03.13", "15.06.00");
  EXPECT_EQ(Window().Ranges[tabHour].LastSec, DeviceSeconds(15, 6, 0));
}

TEST_F(ViewerWindow, TablesAreClosedBetweenRefreshes) {
  WriteHours(3);
  Show(views::kProfile1401);
  // A reader's exclusive open succeeds while the window is open.
  TVqCustomTable writer;
  // Path and name come first, since SetActive(true) opens the table they name.
  writer.SetPath(Device());
  writer.SetTableName("V2DateHour");
  writer.SetActive(true);
  EXPECT_TRUE(writer.GetActive());
}

TEST_F(ViewerWindow, CloseHidesTheWindow) {
  TFViewBaza& window = Show(views::kProfile1001);
  // The fixture calls FormShow and not show(), so the test shows the window itself before it
  // checks that the button hides it.
  window.show();
  ASSERT_TRUE(window.isVisible());
  window.findChild<QPushButton*>("Button1")->click();
  EXPECT_FALSE(window.isVisible());
}

// Two different failures: the first library does not exist, the second is a viewer library that
// loads but has no chart function. Each call is announced with Expect first.
TEST_F(ViewerWindow, ChartFailuresAreToldInBoxes) {
  Show(views::kProfile1001);
  testsupport::Messages::Expect();
  Window().ShowChartOf(tabHour, "NoSuchTrendix.so");
  testsupport::Messages::Expect();
  Window().ShowChartOf(tabDay, std::string(std::getenv("NETR_BUILD_LIB_DIR")) + "/GKVIEW1001.so");
  const auto boxes = testsupport::Messages::Shown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].request.text, "Not library is found\nNoSuchTrendix.so");
  EXPECT_EQ(boxes[0].request.caption, "Error ");
  EXPECT_EQ(boxes[1].request.text.substr(0, 23), "Not function is found \n");
}

TEST_F(ViewerWindow, ChartButtonLoadsTheChartLibraryByItsBareName) {
  const std::string installed = platform::JoinPath(std::getenv("NETR_BUILD_LIB_DIR"), platform::ChartLibraryName());
  if (std::filesystem::exists(installed)) GTEST_SKIP() << "the chart library is built: its window would open";
  Show(views::kProfile1001);
  testsupport::Messages::Expect();
  Window().findChild<QAbstractButton*>("SpeedButton7")->click();
  const auto boxes = testsupport::Messages::Shown();
  ASSERT_EQ(boxes.size(), 1u);
  // The box repeats the name as it was given to the loader, with no folder in front.
  EXPECT_EQ(boxes[0].request.text, "Not library is found\nTrendix.so");
}

TEST_F(ViewerWindow, ChartButtonCallsShowGraphWithTheModuleAndTheGrid) {
  WriteHours(2);
  Show(views::kProfile1401);
  const std::string stub = std::string(NETR_VIEW_TEST_LIB_DIR) + "/TrendixStub.so";
  for (int click = 0; click < 3; ++click) Window().ShowChartOf(tabHour, stub);
  // Loading the same file again gives the library the window already loaded, so its counter holds
  // the three calls made above.
  void* library = platform::LoadLibrary(stub);
  auto calls = reinterpret_cast<int (*)()>(platform::FindExport(library, "StubShowGraphCalls"));
  auto last = reinterpret_cast<void (*)(TR88V_DataModule**, TStringGridModel**, int32_t*)>(
      platform::FindExport(library, "StubShowGraphLast"));
  ASSERT_TRUE(calls && last);
  EXPECT_EQ(calls(), 3);
  TR88V_DataModule* module = nullptr;
  TStringGridModel* grid = nullptr;
  // Starts at -1, so the 0 expected below must come from the call.
  int32_t first = -1;
  last(&module, &grid, &first);
  // Addresses are compared: the chart gets the module record and the grid model themselves, not
  // copies.
  EXPECT_EQ(module, &Record());
  EXPECT_EQ(grid, &Window().Grid(tabHour));
  EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace viewtests
