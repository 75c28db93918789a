// The chart window through the real Trendix.so on the offscreen platform: what it plots for a
// viewer's grid, its boxes, its caption, its own copy of the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "tests/chart/TrendixLibrary.h"

namespace {

using charttest::MakeGrid;
using charttest::Module;
using Rows = std::vector<std::vector<std::string>>;
using Points = std::vector<std::pair<double, double>>;

// The chart's title as it is laid out (the chart reads its title as rich text).
std::string TitleText(const QChart* chart) {
  // Laying the title out as HTML collapses runs of ordinary spaces, so the double spaces in a
  // caption such as "№1  type  4" are found only if the title protects them. Non-breaking spaces
  // are then turned into plain ones to compare with the expected caption.
  QTextDocument document;
  document.setHtml(chart->title());
  return document.toPlainText().replace(QChar(0xA0), QLatin1Char(' ')).toStdString();
}

Points PointsOf(const QLineSeries* series) {
  Points points;
  for (const QPointF& p : series->points()) points.emplace_back(p.x(), p.y());
  return points;
}

class ChartWindowTest : public testing::Test {
 protected:
  // The destructor body runs before `trendix` is destroyed, so a window a test left open is closed
  // while the helper still exists. Window() can be null when nothing was shown.
  ~ChartWindowTest() override {
    if (trendix.Window()) trendix.Close();
  }
  std::vector<std::string> SeriesTitles() const {
    std::vector<std::string> titles;
    for (QLineSeries* s : trendix.Series()) titles.push_back(s->name().toStdString());
    return titles;
  }
  std::string TitleText() const { return ::TitleText(trendix.Chart()); }
  std::vector<std::string> BoxTitles() const {
    std::vector<std::string> titles;
    for (QCheckBox* box : trendix.Boxes()) titles.push_back(box->text().toStdString());
    return titles;
  }

