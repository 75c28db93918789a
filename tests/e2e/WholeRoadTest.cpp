// The whole road through the program's main window, one device of each family in turn: the
// device is found and identified (a search on the meter line, the adapter dialog on the
// adapter line), updated twice by its family and reader plug-ins (the second time only the rows
// the simulator wrote since), shown by its viewer (the Hour and Error grids checked cell by cell
// against the simulator), charted from the Hour tab and its Day report printed to PDF.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FR88VMain.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/PortClaims.h"
#include "app/register/Globals.h"
#include "components/widgets/EditDigital.h"
#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "plugins/views/common/FPreView.h"
#include "plugins/views/common/FViewBaza.h"
#include "printing/VqPrS.h"
#include "printing/VqPreviewForm.h"
#include "tests/chart/TrendixLibrary.h"
#include "tests/e2e/AdapterCommand.h"
#include "tests/e2e/PortWait.h"
#include "tests/e2e/ProgramWindow.h"
#include "tests/e2e/RoadFamilies.h"
#include "tests/e2e/SearchCommand.h"
#include "tests/readers/ReaderRig.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestSupport.h"

using testsupport::Messages;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;
using readertest::Numbers;
using views::TFViewBaza;

namespace e2etest {
namespace {

using namespace std::chrono_literals;

std::vector<uint32_t> Numbered(uint32_t first, uint32_t last) {
  std::vector<uint32_t> numbers;
  for (uint32_t k = first; k <= last; ++k) numbers.push_back(k);
  return numbers;
}

class WholeRoadTest : public testing::TestWithParam<const RoadFamily*> {
 protected:
  void SetUp() override {
    family = GetParam();
    family->Build(road);
    line = road.line.OpenPty();
    ASSERT_NE(line, nullptr);
    program.Start(line->Path());
    main = program.main.get();
  }

  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName().startsWith("FViewBaza") || window->objectName().startsWith("FGraphShow"))
        window->close();
  }

  // Search (meters) or the adapter dialog (the adapter's devices); the adapter's command also
  // reads the devices it listed.
  void FindAndIdentify() {
    Messages::Expect(platform::idOK);  // the prompt to add what was found
    if (family->way == Way::Search) {
      const SearchResult search = RunSearchCommand(*main, [&](TFR88V_NewConnect& d) {
        d.ChBAutoSearch->setChecked(false);
        d.EditDigital1->setText(QString::number(family->address));
      });
      ASSERT_TRUE(search.started);
      ASSERT_FALSE(search.gaveUp);
      return;
    }
    const AdapterResult adapter = RunAdapterCommand(*main, line->Path(), [&] { main->SBLogerClick(); });
    ASSERT_FALSE(adapter.gaveUp) << adapter.status;
  }

  // Waits until the device's port is free again: the update that claimed it has reported.
  bool PortFreed(TR88V_DataDevice* device) { return WaitForFreePort(device->Port, 60s); }

  bool Update(TR88V_DataDevice* device) {
    main->SelectedDevice = device;
    main->UpDateBaza1Click();
    return PortFreed(device);
  }

  TR88V_DataDevice* Device() { return main->DeviceCount == 1 ? main->Devices[0] : nullptr; }

  const RoadFamily* family = nullptr;
  RoadNetwork road;
  std::unique_ptr<sim::Line> line;
  ProgramWindow program;
  TFR88VMain* main = nullptr;
};

TEST_P(WholeRoadTest, FoundUpdatedViewedChartedAndPrinted) {
  ASSERT_NO_FATAL_FAILURE(FindAndIdentify());
  ASSERT_EQ(main->DeviceCount, 1);
  TR88V_DataDevice* device = Device();
  const sim::Identity identity = road.meter->GetIdentity();
  EXPECT_EQ(device->SerialDevice, identity.serial);
  EXPECT_EQ(device->TypeDevice, identity.type);
  ASSERT_EQ(device->AllModulesCounter, family->modules);
  TR88V_DataModule* module = device->Modules[0];
  const std::string deviceFolder = device->DeviceFolder, moduleFolder = module->ModuleFolder;
  const std::string prefix = family->tablePrefix;

  // The first update reads every record the simulator holds (the adapter's dialog already did).
  if (family->way == Way::Search) {
    ASSERT_TRUE(Update(device));
  }
  ASSERT_TRUE(PortFreed(device));
  EXPECT_EQ(Numbers(deviceFolder, prefix + "DateHour"), Numbered(1, kHours));
  EXPECT_EQ(Numbers(deviceFolder, prefix + "DateDay"), Numbered(1, kDays));
  for (const std::string& table : family->moduleTables) {
    const bool day = table.ends_with("Day");
    EXPECT_EQ(Numbers(moduleFolder, prefix + table), Numbered(1, day ? kDays : kHours)) << table;
  }

  // The device's other modules were read in the same update: each has its current row and its
  // hour volume table of every record.
  for (int32_t k = 1; k < device->AllModulesCounter; ++k) {
    const std::string other = device->Modules[k]->ModuleFolder;
    EXPECT_EQ(fixtures::ReadRows(other, prefix + "Current").size(), 1u) << other;
    EXPECT_EQ(Numbers(other, prefix + "UAHour"), Numbered(1, kHours)) << other;
  }

  // The simulator writes more; the second update appends only those.
  family->Advance(road, kHours + kMoreHours, kDays + kMoreDays, kErrors + kMoreErrors);
  ASSERT_TRUE(Update(device));
  EXPECT_EQ(Numbers(deviceFolder, prefix + "DateHour"), Numbered(1, kHours + kMoreHours));
  EXPECT_EQ(Numbers(deviceFolder, prefix + "DateDay"), Numbered(1, kDays + kMoreDays));
  for (const std::string& table : family->moduleTables) {
    const bool day = table.ends_with("Day");
    EXPECT_EQ(Numbers(moduleFolder, prefix + table), Numbered(1, day ? kDays + kMoreDays : kHours + kMoreHours)) << table;
  }

  // The viewer.
  main->SelectedModule = module;
  main->View1Click();
  const std::string viewerName = "FViewBaza" + family->viewerType;
  QWidget* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName().toStdString() == viewerName && w->isVisible()) shown = w;
  ASSERT_NE(shown, nullptr) << viewerName;
  auto* viewer = static_cast<TFViewBaza*>(shown);

  // Hour tab: a head row, then every record the simulator wrote, cell by cell.
  TStringGridModel& hours = viewer->Grid(TFViewBaza::tabHour);
  ASSERT_EQ(hours.RowCount(), static_cast<int>(kHours + kMoreHours) + 1);
  for (uint32_t k = 1; k <= kHours + kMoreHours; ++k)
    for (const RoadCell& cell : family->hourCells)
      ASSERT_EQ(hours.Cells(cell.column, static_cast<int>(k)), cell.text(k))
          << "record " << k << ", column " << cell.column;
  // Error tab: every error record, oldest first.
  TStringGridModel& errors = viewer->Grid(TFViewBaza::tabError);
  std::vector<std::string> errorRows;
  for (int r = 1; r < errors.RowCount(); ++r)
    errorRows.push_back(errors.Cells(0, r) + " | " + errors.Cells(1, r));
  EXPECT_EQ(errorRows, family->errorRows(kErrors + kMoreErrors));

