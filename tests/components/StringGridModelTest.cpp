/*
 * Checks a grid of texts and the Qt model that presents it to a table view. The Qt model holds a
 * pointer to the grid and follows it: size changes are passed on at once, while cell changes are
 * gathered and reported together on a later turn of the event loop or by FlushChanges(). The grid
 * may be destroyed first, after which the Qt model is empty. Grid cells are addressed column
 * first, Qt indexes row first.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "components/StringGridModel.h"
#include "components/StringGridQtModel.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(StringGridModel, StartsAsTheLibrarysGridWithOneFixedRowAndColumn) {
  TStringGridModel grid;
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.Cells(0, 0), "");
}

TEST(StringGridModel, KeepsHeadsInRowZeroAndReadsEmptyOutside) {
  TStringGridModel grid(3, 2);
  grid.SetCells(0, 0, "Дата");
  grid.SetCells(2, 1, "12.5");
  // Writes outside the 3 by 2 grid are dropped without an error, and reads there give an empty
  // text.
  grid.SetCells(3, 1, "outside");
  grid.SetCells(-1, 0, "outside");
  EXPECT_EQ(grid.Cells(0, 0), "Дата");
  EXPECT_EQ(grid.Cells(2, 1), "12.5");
  EXPECT_EQ(grid.Cells(3, 1), "");
  EXPECT_EQ(grid.Cells(0, 2), "");
  EXPECT_EQ(grid.Cells(-1, -1), "");
  EXPECT_EQ(grid.Rows(1), (std::vector<std::string>{"", "", "12.5"}));
  EXPECT_TRUE(grid.Rows(7).empty());
}

TEST(StringGridModel, ShrinkingClearsTheCutCells) {
  TStringGridModel grid(3, 3);
  grid.SetCells(2, 2, "corner");
  grid.SetCells(1, 2, "bottom");
  grid.SetCells(2, 0, "right head");
  grid.SetObjects(2, 2, 0x0000FF);
  // Cutting row 2 takes (1, 2) and (2, 2) with it, and cutting column 2 takes (2, 0). Growing back
  // to 3 by 3 must show blanks, which proves that the cells were cleared and not merely hidden.
  grid.SetRowCount(2);
  grid.SetColCount(2);
  EXPECT_EQ(grid.Cells(2, 2), "");
  grid.SetRowCount(3);
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cells(2, 2), "");
  EXPECT_EQ(grid.Cells(1, 2), "");
  EXPECT_EQ(grid.Cells(2, 0), "");
  EXPECT_EQ(grid.Objects(2, 2), 0);
}

TEST(StringGridModel, CountsStayAboveTheFixedHeads) {
  TStringGridModel grid(4, 4);
  // A count of 0 is raised to 1, and the fixed rows drop to 0 because they must stay below the row
  // count. For the same reason one fixed row of one is refused, two of three are accepted, and a
  // refused call keeps the old value.
  grid.SetRowCount(0);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_FALSE(grid.SetFixedRows(1));
  grid.SetRowCount(3);
  EXPECT_TRUE(grid.SetFixedRows(2));
  EXPECT_FALSE(grid.SetFixedCols(4));
  EXPECT_EQ(grid.FixedCols(), 1);
}

TEST(StringGridModel, CopyTakesTheCellsButNotTheObservers) {
  TStringGridModel grid(2, 2);
  grid.SetCells(1, 1, "7");
  TStringGridModel copy(grid);
  // Changing the source after the copy shows that the copy has cells of its own.
  grid.SetCells(1, 1, "8");
  EXPECT_EQ(copy.Cells(1, 1), "7");
  TStringGridModel assigned(5, 9);
  // Assignment replaces the size along with the cells: 5 by 9 becomes 2 by 2.
  assigned = grid;
  EXPECT_EQ(assigned.RowCount(), 2);
  EXPECT_EQ(assigned.ColCount(), 2);
  EXPECT_EQ(assigned.Cells(1, 1), "8");
}

TEST(StringGridModel, EveryChangeRaisesTheChangeCount) {
  TStringGridModel grid(2, 2);
  uint64_t before = grid.ChangeCount();
  grid.SetCells(0, 1, "a");
  EXPECT_GT(grid.ChangeCount(), before);
  before = grid.ChangeCount();
  grid.SetRowCount(10);
  EXPECT_GT(grid.ChangeCount(), before);
  before = grid.ChangeCount();
  grid.SetRowCount(10);  // no change
  grid.SetCells(9, 9, "outside");
  EXPECT_EQ(grid.ChangeCount(), before);
}

TEST(StringGridQtModel, ShowsCellsWithFixedHeadsAndObjects) {
  TStringGridModel grid(3, 3);
  grid.SetCells(1, 0, "Q, m3");
  grid.SetCells(1, 2, "0.5");
  grid.SetObjects(1, 2, 0x00FF00);
  TStringGridQtModel model(&grid);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 3);
  // Row 0, column 1 of the Qt model is Cells(1, 0) of the grid.
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString::fromUtf8("Q, m3"));
  EXPECT_EQ(model.data(model.index(2, 1)).toString(), QString("0.5"));
  EXPECT_TRUE(model.data(model.index(0, 1), TStringGridQtModel::FixedRole).toBool());
  EXPECT_TRUE(model.data(model.index(2, 0), TStringGridQtModel::FixedRole).toBool());
  EXPECT_FALSE(model.data(model.index(2, 1), TStringGridQtModel::FixedRole).toBool());
  EXPECT_EQ(model.data(model.index(2, 1), TStringGridQtModel::ObjectRole).toInt(), 0x00FF00);
}

TEST(StringGridQtModel, FollowsSizeChangesAndGathersCellChanges) {
  TStringGridModel grid(2, 2);
  TStringGridQtModel model(&grid);
  std::vector<std::pair<int, int>> inserted, removed;
  std::vector<std::pair<QModelIndex, QModelIndex>> changed;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
  QObject::connect(&model, &QAbstractItemModel::columnsRemoved,
                   [&](const QModelIndex&, int first, int last) { removed.emplace_back(first, last); });
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b) { changed.emplace_back(a, b); });
  // Going from 2 rows to 6 inserts rows 2 to 5, and going from 2 columns to 1 removes column 1.
  // Both signals are checked without running the event loop.
  grid.SetRowCount(6);
  grid.SetColCount(1);
  EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{2, 5}}));
  EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(model.rowCount(), 6);
  EXPECT_EQ(model.columnCount(), 1);

  for (int r = 1; r < 6; ++r) grid.SetCells(0, r, std::to_string(r));
  EXPECT_TRUE(changed.empty());  // reported on the next turn of the event loop
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !changed.empty(); }));
  // Pumping a little longer gives a second report the chance to arrive, so the count of one means
  // that the five writes were merged into one rectangle.
  testsupport::Pump(std::chrono::milliseconds(10));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].first, model.index(1, 0));
  EXPECT_EQ(changed[0].second, model.index(5, 0));
  EXPECT_EQ(model.data(model.index(5, 0)).toString(), QString("5"));
}

TEST(StringGridQtModel, ShowsNothingOnceTheGridIsGone) {
  auto grid = std::make_unique<TStringGridModel>(2, 2);
  TStringGridQtModel model(grid.get());
  // This write leaves a report pending when the grid is destroyed.
  grid->SetCells(1, 1, "x");
  grid.reset();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.Grid(), nullptr);
  testsupport::Pump(std::chrono::milliseconds(20));  // the posted report finds nothing to do
}

TEST(StringGridQtModel, ShowsAHundredThousandRowsInATableView) {
  TStringGridModel grid(4, 1);
  TStringGridQtModel model(&grid);
  QTableView view;
  view.setModel(&model);
  view.resize(600, 400);
  view.show();
  // Row 0 is the head row, so 100001 rows leave room for the numbers 1 to 100000.
  grid.SetRowCount(100001);
  for (int r = 1; r <= 100000; ++r) grid.SetCells(0, r, std::to_string(r));
  // Delivers the gathered cell changes now instead of on the next turn of the event loop.
  model.FlushChanges();
  view.scrollToBottom();
  testsupport::Pump(std::chrono::milliseconds(50));
  EXPECT_EQ(model.rowCount(), 100001);
  EXPECT_EQ(view.indexAt(QPoint(5, 5)).isValid(), true);
  EXPECT_EQ(model.data(model.index(100000, 0)).toString(), QString("100000"));
  // The view keeps no widget per cell: its children are its own few parts.
  EXPECT_LT(view.findChildren<QWidget*>().size(), 50);
}

}  // namespace
