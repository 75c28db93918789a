// The whole road of a chart: a view plug-in's Hour chart button loads the real Trendix.so by
// its bare name and the chart window plots the viewer's hour grid.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QTableView>
#include <filesystem>
#include <memory>

#include "app/register/PluginExports.h"
#include "tests/chart/TrendixLibrary.h"
#include "tests/fixtures/ArchiveTables.h"

namespace {

using fixtures::DeviceSeconds;

// A device folder with module folder "#0" and the module's record.
class ViewerChartTest : public testing::Test {
 protected:
  ViewerChartTest() {
    device_ = dir_.File("40312&R88");
    moduleFolder_ = device_ + "/#0";
    std::filesystem::create_directories(moduleFolder_);
  }
  // The record of the module of `moduleType`, made once the tables are written.
  TR88V_DataModule& Module(int32_t moduleType) {
    module_ = std::make_unique<TR88V_DataModule>(device_, moduleFolder_, dir_.path(), nullptr, 0);
    module_->SerialDevice = 40312;
    module_->ModuleType = moduleType;
    module_->ModuleNumber = 0;
    module_->Language = 0;
    return *module_;
  }
  // The viewer window of GKVIEW<type> shown over the module through the plug-in's export.
  QWidget* ShowViewer(const std::string& type) {
    void* library = platform::LoadLibrary(platform::JoinPath(std::getenv("NETR_BUILD_LIB_DIR"), "GKVIEW" + type + ".so"));
    EXPECT_NE(library, nullptr) << platform::LastLoadError();
    if (!library) return nullptr;
    auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, "_ViewBaza"));
    EXPECT_NE(viewBaza, nullptr);
    if (!viewBaza) return nullptr;
    viewBaza(module_.get(), TNotification{});
    auto* slot = static_cast<QWidget**>(platform::FindExport(library, ("_FViewBaza" + type).c_str()));
    return slot ? *slot : nullptr;
  }

  testsupport::TempDir dir_;
  std::string device_, moduleFolder_;
  std::unique_ptr<TR88V_DataModule> module_;
};

TEST_F(ViewerChartTest, HourChartButtonPlotsTheViewersHourGrid) {
  // Two windows drawn at once put Qt's pooled image threads to work.
  SKIP_UNDER_THREAD_SANITIZER();
  ASSERT_TRUE(fixtures::WriteDateTable(device_, "V2DateHour",
                                       {{1, DeviceSeconds(1, 3, 13, 1)}, {2, DeviceSeconds(1, 3, 13, 2)}}));
  ASSERT_TRUE(fixtures::WriteValueTable(moduleFolder_, "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{3500000}})));
  Module(1);
  QWidget* viewerWindow = ShowViewer("1401");
  ASSERT_NE(viewerWindow, nullptr);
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

TEST_F(ViewerChartTest, SecondEnergyCellsFilledForAMissingValueAreNoPoints) {
  SKIP_UNDER_THREAD_SANITIZER();
  // Three hours of a 1809 whose E2 table holds only the first: its grid shows "0" twice.
  ASSERT_TRUE(fixtures::WriteDateTable(device_, "V2DateHour",
                                       {{1, DeviceSeconds(1, 3, 13, 1)}, {2, DeviceSeconds(1, 3, 13, 2)},
                                        {3, DeviceSeconds(1, 3, 13, 3)}}));
  ASSERT_TRUE(fixtures::WriteValueTable(moduleFolder_, "V2EHour", "E", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{2000000}, int64_t{4000000}})));
  ASSERT_TRUE(fixtures::WriteValueTable(moduleFolder_, "V2E2Hour", "E", 8, fixtures::Numbered(1, {int64_t{600000}})));
  TR88V_DataModule& module = Module(9);
  module.Accumulative = true;
  module.ShowEV2 = true;
  QWidget* viewerWindow = ShowViewer("1809");
  ASSERT_NE(viewerWindow, nullptr);
  QAbstractItemModel* hours = viewerWindow->findChild<QTableView*>("GridHour")->model();
  ASSERT_EQ(hours->rowCount(), 4);
  const int e2 = hours->columnCount() - 2;
  ASSERT_EQ(hours->index(0, e2).data().toString(), "E2 GJ");
  EXPECT_EQ(hours->index(2, e2).data().toString(), "0");

  viewerWindow->findChild<QAbstractButton*>("SpeedButton6")->click();

  charttest::Trendix trendix;
  ASSERT_NE(trendix.Window(), nullptr);
  const auto series = trendix.Series();
  ASSERT_EQ(series.size(), static_cast<size_t>(hours->columnCount() - 2));
  EXPECT_EQ(series[static_cast<size_t>(e2 - 1)]->name(), "E2 GJ");
  EXPECT_EQ(series[static_cast<size_t>(e2 - 1)]->points(), (QList<QPointF>{{1, 0.6}}));
  EXPECT_EQ(series[static_cast<size_t>(e2 - 2)]->points(), (QList<QPointF>{{1, 1.0}, {2, 2.0}, {3, 4.0}}));
  // The viewer's own grid keeps its "0" cells.
  EXPECT_EQ(hours->index(3, e2).data().toString(), "0");
  trendix.Close();
  viewerWindow->close();
}

}  // namespace
