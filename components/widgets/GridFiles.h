#pragma once
// The file forms of the coloured string grid, as plain functions over its model.
//
// Text file (SaveGridAsText / LoadGridAsText), lines ending in CR LF:
//   column count, fixed columns, row count, fixed rows, then one line per row from row 0 with
//   the cells' texts separated by ";" (none after the last cell).
// Export (ExportGridCSV): one line per row from row 0, every cell's text followed by ";".
// INI file (SaveGridToIni): section "ComponentConfiguration" with "ColCount" and "RowCount";
//   one section "Row<r>" per row with "ColStr<c>" (the text) and "ColObj<c>" (the colour, 0
//   without one) per column.
// Texts are written as they are (UTF-8); a ";" or a line break inside a cell is not escaped.
//
// Any thread, one grid at a time; the grid is only borrowed.

#include <string>

#include "components/StringGridModel.h"

// The most lines LoadGridAsText takes.
constexpr int kGridTextMaxLines = 10000;

// Each returns false when the file cannot be written completely.
bool SaveGridAsText(const TStringGridModel& grid, const std::string& fileName);
bool ExportGridCSV(const TStringGridModel& grid, const std::string& fileName);
bool SaveGridToIni(const TStringGridModel& grid, const std::string& fileName);

// Loads a text file into `grid`: the four counts in their order, then each line fills one row
// from column 0 (a line without ";" fills column 0 with the whole line); cells the file does
// not reach keep their texts, colours are not touched. A file of more than 10000 lines is
// refused with the box "Ошибка открытия файла" (caption "Ошибка"). A file that cannot be read,
// has fewer than four lines, a count that is not a decimal integer, or a fixed count outside
// 0 .. count - 1 is refused without a box. A refused file leaves the grid unchanged and gives
// false (counts too large for memory give false after the grid was resized).
bool LoadGridAsText(TStringGridModel& grid, const std::string& fileName);
