/*
 * Chooses the rows to label under the X axis by trial. LayoutDateLabels starts with the largest
 * count, has Placed work out texts and positions, and takes the first set that ApartAndInside
 * accepts. The single-row set is returned unchecked.
 */
#include "chart/DateLabels.h"

#include <algorithm>

namespace {

// The labels of `count` rows spread evenly over first..last, placed; empty texts and repeats
// of the previous text left out.
std::vector<TDateLabel> Placed(const TStringGridModel& grid, int first, int last, int count,
                               const std::function<double(int)>& xOfRow, const QFontMetricsF& metrics,
                               double roomLeft, double roomRight) {
  std::vector<TDateLabel> labels;
  for (int step = 0; step < count; ++step) {
    // The first step gives the first row, the last step the last: with 744 rows and 5 labels, rows
    // 1, 186, 372, 558 and 744. A count of 1 would divide by zero, so it is handled apart.
    const int row = count == 1 ? first : first + static_cast<int>(int64_t{last - first} * step / (count - 1));
    const std::string& cell = grid.Cells(0, row);
    if (cell.empty()) continue;
    const QString text = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    if (!labels.empty() && labels.back().Text == text) continue;
    const double width = metrics.horizontalAdvance(text);
    const double centred = xOfRow(row) - width / 2;
    // The left bound is applied last, so a text wider than the room starts at roomLeft and sticks
    // out on the right, which ApartAndInside then refuses.
    const double left = std::max(roomLeft, std::min(centred, roomRight - width));
    labels.push_back({row, text, left, width});
  }
  return labels;
}

bool ApartAndInside(const std::vector<TDateLabel>& labels, double gap, double roomLeft, double roomRight) {
  for (size_t k = 0; k < labels.size(); ++k) {
    if (labels[k].Left < roomLeft || labels[k].Left + labels[k].Width > roomRight) return false;
    if (k > 0 && labels[k].Left < labels[k - 1].Left + labels[k - 1].Width + gap) return false;
  }
  return true;
}

}  // namespace

std::vector<TDateLabel> LayoutDateLabels(const TStringGridModel& grid, const std::function<double(int row)>& xOfRow,
                                         const QFontMetricsF& metrics, double roomLeft, double roomRight) {
  const int first = 1;
  const int last = grid.RowCount() - 1;
  if (last < first) return {};
  const double gap = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
  for (int count = std::min(kMaxDateLabels, last - first + 1); count > 1; --count) {
    std::vector<TDateLabel> labels = Placed(grid, first, last, count, xOfRow, metrics, roomLeft, roomRight);
    if (ApartAndInside(labels, gap, roomLeft, roomRight)) return labels;
  }
  // The first row alone, even where the room is narrower than its text.
  return Placed(grid, first, last, 1, xOfRow, metrics, roomLeft, roomRight);
}
