#pragma once
// TStringGridModel: the contents of a string grid with the component library's semantics.
// Cells are addressed (column, row); row 0 holds the column heads (the first FixedRows rows and
// FixedCols columns are the fixed heads). Reading outside the grid gives "", writing outside is
// ignored. Shrinking the grid clears the cells that were cut, so growing it again shows them
// empty. Each cell also has an object slot holding a 32-bit value (the coloured grid keeps a
// colour there; 0 = none).
//
// Every change raises ChangeCount() and is reported to the observers, so a view can refresh.
// Copying copies the cells, sizes and fixed counts, never the observers (the chart and the
// reports take such copies).
//
// Threads: one thread at a time (the window thread for a grid that is shown). The model does
// not own its observers; an observer removes itself before it dies, and is told when the model
// dies first.

#include <cstdint>
#include <string>
#include <vector>

class TStringGridModel;

// Told about changes of a grid model, on the thread that changed it.
class TStringGridObserver {
 public:
  virtual ~TStringGridObserver() = default;
  // The size is about to change from (ColCount, RowCount) to (newCols, newRows); the model
  // still has its old size. Exactly one of the two counts changes per call.
  virtual void GridSizeChanging(const TStringGridModel& grid, int newCols, int newRows) = 0;
  // The size has changed (the model has its new size).
  virtual void GridSizeChanged(const TStringGridModel& grid) = 0;
  // The text or object of one cell changed; col = row = -1: the fixed counts or any number of
  // cells changed.
  virtual void GridCellChanged(const TStringGridModel& grid, int col, int row) = 0;
  // The model is being destroyed; the observer must not use it again.
  virtual void GridDestroyed(const TStringGridModel& grid) = 0;
};

class TStringGridModel {
 public:
  // The component library's new grid: 5 columns, 5 rows, one fixed row and one fixed column.
  explicit TStringGridModel(int colCount = 5, int rowCount = 5);
  ~TStringGridModel();
  TStringGridModel(const TStringGridModel& other);
  TStringGridModel& operator=(const TStringGridModel& other);

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // A count below 1 is taken as 1; the fixed count is lowered to stay below the new count.
  void SetColCount(int count);
  void SetRowCount(int count);

  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  // Refused (false, nothing changed) unless 0 <= count < the column (row) count.
  bool SetFixedCols(int count);
  bool SetFixedRows(int count);

  const std::string& Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  int32_t Objects(int col, int row) const;
  void SetObjects(int col, int row, int32_t value);

  // The texts of one row (empty outside the grid).
  std::vector<std::string> Rows(int row) const;

  // Raised by every change.
  uint64_t ChangeCount() const { return changeCount_; }

  void AddObserver(TStringGridObserver* observer);
  void RemoveObserver(TStringGridObserver* observer);

 private:
  struct TCell {
    std::string text;
    int32_t object = 0;
  };
  bool Inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_;
  }
  TCell& CellAt(int col, int row) { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  const TCell& CellAt(int col, int row) const {
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  void Resize(int cols, int rows);
  void NotifyCell(int col, int row);

  int colCount_ = 0;
  int rowCount_ = 0;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  std::vector<std::vector<TCell>> cells_;  // [row][col]
  uint64_t changeCount_ = 0;
  std::vector<TStringGridObserver*> observers_;
};