#if !defined(__SANITIZE_THREAD__)  // two windows drawn at once run Qt's pooled image threads
  // The Hour tab's chart: one line a value column, one point a row.
  viewer->findChild<QAbstractButton*>("SpeedButton6")->click();
  charttest::Trendix trendix;
  ASSERT_NE(trendix.Window(), nullptr);
  EXPECT_TRUE(trendix.Window()->isVisible());
  const auto series = trendix.Series();
  ASSERT_EQ(series.size(), static_cast<size_t>(hours.ColCount() - 2));  // no date, no stop time
  const QList<QPointF> points = series[0]->points();
  ASSERT_EQ(points.size(), hours.RowCount() - 1);
  for (int r = 1; r < hours.RowCount(); ++r)
    EXPECT_DOUBLE_EQ(points[r - 1].y(), std::stod(hours.Cells(1, r))) << "row " << r;
  trendix.Close();
#endif

  // The Day report to PDF: the first print makes the report form, whose Day builder is then
  // pointed at a file before the second.
  viewer->findChild<QAbstractButton*>("SpeedButton3")->click();
  auto** reportForm = static_cast<views::TFPreView**>(
      platform::FindExport(module->ViewLibrary, ("_FPreView" + family->viewerType).c_str()));
  ASSERT_TRUE(reportForm && *reportForm);
  TVqPrS& day = (*reportForm)->Builder(views::rtDay);
  if (day.PreviewForm()) day.PreviewForm()->close();
  const std::string pdf = program.folder.File("day.pdf");
  QPrinter& printer = day.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  viewer->findChild<QAbstractButton*>("SpeedButton3")->click();
  day.FromPage = 1;
  day.ToPage = day.PageCount();
  ASSERT_TRUE(day.PrintPages());
  if (day.PreviewForm()) day.PreviewForm()->close();
  const std::string text = testsupport::PdfText(pdf);
  for (const std::string& head : {"R88 №" + std::to_string(device->SerialDevice) + " module 1 type 1",
                                  std::string("Date"), std::string("Time"), std::string("UA"),
                                  std::string("m3"), std::string("Stop"), std::string("time")})
    EXPECT_NE(text.find(head), std::string::npos) << head << "\n" << text;
  // One line a day (its start, then its volume), and the volume's total under them.
  double total = 0;
  for (uint32_t k = 1; k <= kDays + kMoreDays; ++k) {
    const std::string start = family->dayCells[0].text(k), volume = family->dayCells[1].text(k);
    total += std::stod(volume);
    const size_t at = text.find(start);
    ASSERT_NE(at, std::string::npos) << start << "\n" << text;
    EXPECT_NE(text.substr(at, text.find('\n', at) - at).find(volume), std::string::npos)
        << volume << "\n" << text;
  }
  const size_t sum = text.find("Summ all");
  ASSERT_NE(sum, std::string::npos) << text;
  const std::string sumLine = text.substr(sum, text.find('\n', sum) - sum);
  char totalText[64];  // the total of the shown day volumes, in full
  std::snprintf(totalText, sizeof totalText, "%.*f", family->volumeDecimals, total);
  EXPECT_NE(sumLine.find(totalText), std::string::npos) << totalText << "\n" << text;
  viewer->close();
}

INSTANTIATE_TEST_SUITE_P(Families, WholeRoadTest, testing::ValuesIn(RoadFamilies()),
                         [](const testing::TestParamInfo<const RoadFamily*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
}  // namespace e2etest
