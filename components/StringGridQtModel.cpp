/*
 * Translates a string grid's observer calls into Qt model signals. A size change opens a begin
 * call before the grid changes and the matching end call after it, with pending_ and pendingGrow_
 * remembering which pair is open. Cell changes only widen the dirty rectangle, which a queued call
 * or the next size change reports and empties. Once the grid dies grid_ is null, and the read
 * methods answer as an empty model.
 */
#include "components/StringGridQtModel.h"

#include <QMetaObject>
#include <algorithm>

TStringGridQtModel::TStringGridQtModel(TStringGridModel* grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  if (grid_) grid_->AddObserver(this);
}

TStringGridQtModel::~TStringGridQtModel() {
  if (grid_) grid_->RemoveObserver(this);
}

int TStringGridQtModel::rowCount(const QModelIndex& parent) const {
  // Cells of a table have no children, so a valid parent has no rows.
  return parent.isValid() || !grid_ ? 0 : grid_->RowCount();
}

int TStringGridQtModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : grid_->ColCount();
}

QVariant TStringGridQtModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid()) return {};
  const int col = index.column();
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole: {
      const std::string& text = grid_->Cells(col, row);
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case FixedRole:
      return col < grid_->FixedCols() || row < grid_->FixedRows();
    case ObjectRole:
      return grid_->Objects(col, row);
    default:
      return {};
  }
}

void TStringGridQtModel::FlushChanges() {
  if (!grid_ || dirtyLeft_ > dirtyRight_) return;
  // Cut to the present grid, because index() gives an invalid index for a corner outside it.
  const int right = std::min(dirtyRight_, grid_->ColCount() - 1);
  const int bottom = std::min(dirtyBottom_, grid_->RowCount() - 1);
  // The rectangle is copied and emptied before the signal, so a cell changed by a connected slot
  // starts a new one instead of being lost.
  const int left = dirtyLeft_, top = dirtyTop_;
  dirtyLeft_ = dirtyTop_ = 1;
  dirtyRight_ = dirtyBottom_ = 0;
  if (left <= right && top <= bottom) emit dataChanged(index(top, left), index(bottom, right));
}

void TStringGridQtModel::GridSizeChanging(const TStringGridModel& grid, int newCols, int newRows) {
  // The gathered rectangle counts in the old size, so it must go out before the begin call.
  FlushChanges();
  const int oldCols = grid.ColCount(), oldRows = grid.RowCount();
  if (newRows != oldRows && newCols == oldCols) {
    pending_ = Pending::Rows;
    // Growing from 5 to 8 rows announces rows 5 to 7 as inserted; shrinking from 8 to 5 announces
    // the same rows as removed.
    if (newRows > oldRows)
      beginInsertRows(QModelIndex(), oldRows, newRows - 1);
    else
      beginRemoveRows(QModelIndex(), newRows, oldRows - 1);
  } else if (newCols != oldCols && newRows == oldRows) {
    pending_ = Pending::Columns;
    if (newCols > oldCols)
      beginInsertColumns(QModelIndex(), oldCols, newCols - 1);
    else
      beginRemoveColumns(QModelIndex(), newCols, oldCols - 1);
  } else {
    pending_ = Pending::Reset;
    beginResetModel();
  }
  pendingGrow_ = newRows > oldRows || newCols > oldCols;
}

void TStringGridQtModel::GridSizeChanged(const TStringGridModel&) {
  switch (pending_) {
    case Pending::Rows:
      if (pendingGrow_) endInsertRows(); else endRemoveRows();
      break;
    case Pending::Columns:
      if (pendingGrow_) endInsertColumns(); else endRemoveColumns();
      break;
    case Pending::Reset:
      endResetModel();
      break;
    case Pending::None:
      break;
  }
  pending_ = Pending::None;
}

void TStringGridQtModel::GridCellChanged(const TStringGridModel& grid, int col, int row) {
  if (col < 0 || row < 0) {
    dirtyLeft_ = dirtyTop_ = 0;
    dirtyRight_ = grid.ColCount() - 1;
    dirtyBottom_ = grid.RowCount() - 1;
  } else if (dirtyLeft_ > dirtyRight_) {
    // A first change at column 2, row 3 and a second at column 4, row 1 give columns 2 to 4, rows
    // 1 to 3.
    dirtyLeft_ = dirtyRight_ = col;
    dirtyTop_ = dirtyBottom_ = row;
  } else {
    dirtyLeft_ = std::min(dirtyLeft_, col);
    dirtyRight_ = std::max(dirtyRight_, col);
    dirtyTop_ = std::min(dirtyTop_, row);
    dirtyBottom_ = std::max(dirtyBottom_, row);
  }
  if (!flushPosted_) {
    flushPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Cleared before the flush, so changes made while it runs can post another call.
          flushPosted_ = false;
          FlushChanges();
        },
        Qt::QueuedConnection);
  }
}

void TStringGridQtModel::GridDestroyed(const TStringGridModel&) {
  beginResetModel();
  // Null also keeps the destructor from calling RemoveObserver on a dead grid.
  grid_ = nullptr;
  dirtyLeft_ = dirtyTop_ = 1;
  dirtyRight_ = dirtyBottom_ = 0;
  endResetModel();
}
