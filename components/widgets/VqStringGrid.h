#pragma once
// TVqStringGrid: a string grid whose cells can be coloured, with four ways to put its contents
// into files (GridFiles.h): an INI file beside the program, a text file it can load again and
// a ";"-separated export. The contents live in the grid's own TStringGridModel (row 0 and the
// other fixed rows and columns are the heads); a cell's object slot holds its colour as a
// Windows value 0x00BBGGRR, 0 for none. The widget shows the model without copying it.
// Like the platform's grid it starts with 5 columns, 5 rows and one fixed row and column,
// columns 64 and rows 24 pixels, and is not editable by the user.
//
// Those sizes are floors: FitToText sizes each column to its widest cell text (heads included)
// in the grid's font and the rows to the font's line, never below the floors; a change of font
// fits the grid again. The floors are the default column width and row height unless set.
//
// Window thread only. Owns its model; owned by its Qt parent.

#include <QTableView>
#include <cstdint>
#include <string>
#include <vector>

#include "components/StringGridModel.h"
#include "components/StringGridQtModel.h"
#include "components/widgets/ColouredCellDelegate.h"

class TVqStringGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TVqStringGrid(QWidget* parent = nullptr);
  ~TVqStringGrid() override;
  TVqStringGrid(const TVqStringGrid&) = delete;
  TVqStringGrid& operator=(const TVqStringGrid&) = delete;

  // The contents: RowCount, ColCount, Cells, Objects (the colours), fixed counts.
  TStringGridModel& Grid() { return grid_; }
  const TStringGridModel& Grid() const { return grid_; }

  // Colours every cell whose text is exactly `text`; SetAllObjectNull takes their colour away.
  void SetAllObject(const std::string& text, int32_t colour);
  void SetAllObjectNull(const std::string& text);

  // Writes the INI file "<program>_<objectName>.VQSGLS" beside the program; false when it
  // cannot be written.
  bool SaveToFile();
  std::string SaveToFileName() const;
  // The same into a file of the caller's choice.
  bool SaveToFile(const std::string& fileName) const;

  bool SaveAsText(const std::string& fileName) const;
  bool LoadAsText(const std::string& fileName);
  bool ExportCSV(const std::string& fileName) const;

  // The least sizes FitToText keeps; each also sets the size now. A column without a floor of
  // its own has the default one.
  void SetDefaultColumnFloor(int width);
  void SetColumnFloor(int col, int width);
  void SetRowFloor(int height);
  // Every column as wide as its widest text needs (or its floor), the rows as high as the font's
  // line needs (or their floor).
  void FitToText();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int ColumnFloor(int col) const;

  int defaultColumnFloor_;
  int rowFloor_;
  std::vector<int> columnFloors_;  // by column; 0 = the default floor
  TStringGridModel grid_;
  TStringGridQtModel model_{&grid_};
  TColouredCellDelegate delegate_;
};
