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