  charttest::Trendix trendix;
};

// One grid and what the chart should show for it. The first row of `grid` holds the headers;
// `titles` and `points` run in parallel, one entry per series, and a point's x is its data row
// counted from 1.
struct PlotCase {
  const char* name;
  int32_t moduleType;
  uint32_t serial;
  int32_t language;
  Rows grid;
  std::vector<std::string> titles;
  std::vector<Points> points;
  std::string caption;
};

class ChartPlotTest : public ChartWindowTest, public testing::WithParamInterface<PlotCase> {};

TEST_P(ChartPlotTest, PlotsTheValueColumnsWithOneTickedBoxEach) {
  const PlotCase& c = GetParam();
  Module module(c.moduleType, c.serial, c.language);
  trendix.ShowGraph(*module, *MakeGrid(c.grid));

  ASSERT_NE(trendix.Window(), nullptr);
  EXPECT_TRUE(trendix.Window()->isVisible());
  EXPECT_EQ(trendix.Window()->windowTitle().toStdString(), c.caption);
  EXPECT_EQ(TitleText(), c.caption);
  EXPECT_EQ(SeriesTitles(), c.titles);
  const auto series = trendix.Series();
  ASSERT_EQ(series.size(), c.points.size());
  for (size_t i = 0; i < series.size(); ++i) {
    EXPECT_EQ(PointsOf(series[i]), c.points[i]) << c.titles[i];
    EXPECT_TRUE(series[i]->isVisible());
  }
  EXPECT_EQ(BoxTitles(), c.titles);
  for (QCheckBox* box : trendix.Boxes()) EXPECT_TRUE(box->isChecked());
}

const Rows kDayGrid = {{"Date", "Q1", "Q2", "Stop"},
                       {"01.03.13", "1.5", "2", "0:00"},
                       {"02.03.13", "2.5", "-3", "1:00"}};

std::vector<std::string> FifteenTitles() {
  std::vector<std::string> titles;
  for (int i = 1; i <= 15; ++i) titles.push_back("V" + std::to_string(i));
  return titles;
}

// 22 columns in all: the date, V1 to V20 with the value i in column Vi, and Stop. With at most 15
// series the chart keeps V1 to V15 and drops V16 to V20.
Rows TwentyValueColumns() {
  Rows rows(2);
  rows[0].push_back("Date");
  rows[1].push_back("01.03.13");
  for (int i = 1; i <= 20; ++i) {
    rows[0].push_back("V" + std::to_string(i));
    rows[1].push_back(std::to_string(i));
  }
  rows[0].push_back("Stop");
  rows[1].push_back("0:00");
  return rows;
}

std::vector<Points> FifteenSinglePoints() {
  std::vector<Points> points;
  for (int i = 1; i <= 15; ++i) points.push_back({{1, i}});
  return points;
}

// Types 11 and 12 plot their last column, while type 4 leaves it out. With empty cells, Q1 has
// values in rows 1 and 3 and so gets x = 1 and 3, not 1 and 2, which keeps the series aligned by
// row. Serial 4000000000 is above the signed 32-bit maximum of 2147483647, so it would come out
// wrong if handled as signed. Captions say "type" for language 0 and "исп." for 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Grids, ChartPlotTest,
    testing::Values(
        PlotCase{"DayGridStopColumnNotPlotted", 4, 1234, 0, kDayGrid, {"Q1", "Q2"},
                 {{{1, 1.5}, {2, 2.5}}, {{1, 2}, {2, -3}}}, "№1234  type  4"},
        PlotCase{"TemperatureLoggerPlotsTheLastColumn", 11, 4000000000u, 1,
                 {{"Date", "T1", "T2"}, {"01.03.13 01:00", "20.5", "21"}, {"01.03.13 02:00", "19", "22"}},
                 {"T1", "T2"}, {{{1, 20.5}, {2, 19}}, {{1, 21}, {2, 22}}}, "№4000000000  исп.  11"},
        PlotCase{"PressureLoggerPlotsTheLastColumn", 12, 7, 2, {{"Date", "P1"}, {"01.03.13", "0.6"}},
                 {"P1"}, {{{1, 0.6}}}, "№7  исп.  12"},
        PlotCase{"EmptyCellsLeaveGapsAndKeepTheRowsX", 4, 1, 0,
                 {{"Date", "Q1", "Q2", "Stop"}, {"01", "1", "", "0:00"}, {"02", "", "5", ""},
                  {"03", "3", "6", "0:00"}},
                 {"Q1", "Q2"}, {{{1, 1}, {3, 3}}, {{2, 5}, {3, 6}}}, "№1  type  4"},
        PlotCase{"CellsThatAreNotNumbersAreSkipped", 4, 1, 0,
                 {{"Date", "Q1", "Stop"}, {"01", "1", ""}, {"02", "abc", ""}, {"03", "1,5x", ""},
                  {"04", "4", ""}},
                 {"Q1"}, {{{1, 1}, {4, 4}}}, "№1  type  4"},
        PlotCase{"NoPlottableColumnGivesAnEmptyChart", 4, 1, 0, {{"Date", "Stop"}, {"01", "0:00"}}, {},
                 {}, "№1  type  4"},
        PlotCase{"AtMostFifteenSeries", 4, 1, 0, TwentyValueColumns(), FifteenTitles(),
                 FifteenSinglePoints(), "№1  type  4"}),
    [](const testing::TestParamInfo<PlotCase>& info) { return std::string(info.param.name); });

TEST_F(ChartWindowTest, ShowingAgainAfterClosingLeavesOnlyTheSecondGridsSeriesAndBoxes) {
  Module module(4, 1, 0);
  trendix.ShowGraph(*module, *MakeGrid(kDayGrid));
  ASSERT_EQ(trendix.Series().size(), 2u);
  // Without this Close the second ShowGraph would keep the first chart, as the next test shows.
  trendix.Close();
  trendix.ShowGraph(*module, *MakeGrid({{"Date", "E", "Stop"}, {"01", "9", ""}}));
  EXPECT_EQ(SeriesTitles(), std::vector<std::string>{"E"});
  EXPECT_EQ(BoxTitles(), std::vector<std::string>{"E"});
  EXPECT_EQ(PointsOf(trendix.Series()[0]), (Points{{1, 9}}));
}

