// The points a chart series is given for a long column: a subset of the line's own points that
// keeps, for every span of the X range, where the line starts, ends, and its extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "chart/ChartLines.h"

namespace {

// A column of `count` rows with gaps (every 7th row empty) and a jagged value.
QList<QPointF> Column(int count) {
  QList<QPointF> points;
  for (int row = 1; row <= count; ++row)
    if (row % 7 != 0) points.append(QPointF(row, std::fmod(row * 37.0, 101.0) - std::fmod(row * 13.0, 29.0)));
  return points;
}

TEST(DrawnPointsTest, ColumnsUpToFourPointsPerSpanAreKeptWhole) {
  const QList<QPointF> points = Column(4 * kDrawnSpans * 7 / 6);
  ASSERT_LE(points.size(), 4 * kDrawnSpans);
  EXPECT_EQ(DrawnPoints(points), points);
}

TEST(DrawnPointsTest, LongColumnKeepsItsOwnPointsWithEachSpansEndsAndExtremes) {
  const QList<QPointF> points = Column(87600);
  const QList<QPointF> drawn = DrawnPoints(points);
  ASSERT_LE(drawn.size(), 4 * kDrawnSpans);
  EXPECT_EQ(drawn.front(), points.front());
  EXPECT_EQ(drawn.back(), points.back());
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(),
                             [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));

  std::set<std::pair<double, double>> own;
  for (const QPointF& p : points) own.emplace(p.x(), p.y());
  for (const QPointF& p : drawn) EXPECT_TRUE(own.count({p.x(), p.y()})) << p.x();

  // Every span's lowest and highest value, and its first and last row, are drawn.
  const double first = points.front().x(), width = points.back().x() - first;
  auto spanOf = [&](const QPointF& p) {
    return std::min(static_cast<int>((p.x() - first) / width * kDrawnSpans), kDrawnSpans - 1);
  };
  struct Span {
    double low = INFINITY, high = -INFINITY, firstX = INFINITY, lastX = -INFINITY;
  };
  std::vector<Span> whole(kDrawnSpans), kept(kDrawnSpans);
  auto add = [&](std::vector<Span>& spans, const QPointF& p) {
    Span& s = spans[static_cast<size_t>(spanOf(p))];
    s.low = std::min(s.low, p.y());
    s.high = std::max(s.high, p.y());
    s.firstX = std::min(s.firstX, p.x());
    s.lastX = std::max(s.lastX, p.x());
  };
  for (const QPointF& p : points) add(whole, p);
  for (const QPointF& p : drawn) add(kept, p);
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(kept[i].low, whole[i].low) << "span " << i;
    EXPECT_EQ(kept[i].high, whole[i].high) << "span " << i;
    EXPECT_EQ(kept[i].firstX, whole[i].firstX) << "span " << i;
    EXPECT_EQ(kept[i].lastX, whole[i].lastX) << "span " << i;
  }
}

}  // namespace
