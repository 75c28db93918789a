// The whole road of a chart: a view plug-in's Hour chart button loads the real Trendix.so by
// its bare name and the chart window plots the viewer's hour grid.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QTableView>
#include <filesystem>

#include "app/register/PluginExports.h"
#include "tests/chart/TrendixLibrary.h"
#include "tests/fixtures/ArchiveTables.h"

namespace {

TEST(ViewerChartTest, HourChartButtonPlotsTheViewersHourGrid) {
  // Two windows drawn at once put Qt's pooled image threads to work.
  SKIP_UNDER_THREAD_SANITIZER();
  testsupport::TempDir dir;
  const std::string device = dir.File("40312&R88");
  const std::string moduleFolder = device + "/#0";
  std::filesystem::create_directories(moduleFolder);
  using fixtures::DeviceSeconds;
  ASSERT_TRUE(fixtures::WriteDateTable(device, "V2DateHour",
                                       {{1, DeviceSeconds(1, 3, 13, 1)}, {2, DeviceSeconds(1, 3, 13, 2)}}));
  ASSERT_TRUE(fixtures::WriteValueTable(moduleFolder, "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{3500000}})));
  TR88V_DataModule module(device, moduleFolder, dir.path(), nullptr, 0);
  module.SerialDevice = 40312;
  module.ModuleType = 1;
  module.ModuleNumber = 0;
  module.Language = 0;

  const std::string viewer = platform::JoinPath(std::getenv("NETR_BUILD_LIB_DIR"), "GKVIEW1401.so");
  void* library = platform::LoadLibrary(viewer);
  ASSERT_NE(library, nullptr) << platform::LastLoadError();
  auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, "_ViewBaza"));
  ASSERT_NE(viewBaza, nullptr);
  viewBaza(&module, TNotification{});
  auto* slot = static_cast<QWidget**>(platform::FindExport(library, "_FViewBaza1401"));
  ASSERT_TRUE(slot && *slot);
  QWidget* viewerWindow = *slot;
  QAbstractItemModel* hours = viewerWindow->findChild<QTableView*>("GridHour")->model();
  ASSERT_EQ(hours->rowCount(), 3);

  viewerWindow->findChild<QAbstractButton*>("SpeedButton6")->click();

  charttest::Trendix trendix;  // the library the viewer loaded, reached through its data export
  ASSERT_NE(trendix.Window(), nullptr);
  EXPECT_TRUE(trendix.Window()->isVisible());
  EXPECT_EQ(trendix.Window()->windowTitle().toStdString(), "№40312  type  1");
  const auto series = trendix.Series();
  ASSERT_EQ(series.size(), static_cast<size_t>(hours->columnCount() - 2));  // no date, no stop time
  EXPECT_EQ(series[0]->name(), hours->index(0, 1).data().toString());
  EXPECT_EQ(series[0]->points(), (QList<QPointF>{{1, 1.0}, {2, 2.5}}));
  trendix.Close();
  viewerWindow->close();
}

}  // namespace
