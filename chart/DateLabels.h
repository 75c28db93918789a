#pragma once
// The row dates written under the chart's X axis: which rows are labelled and where each label
// stands. Pure functions over a grid model and a font's metrics; any thread that may use them.

#include <QFontMetricsF>
#include <QString>
#include <functional>
#include <vector>

#include "components/StringGridModel.h"

// The X axis labels at most this many rows.
inline constexpr int kMaxDateLabels = 5;

struct TDateLabel {
  int Row;       // the grid row whose date text, cell (0, Row), is the label
  QString Text;  // the whole text
  double Left;   // x of the text's left edge
  double Width;  // the text's width in the metrics' font
};

// The labels of rows 1 .. RowCount - 1: up to kMaxDateLabels rows spread evenly from the first
// row to the last (the first always among them), rows with an empty date text left out. Each
// label is centred on its row's x (`xOfRow`) and, where it would stick out of [roomLeft,
// roomRight], moved just inside. Labels are whole and at least two blanks apart: where that
// does not hold, fewer rows are labelled, down to the first row alone. Left to right.
std::vector<TDateLabel> LayoutDateLabels(const TStringGridModel& grid, const std::function<double(int row)>& xOfRow,
                                         const QFontMetricsF& metrics, double roomLeft, double roomRight);
