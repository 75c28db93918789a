/*
 * Holds a grid of cells, each with a text and an integer, and tells observers about changes. Cell
 * writes and changes of the fixed area go through NotifyCell, size changes through Resize; both
 * raise changeCount_ before reporting the finished change. The grid keeps at least one column and
 * one row, and the fixed counts stay below the totals. Observers are held as plain pointers, so
 * each must remove itself before it goes away.
 */
#include "components/StringGridModel.h"

#include <algorithm>

namespace {
// Cells returns a reference, so a position outside the grid needs a string that outlives the call.
const std::string kEmpty;
}

TStringGridModel::TStringGridModel(int colCount, int rowCount) {
  colCount_ = std::max(colCount, 1);
  rowCount_ = std::max(rowCount, 1);
  // Leaves at least one column that is not fixed: a grid of one column gets no fixed ones.
  fixedCols_ = std::min(1, colCount_ - 1);
  fixedRows_ = std::min(1, rowCount_ - 1);
  cells_.assign(static_cast<size_t>(rowCount_), std::vector<TCell>(static_cast<size_t>(colCount_)));
}

TStringGridModel::~TStringGridModel() {
  std::vector<TStringGridObserver*> observers;
  // The list is emptied first, so an observer calling RemoveObserver from GridDestroyed does not
  // disturb the loop.
  observers.swap(observers_);
  for (auto* o : observers) o->GridDestroyed(*this);
}

// Observers are not copied; they stay with the grid they registered on.
TStringGridModel::TStringGridModel(const TStringGridModel& other)
    : colCount_(other.colCount_),
      rowCount_(other.rowCount_),
      fixedCols_(other.fixedCols_),
      fixedRows_(other.fixedRows_),
      cells_(other.cells_) {}

TStringGridModel& TStringGridModel::operator=(const TStringGridModel& other) {
  if (this == &other) return *this;
  // Through the setters, so observers follow every step.
  fixedCols_ = 0;
  fixedRows_ = 0;
  SetColCount(other.colCount_);
  SetRowCount(other.rowCount_);
  // The setters have already brought the counts to the other grid's size, so the copied cells
  // match colCount_ and rowCount_.
  cells_ = other.cells_;
  fixedCols_ = other.fixedCols_;
  fixedRows_ = other.fixedRows_;
  NotifyCell(-1, -1);
  return *this;
}

void TStringGridModel::Resize(int cols, int rows) {
  // Called with the new size while the old cells are still in place. The loops walk observers_
  // itself, so a callback must not add or remove observers.
  for (auto* o : observers_) o->GridSizeChanging(*this, cols, rows);
  cells_.resize(static_cast<size_t>(rows));
  for (auto& row : cells_) row.resize(static_cast<size_t>(cols));
  colCount_ = cols;
  rowCount_ = rows;
  ++changeCount_;
  for (auto* o : observers_) o->GridSizeChanged(*this);
}

void TStringGridModel::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == colCount_) return;
  // Lowered before Resize, so observers told of the new size find the fixed count already below
  // it.
  fixedCols_ = std::min(fixedCols_, count - 1);
  Resize(count, rowCount_);
}

void TStringGridModel::SetRowCount(int count) {
  count = std::max(count, 1);
  if (count == rowCount_) return;
  fixedRows_ = std::min(fixedRows_, count - 1);
  Resize(colCount_, count);
}

bool TStringGridModel::SetFixedCols(int count) {
  // Out-of-range counts are refused, not clamped as in SetColCount.
  if (count < 0 || count >= colCount_) return false;
  if (count != fixedCols_) {
    fixedCols_ = count;
    // The position -1, -1 names no single cell; assignment reports the same way after replacing
    // the contents.
    NotifyCell(-1, -1);
  }
  return true;
}

bool TStringGridModel::SetFixedRows(int count) {
  if (count < 0 || count >= rowCount_) return false;
  if (count != fixedRows_) {
    fixedRows_ = count;
    NotifyCell(-1, -1);
  }
  return true;
}

const std::string& TStringGridModel::Cells(int col, int row) const {
  return Inside(col, row) ? CellAt(col, row).text : kEmpty;
}

void TStringGridModel::SetCells(int col, int row, const std::string& text) {
  if (!Inside(col, row)) return;
  CellAt(col, row).text = text;
  // Observers are told even when the text is the same as before.
  NotifyCell(col, row);
}

int32_t TStringGridModel::Objects(int col, int row) const {
  return Inside(col, row) ? CellAt(col, row).object : 0;
}

void TStringGridModel::SetObjects(int col, int row, int32_t value) {
  if (!Inside(col, row)) return;
  CellAt(col, row).object = value;
  NotifyCell(col, row);
}

std::vector<std::string> TStringGridModel::Rows(int row) const {
  std::vector<std::string> texts;
  if (row < 0 || row >= rowCount_) return texts;
  texts.reserve(static_cast<size_t>(colCount_));
  for (const auto& cell : cells_[static_cast<size_t>(row)]) texts.push_back(cell.text);
  return texts;
}

void TStringGridModel::NotifyCell(int col, int row) {
  ++changeCount_;
  for (auto* o : observers_) o->GridCellChanged(*this, col, row);
}

void TStringGridModel::AddObserver(TStringGridObserver* observer) {
  // Null and repeated registrations are ignored, so an observer is called once per change.
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void TStringGridModel::RemoveObserver(TStringGridObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}
