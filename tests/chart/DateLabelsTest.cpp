// The dates under the chart's X axis: the first row always labelled, every label whole, inside
// the room and clear of its neighbours, fewer labels where they would not be.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <string>
#include <vector>

#include "chart/DateLabels.h"

namespace {

// A grid of `rows` hours from 28.10.26 05:00:00, dates in column 0.
TStringGridModel HourGrid(int rows) {
  TStringGridModel grid(2, rows + 1);
  grid.SetCells(0, 0, "Date/Time");
  for (int r = 1; r <= rows; ++r) {
    const QDateTime hour = QDateTime(QDate(2026, 10, 28), QTime(5, 0)).addSecs(3600 * (r - 1));
    const std::string text = hour.toString(QStringLiteral("dd.MM.yy hh:mm:ss")).toStdString();
    grid.SetCells(0, r, text);
  }
  return grid;
}

struct Room {
  double plotLeft, plotRight, left, right;
};

struct LabelCase {
  const char* name;
  int rows;
  Room room;
  std::vector<int> labelled;  // the rows labelled, left to right
};

class DateLabelsTest : public testing::TestWithParam<LabelCase> {};

TEST_P(DateLabelsTest, LabelsAreWholeApartAndInsideTheFirstRowAlwaysAmongThem) {
  const LabelCase& c = GetParam();
  const TStringGridModel grid = HourGrid(c.rows);
  const QFontMetricsF metrics(QApplication::font());
  const double width = metrics.horizontalAdvance(QStringLiteral("28.10.26 05:00:00"));
  // The rooms are given in label widths, so the cases hold in any font.
  const Room room{c.room.plotLeft * width, c.room.plotRight * width, c.room.left * width, c.room.right * width};
  const double last = std::max(c.rows, 2);
  const auto xOfRow = [&](int row) { return room.plotLeft + (row - 1) / (last - 1) * (room.plotRight - room.plotLeft); };

  const std::vector<TDateLabel> labels = LayoutDateLabels(grid, xOfRow, metrics, room.left, room.right);
  std::vector<int> rows;
  for (const TDateLabel& label : labels) rows.push_back(label.Row);
  EXPECT_EQ(rows, c.labelled);
  const double gap = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
  for (size_t k = 0; k < labels.size(); ++k) {
    const TDateLabel& label = labels[k];
    EXPECT_EQ(label.Text.toStdString(), grid.Cells(0, label.Row));
    EXPECT_DOUBLE_EQ(label.Width, metrics.horizontalAdvance(label.Text));
    if (labels.size() > 1 || label.Width <= room.right - room.left) {
      EXPECT_GE(label.Left, room.left) << label.Row;
      EXPECT_LE(label.Left + label.Width, room.right) << label.Row;
    }
    if (k > 0) {
      EXPECT_GE(label.Left, labels[k - 1].Left + labels[k - 1].Width + gap) << label.Row;
    }
    // Centred on the row where the room allows.
    const double centred = xOfRow(label.Row) - label.Width / 2;
    if (centred >= room.left && centred + label.Width <= room.right) {
      EXPECT_DOUBLE_EQ(label.Left, centred);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, DateLabelsTest,
    testing::Values(
        // The plot five and a half labels wide: five rows, the ends moved inside the room.
        LabelCase{"WideRoomFiveRows", 100, {0.4, 5.9, 0.1, 6.2}, {1, 25, 50, 75, 100}},
        // Three labels' room: the five and four spreads overlap, three fit.
        LabelCase{"NarrowerRoomFewerRows", 100, {0.4, 3.2, 0.1, 3.5}, {1, 50, 100}},
        LabelCase{"RoomForOneRowLabelsTheFirst", 100, {0.3, 1.3, 0.1, 1.5}, {1}},
        LabelCase{"RoomNarrowerThanOneLabelStillLabelsTheFirst", 100, {0.2, 0.6, 0.1, 0.8}, {1}},
        LabelCase{"OneRow", 1, {0.4, 5.9, 0.1, 6.1}, {1}},
        LabelCase{"ThreeRowsAllLabelled", 3, {0.4, 5.9, 0.1, 6.1}, {1, 2, 3}},
        LabelCase{"NoRows", 0, {0.4, 5.9, 0.1, 6.1}, {}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(DateLabels, RowsWithoutADateAreLeftOut) {
  TStringGridModel grid = HourGrid(5);
  grid.SetCells(0, 1, "");
  grid.SetCells(0, 3, "");
  const QFontMetricsF metrics(QApplication::font());
  const auto xOfRow = [](int row) { return 1000.0 * row; };
  std::vector<int> rows;
  for (const TDateLabel& label : LayoutDateLabels(grid, xOfRow, metrics, 0, 10000)) rows.push_back(label.Row);
  EXPECT_EQ(rows, (std::vector<int>{2, 4, 5}));
}

}  // namespace
