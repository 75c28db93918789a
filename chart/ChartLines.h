#pragma once
// The value columns of a viewer's hour or day grid as chart lines: one line per plotted column,
// titled by its head, with the point (row, value) for every row whose cell holds a number. Pure
// functions over a grid model; any thread, the grid is only read.

#include <QList>
#include <QPointF>
#include <cstdint>
#include <string>
#include <vector>

#include "components/StringGridModel.h"

// The window plots at most this many lines.
inline constexpr int kMaxChartLines = 15;

struct TChartLine {
  std::string Title;      // the column head, cell (column, 0)
  QList<QPointF> Points;  // X = row number, Y = the cell's number, rows in order
};

// One past the last plotted column: the column count for the temperature and pressure loggers
// (module types 11 and 12, whose grids end with a value column), else the column count - 1
// (the last column, the stop time, is not plotted). Columns 1 up to it are plotted.
int PlottedColumnEnd(const TStringGridModel& grid, int32_t moduleType);

// The lines of columns 1 .. PlottedColumnEnd - 1, at most kMaxChartLines. An empty cell, or one
// that is not a number in this library's decimal separator, gives no point; the other rows keep
// their X.
std::vector<TChartLine> ChartLines(const TStringGridModel& grid, int32_t moduleType);