// The second module and grid are ignored while the window is open, so both the series and the
// caption still belong to the first module, serial 1 of type 4.
TEST_F(ChartWindowTest, ShowingWhileOpenOnlyRaisesTheWindowAndKeepsTheChart) {
  Module first(4, 1, 0);
  Module second(11, 2, 0);
  trendix.ShowGraph(*first, *MakeGrid(kDayGrid));
  trendix.ShowGraph(*second, *MakeGrid({{"Date", "T1"}, {"01", "9"}}));
  EXPECT_EQ(SeriesTitles(), (std::vector<std::string>{"Q1", "Q2"}));
  EXPECT_EQ(trendix.Window()->windowTitle().toStdString(), "№1  type  4");
}

// Type 11 makes T3 count as a value column, giving three boxes, and box i controls series i. The
// second click brings the same series back, so unchecking hides it without removing it.
TEST_F(ChartWindowTest, UncheckingTheSecondBoxHidesTheSecondSeriesOnly) {
  Module module(11, 1, 0);
  trendix.ShowGraph(*module, *MakeGrid({{"Date", "T1", "T2", "T3"}, {"01", "1", "2", "3"}}));
  const auto boxes = trendix.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  boxes[1]->click();
  const auto series = trendix.Series();
  EXPECT_TRUE(series[0]->isVisible());
  EXPECT_FALSE(series[1]->isVisible());
  EXPECT_TRUE(series[2]->isVisible());
  boxes[1]->click();
  EXPECT_TRUE(series[1]->isVisible());
}

TEST_F(ChartWindowTest, KeepsItsOwnCopyOfTheGrid) {
  Module module(4, 1, 0);
  auto grid = MakeGrid(kDayGrid);
  trendix.ShowGraph(*module, *grid);
  grid->SetCells(1, 0, "changed");
  grid->SetCells(1, 1, "100");
  // Only the header row is left, and then the grid itself is freed, so a window still pointing at
  // it would lose its rows or read freed memory.
  grid->SetRowCount(1);
  grid.reset();
  // Shown again without a new grid, the window rebuilds the chart from its copy.
  trendix.Close();
  trendix.Window()->show();
  EXPECT_EQ(SeriesTitles(), (std::vector<std::string>{"Q1", "Q2"}));
  EXPECT_EQ(PointsOf(trendix.Series()[0]), (Points{{1, 1.5}, {2, 2.5}}));
}

TEST_F(ChartWindowTest, PrintPreviewShowsTheChartOnOnePageModally) {
  SKIP_UNDER_THREAD_SANITIZER();
  Module module(4, 1, 0);
  trendix.ShowGraph(*module, *MakeGrid(kDayGrid));
  std::string opened;
  int pages = -1;
  // Set up before the click, since the click doesn't return until the modal preview ends; the
  // handler ends it with reject(). `pages` starts at -1, so a preview without the expected widget
  // fails the check.
  charttest::AnswerModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
    opened = preview->objectName().toStdString();
    if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
      // The pages are painted on request, so the preview is rendered before they are counted.
      widget->updatePreview();
      pages = widget->pageCount();
    }
    preview->reject();
  });
  trendix.Window()->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
  EXPECT_EQ(opened, "ChartPreviewDialog");
  EXPECT_EQ(pages, 1);
}

TEST_F(ChartWindowTest, NullModuleOrGridShowsNothing) {
  Module module(4, 1, 0);
  auto grid = MakeGrid(kDayGrid);
  // Each argument is null in turn while the other one is valid. A window that was never made and
  // one that stays hidden both pass.
  trendix.Call(nullptr, grid.get());
  trendix.Call(&*module, nullptr);
  EXPECT_TRUE(!trendix.Window() || !trendix.Window()->isVisible());
}

}  // namespace
