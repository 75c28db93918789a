#pragma once
// TStringGridQtModel: shows a TStringGridModel in a Qt item view. Row r, column c of the Qt
// model is Cells(c, r) of the grid, fixed heads included; nothing is copied, so a grid of
// 100,000 rows costs the view only the cells it paints. Roles: DisplayRole the text,
// FixedRole whether the cell lies in the fixed rows or columns, ObjectRole the cell's object
// slot (the colour of the coloured grid).
//
// Size changes reach the view at once (insert/remove rows and columns); cell changes are
// gathered and reported as one dataChanged over their bounding rectangle on the next turn of
// the event loop, so filling a large grid does not flood the view.
//
// Window thread only. The grid is not owned; it may die first (the model then shows nothing).

#include <QAbstractTableModel>

#include "components/StringGridModel.h"

class TStringGridQtModel : public QAbstractTableModel, private TStringGridObserver {
 public:
  enum Roles { FixedRole = Qt::UserRole + 1, ObjectRole };

  explicit TStringGridQtModel(TStringGridModel* grid, QObject* parent = nullptr);
  ~TStringGridQtModel() override;
  TStringGridQtModel(const TStringGridQtModel&) = delete;
  TStringGridQtModel& operator=(const TStringGridQtModel&) = delete;

  TStringGridModel* Grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Reports the gathered cell changes now (also done on the next turn of the event loop).
  void FlushChanges();

 private:
  void GridSizeChanging(const TStringGridModel& grid, int newCols, int newRows) override;
  void GridSizeChanged(const TStringGridModel& grid) override;
  void GridCellChanged(const TStringGridModel& grid, int col, int row) override;
  void GridDestroyed(const TStringGridModel& grid) override;

  TStringGridModel* grid_;
  enum class Pending { None, Rows, Columns, Reset } pending_ = Pending::None;
  bool pendingGrow_ = false;
  // Bounding rectangle of the cell changes not yet reported (empty when left > right).
  int dirtyLeft_ = 1, dirtyTop_ = 1, dirtyRight_ = 0, dirtyBottom_ = 0;
  bool flushPosted_ = false;
};
