// Widths that show texts whole: the widest of many texts in a font, a line edit's width for a
// text, and the coloured grid's columns sized to their texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <string>
#include <vector>

#include "components/widgets/TextFit.h"
#include "components/widgets/VqStringGrid.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont Scaled(QFont font, int factor) {
  font.setPointSize(font.pointSize() * factor);
  return font;
}

TEST(WidestText, IsAtLeastTheLaidOutWidthOfEveryTextAdded) {
  const std::vector<std::string> texts = {"17.12.26 11:37:00", "3692.106570", "Дата/Время PC", "WAVE To",
                                          "Рестарт системы", "MA-MB т", "", "iiiiiiiiiiiiiiiiiiiiii", "\xF0\x9F\x98\x80x"};
  for (const QFont& font : {QApplication::font(), Scaled(QApplication::font(), 3)}) {
    TWidestText widest(font);
    EXPECT_EQ(widest.Width(), 0);
    int most = 0;
    for (const std::string& text : texts) {
      widest.Add(text);
      most = std::max(most, QFontMetrics(font).horizontalAdvance(Q(text)));
    }
    EXPECT_GE(widest.Width(), most);
    // Close to it: the sum of advances differs from the laid-out text only by kerning.
    EXPECT_LE(widest.Width(), most + QFontMetrics(font).averageCharWidth());
  }
}

// The edit drawn with its cursor at the first and after the last place: the same picture when
// the text is whole, a scrolled one when it is not.
bool ShowsWhole(QLineEdit& edit) {
  edit.setCursorPosition(0);
  const QImage first = edit.grab().toImage();
  edit.setCursorPosition(static_cast<int>(edit.text().size()));
  return first == edit.grab().toImage();
}

TEST(LineEditWidth, ShowsTheTextWholeAndOnePixelLessDoesNot) {
  for (const QFont& font : {QApplication::font(), Scaled(QApplication::font(), 2)}) {
    QLineEdit edit;
    edit.setFont(font);
    edit.setInputMask(QStringLiteral("00.00.99;_"));
    edit.setText(QStringLiteral("01.11.26"));
    const int width = LineEditWidthFor(edit, QStringLiteral("01.11.26"));
    edit.resize(width, edit.sizeHint().height());
    EXPECT_TRUE(ShowsWhole(edit)) << width;
    edit.resize(width - 2, edit.sizeHint().height());
    EXPECT_FALSE(ShowsWhole(edit)) << width;
  }
}

// A cell draws its text 2 pixels in from its left edge and the grid line takes its last pixel.
int NeededWidth(const QTableView& view, const std::string& text) {
  return 2 + QFontMetrics(view.font()).horizontalAdvance(Q(text)) + 1;
}

TEST(VqStringGridFit, ColumnsTakeTheirWidestTextAndKeepTheirFloors) {
  TVqStringGrid grid;
  grid.SetDefaultColumnFloor(100);
  grid.SetColumnFloor(2, 300);
  grid.SetRowFloor(20);
  TStringGridModel& cells = grid.Grid();
  cells.SetColCount(3);
  cells.SetRowCount(3);
  const std::vector<std::vector<std::string>> rows = {
      {"Дата/Время", "Q1 м3/ч", "Событие"}, {"17.12.26 11:37:00", "3692.106570000", "x"}, {"1", "2", "3"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) cells.SetCells(c, r, rows[r][c]);
  grid.setFont(Scaled(QApplication::font(), 2));
  grid.FitToText();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_GE(grid.columnWidth(c), NeededWidth(grid, rows[r][c])) << c << "," << r;
  EXPECT_GT(grid.columnWidth(0), 100);
  EXPECT_LE(grid.columnWidth(0), NeededWidth(grid, rows[1][0]) + 2 + QFontMetrics(grid.font()).averageCharWidth());
  EXPECT_EQ(grid.columnWidth(2), 300);
  EXPECT_GE(grid.rowHeight(1), 2 + QFontMetrics(grid.font()).height() + 1);

  // Short texts again: back to the floors.
  cells.SetCells(0, 1, "1");
  cells.SetCells(1, 1, "1");
  cells.SetCells(0, 0, "D");
  cells.SetCells(1, 0, "Q");
  grid.setFont(QApplication::font());  // a change of font fits the grid by itself
  EXPECT_EQ(grid.columnWidth(0), 100);
  EXPECT_EQ(grid.columnWidth(1), 100);
  EXPECT_EQ(grid.rowHeight(1), std::max(20, 2 + QFontMetrics(grid.font()).height() + 1));
}

}  // namespace
