#pragma once
// TVqStringGrid: a string grid whose cells can be coloured, with four ways to put its contents
// into files (GridFiles.h): an INI file beside the program, a text file it can load again and
// a ";"-separated export. The contents live in the grid's own TStringGridModel (row 0 and the
// other fixed rows and columns are the heads); a cell's object slot holds its colour as a
// Windows value 0x00BBGGRR, 0 for none. The widget shows the model without copying it.
// Like the platform's grid it starts with 5 columns, 5 rows and one fixed row and column,
// columns 64 and rows 24 pixels, and is not editable by the user.
//
// Window thread only. Owns its model; owned by its Qt parent.

#include <QTableView>
#include <cstdint>
#include <string>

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

 private:
  TStringGridModel grid_;
  TStringGridQtModel model_{&grid_};
  TColouredCellDelegate delegate_;
};
