/*
 * Turns grid columns into chart lines and thins long lines for drawing. ChartLines reads the cells
 * column by column, up to the end that PlottedColumnEnd gives for the module type. DrawnPoints
 * works on one finished line and knows nothing of the grid.
 */
#include "chart/ChartLines.h"

#include <algorithm>

#include "components/NumberFormat.h"

namespace {
constexpr int32_t kTemperatureLogger = 11;
constexpr int32_t kPressureLogger = 12;
}  // namespace

int PlottedColumnEnd(const TStringGridModel& grid, int32_t moduleType) {
  const bool lastColumnIsValue = moduleType == kTemperatureLogger || moduleType == kPressureLogger;
  return lastColumnIsValue ? grid.ColCount() : grid.ColCount() - 1;
}

std::vector<TChartLine> ChartLines(const TStringGridModel& grid, int32_t moduleType) {
  // Columns start at 1, so the cap is one past column 15: a 20-column grid of type 2 ends at
  // min(19, 16) = 16.
  const int end = std::min(PlottedColumnEnd(grid, moduleType), kMaxChartLines + 1);
  std::vector<TChartLine> lines;
  for (int column = 1; column < end; ++column) {
    TChartLine line;
    line.Title = grid.Cells(column, 0);
    line.Points.reserve(std::max(grid.RowCount() - 1, 0));
    for (int row = 1; row < grid.RowCount(); ++row) {
      const std::string& cell = grid.Cells(column, row);
      if (cell.empty()) continue;
      if (const auto value = StrToFloat(cell)) line.Points.append(QPointF(row, *value));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

QList<QPointF> DrawnPoints(const QList<QPointF>& points) {
  constexpr qsizetype kPerSpan = 4;
  // Up to 16,384 points pass unchanged.
  if (points.size() <= kPerSpan * kDrawnSpans) return points;
  const double first = points.front().x();
  const double width = points.back().x() - first;
  QList<QPointF> drawn;
  drawn.reserve(kPerSpan * kDrawnSpans);
  qsizetype begin = 0;
  while (begin < points.size()) {
    // The span of points[begin]: the points up to `end` share it.
    const auto span = std::min<qsizetype>(
        static_cast<qsizetype>((points[begin].x() - first) / width * kDrawnSpans), kDrawnSpans - 1);
    qsizetype end = begin + 1;
    qsizetype low = begin, high = begin;
    for (; end < points.size(); ++end) {
      const auto next = std::min<qsizetype>(
          static_cast<qsizetype>((points[end].x() - first) / width * kDrawnSpans), kDrawnSpans - 1);
      if (next != span) break;
      if (points[end].y() < points[low].y()) low = end;
      if (points[end].y() > points[high].y()) high = end;
    }
    // First, lowest, highest, last, in X order and each once.
    qsizetype kept[kPerSpan] = {begin, std::min(low, high), std::max(low, high), end - 1};
    // The four indexes ascend, so equal ones are neighbours.
    for (qsizetype i = 0; i < kPerSpan; ++i)
      if (i == 0 || kept[i] != kept[i - 1]) drawn.append(points[kept[i]]);
    begin = end;
  }
  return drawn;
}
