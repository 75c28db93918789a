// The chart window's X axis as a person reads it: the date of the first row is written, every
// date is whole, inside the window, under the plot and clear of the others; a narrower window
// writes fewer dates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <algorithm>
#include <set>

#include "chart/FGraphShow.h"
#include "tests/chart/TrendixLibrary.h"

namespace {

using charttest::Module;

// A day's hours and more from 28.10.26 05:00:00: the date, a value and the stop time.
std::unique_ptr<TStringGridModel> HourGrid(int rows) {
  auto grid = std::make_unique<TStringGridModel>(3, rows + 1);
  grid->SetCells(0, 0, "Date/Time");
  grid->SetCells(1, 0, "Q1");
  grid->SetCells(2, 0, "Stop");
  for (int r = 1; r <= rows; ++r) {
    const QDateTime hour = QDateTime(QDate(2026, 10, 28), QTime(5, 0)).addSecs(3600 * (r - 1));
    const std::string text = hour.toString(QStringLiteral("dd.MM.yy hh:mm:ss")).toStdString();
    grid->SetCells(0, r, text);
    grid->SetCells(1, r, std::to_string(3692.106 + r));
    grid->SetCells(2, r, "0:00:00");
  }
  return grid;
}

class ChartDateLabelsTest : public testing::Test {
 protected:
  ~ChartDateLabelsTest() override {
    if (trendix.Window()) trendix.Close();
  }

  // The date labels as laid out now, left to right.
  std::vector<QGraphicsSimpleTextItem*> Labels() const {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    std::vector<QGraphicsSimpleTextItem*> labels;
    for (QGraphicsItem* item : trendix.View()->scene()->items())
      if (item->data(0).toString() == QLatin1String(TFGraphShow::kDateLabelTag))
        labels.push_back(static_cast<QGraphicsSimpleTextItem*>(item));
    std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return a->sceneBoundingRect().left() < b->sceneBoundingRect().left(); });
    return labels;
  }

  void ExpectReadable(const std::vector<QGraphicsSimpleTextItem*>& labels, const TStringGridModel& grid) const {
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front()->text().toStdString(), grid.Cells(0, 1));
    std::set<std::string> dates;
    for (int r = 1; r < grid.RowCount(); ++r) dates.insert(grid.Cells(0, r));
    const QRectF plot = trendix.Chart()->plotArea();
    const QRectF legend = trendix.Chart()->legend()->geometry();
    const QImage shown = trendix.View()->grab().toImage();
    const QRectF view(QPointF(0, 0), trendix.View()->viewport()->size());
    for (size_t k = 0; k < labels.size(); ++k) {
      const std::string text = labels[k]->text().toStdString();
      EXPECT_TRUE(dates.count(text)) << text;  // a whole date, nothing cut off
      EXPECT_TRUE(labels[k]->isVisible());
      const QRectF box = labels[k]->sceneBoundingRect();
      const QRectF inView = trendix.View()->mapFromScene(box).boundingRect();
      EXPECT_TRUE(view.contains(inView)) << text;
      EXPECT_GE(box.top(), plot.bottom()) << text;
      EXPECT_LE(box.bottom(), legend.top()) << text;
      if (k > 0) {
        EXPECT_LT(labels[k - 1]->sceneBoundingRect().right(), box.left()) << text;
      }
      // Drawn: dark pixels inside the label's box.
      bool dark = false;
      const QRect pixels = inView.toAlignedRect().intersected(shown.rect());
      for (int y = pixels.top(); y <= pixels.bottom() && !dark; ++y)
        for (int x = pixels.left(); x <= pixels.right() && !dark; ++x) dark = qGray(shown.pixel(x, y)) < 128;
      EXPECT_TRUE(dark) << text;
    }
  }

  // The chart of `rows` hours of a heat meter.
  void ShowHours(int rows) {
    grid = HourGrid(rows);
    trendix.ShowGraph(*module, *grid);
  }

  charttest::Trendix trendix;
  Module module{4, 1, 0};
  std::unique_ptr<TStringGridModel> grid;
};

TEST_F(ChartDateLabelsTest, FirstRowsDateIsWrittenAndEveryDateIsWholeAndApart) {
  for (const int rows : {1, 2, 100}) {
    ShowHours(rows);
    const auto labels = Labels();
    // A row or two: each labelled; a hundred: several spread over them.
    if (rows < 100) {
      EXPECT_EQ(labels.size(), static_cast<size_t>(rows));
    } else {
      EXPECT_GE(labels.size(), 3u);
    }
    ExpectReadable(labels, *grid);
    trendix.Close();
  }
}

TEST_F(ChartDateLabelsTest, NarrowerWindowWritesFewerDatesStillWholeTheFirstAmongThem) {
  ShowHours(100);
  const size_t wide = Labels().size();
  trendix.Window()->resize(360, trendix.Window()->height());
  const auto labels = Labels();
  EXPECT_LT(labels.size(), wide);
  ExpectReadable(labels, *grid);
}

}  // namespace
