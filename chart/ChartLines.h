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

// A line is drawn from at most this many spans of its X range; see DrawnPoints.
inline constexpr int kDrawnSpans = 4096;

// The lines of columns 1 .. PlottedColumnEnd - 1, at most kMaxChartLines. An empty cell, or one
// that is not a number in this library's decimal separator, gives no point; the other rows keep
// their X.
std::vector<TChartLine> ChartLines(const TStringGridModel& grid, int32_t moduleType);

// The points a chart series is given for `points` (X ascending): all of them when there are
// at most 4 x kDrawnSpans; else, for each of kDrawnSpans equal spans of the X range, its first,
// lowest, highest and last point in X order. Every point kept is one of the line's own, and the
// line drawn through them covers the same pixels as the whole line on any plot up to
// kDrawnSpans pixels wide (screens and printed pages), at a fraction of the layout cost.
QList<QPointF> DrawnPoints(const QList<QPointF>& points);
