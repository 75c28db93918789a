// Shows a ten-year hourly grid (87,600 rows, 8 value columns, a date and a stop column) in the
// chart window of the real Trendix.so on the offscreen platform: the _ShowGraph call alone,
// and the call plus the first drawing of the window, each after the process's first showing
// (whose time is printed too). Baseline, measured in the same run: reading every value cell as
// a number, the least any chart of the grid must do. Goal: the window is drawn within 0.5 s.
// The output checks that the chart holds the 8 series, each from row 1 to row 87,600 with its
// column's lowest and highest value.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/register/DataModule.h"
#include "chart/TrendixExports.h"
#include "components/NumberFormat.h"
#include "components/StringGridModel.h"
#include "platform/Library.h"
#include "platform/PluginNames.h"

namespace {

constexpr int kRows = 87600;  // ten years of hours
constexpr int kValueColumns = 8;
constexpr double kGoalSeconds = 0.5;

struct Fixture {
  std::unique_ptr<TStringGridModel> grid;
  std::unique_ptr<TR88V_DataModule> module;
  TShowGraph showGraph = nullptr;
  QWidget** window = nullptr;
};

Fixture& TheFixture() {
  static Fixture f = [] {
    Fixture fixture;
    fixture.grid = std::make_unique<TStringGridModel>(kValueColumns + 2, kRows + 1);
    TStringGridModel& grid = *fixture.grid;
    grid.SetCells(0, 0, "Date");
    for (int c = 1; c <= kValueColumns; ++c) grid.SetCells(c, 0, "V" + std::to_string(c));
    grid.SetCells(kValueColumns + 1, 0, "Stop");
    char date[32];
    for (int r = 1; r <= kRows; ++r) {
      const int hour = r - 1;
      std::snprintf(date, sizeof date, "%02d.%02d.%02d %02d:00:00", hour / 24 % 28 + 1,
                    hour / (24 * 28) % 12 + 1, 13 + hour / (24 * 28 * 12), hour % 24);
      grid.SetCells(0, r, date);
      for (int c = 1; c <= kValueColumns; ++c)
        grid.SetCells(c, r, FloatToStrF(c * 10.0 + (hour % 97) * 0.125, ffFixed, 10, 3));
      grid.SetCells(kValueColumns + 1, r, "0:00");
    }
    fixture.module = std::make_unique<TR88V_DataModule>("/tmp", "/tmp", "/tmp", nullptr, 0);
    fixture.module->ModuleType = 4;
    void* library = platform::LoadLibrary(platform::JoinPath(NETR_LIB_DIR, kTrendixLibrary));
    fixture.showGraph = reinterpret_cast<TShowGraph>(platform::FindExport(library, kShowGraphExport));
    fixture.window = static_cast<QWidget**>(platform::FindExport(library, kFGraphShowExport));
    if (!fixture.showGraph || !fixture.window) {
      std::fprintf(stderr, "Trendix.so or its exports not found: %s\n", platform::LastLoadError().c_str());
      std::exit(1);
    }
    return fixture;
  }();
  return f;
}

void Show(Fixture& f) {
  if (*f.window) (*f.window)->close();
  f.showGraph(0, f.module.get(), f.grid.get());
}

void BM_ParseCells(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    double sum = 0;
    for (int c = 1; c <= kValueColumns; ++c)
      for (int r = 1; r <= kRows; ++r)
        if (const auto value = StrToFloat(f.grid->Cells(c, r))) sum += *value;
    benchmark::DoNotOptimize(sum);
  }
}

void BM_ShowGraph(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) Show(f);
}

void BM_ShowGraphAndDraw(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    Show(f);
    QApplication::processEvents();
    benchmark::DoNotOptimize((*f.window)->grab());
  }
}

BENCHMARK(BM_ParseCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowGraphAndDraw)->Unit(benchmark::kMillisecond);

class SecondsReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;  // reported in ms
  }
  std::map<std::string, double> seconds;
};

// The chart the last showing built: 8 series from row 1 to the last row, each reaching its
// column's lowest and highest value (column c holds c x 10 + 0 .. 12).
bool ChartHoldsTheGrid() {
  QWidget* window = *TheFixture().window;
  auto* view = window ? window->findChild<QChartView*>(QStringLiteral("Chart1")) : nullptr;
  if (!view) return false;
  const auto series = view->chart()->series();
  if (series.size() != kValueColumns) return false;
  for (int c = 1; c <= kValueColumns; ++c) {
    const QList<QPointF> points = static_cast<QLineSeries*>(series[c - 1])->points();
    if (points.isEmpty() || points.front().x() != 1 || points.back().x() != kRows) return false;
    double low = points.front().y(), high = low;
    for (const QPointF& p : points) low = std::min(low, p.y()), high = std::max(high, p.y());
    if (low != c * 10.0 || high != c * 10.0 + 12) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::printf("Showing a ten-year hourly grid (%d rows, %d value columns) in the chart window of "
              "Trendix.so: BM_ShowGraph the _ShowGraph call, BM_ShowGraphAndDraw the call and the "
              "window's first drawing; baseline BM_ParseCells reads every value cell as a number. "
              "Goal: under %.1f s.\n", kRows, kValueColumns, kGoalSeconds);
  // The process's first showing also loads fonts and styles; it is timed once, apart, for a
  // two-row grid and then for the ten-year grid.
  QElapsedTimer first;
  Fixture& fixture = TheFixture();
  {
    TStringGridModel small(3, 2);
    small.SetCells(1, 1, "1");
    first.start();
    fixture.showGraph(0, fixture.module.get(), &small);
    QApplication::processEvents();
    (*fixture.window)->grab();
  }
  const double smallSeconds = first.nsecsElapsed() / 1e9;
  first.start();
  Show(fixture);
  QApplication::processEvents();
  (*fixture.window)->grab();
  const double firstSeconds = first.nsecsElapsed() / 1e9;
  SecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool holds = ChartHoldsTheGrid();
  std::printf("chart holds %d series over rows 1..%d with each column's range: %s\n", kValueColumns, kRows,
              holds ? "yes" : "NO");
  std::printf("first showing and drawing in the process: %.3f s for a two-row grid, then %.3f s for"
              " the ten-year grid\n", smallSeconds, firstSeconds);
  const auto parse = reporter.seconds.find("BM_ParseCells");
  for (const char* name : {"BM_ShowGraph", "BM_ShowGraphAndDraw"}) {
    const auto it = reporter.seconds.find(name);
    if (it == reporter.seconds.end() || parse == reporter.seconds.end() || parse->second == 0) continue;
    std::printf("%-20s / BM_ParseCells = %.2f; %.3f s against the goal of %.1f s: %s\n", name,
                it->second / parse->second, it->second, kGoalSeconds,
                it->second < kGoalSeconds ? "met" : "MISSED");
  }
  return holds ? 0 : 1;
}
