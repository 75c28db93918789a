// An hourly report laid out with the real font and printed to a PDF file, one page per day of
// 24 rows and 12 columns.
// - month_report: 744 rows (31 pages), layout and printing together; goal under 1 s.
//   "vs_one_page" = its time per page / the time of a one-page report measured in the same run.
// - pages/N: N pages; "per_page_vs_one_page" = time per page / the one-page time measured in
//   the same run (flat near 1 when the cost per page does not grow with the page count).
// Each run checks that the PDF has the pages it printed (pdfinfo).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "printing/VqPrS.h"

namespace {

constexpr int kColumns = 12;
constexpr int kRowsPerPage = 24;

int PdfPages(const QString& file) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {file});
  if (!process.waitForFinished(30000)) return -1;
  const QString info = QString::fromUtf8(process.readAllStandardOutput());
  const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
  return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

void Design(TVqPrS& report, const QString& file) {
  QPrinter& printer = report.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
  report.OffsetLeft = 20, report.OffsetTop = 5, report.OffsetBottom = 5, report.OffsetRight = 5;
  for (TBand band : {bandPageHeader1, bandPageHeader2}) report.SetFont(band, ReportFont());
  report.FontMaska = ReportFont();
  report.SetColCount(kColumns);
  report.Maska = {std::string(18, '0')};
  report.ColumnHead1() = {"Date"};
  report.ColumnHead2() = {"Time"};
  for (int c = 1; c < kColumns; ++c) {
    report.Maska.push_back(std::string(8, '0'));
    report.ColumnHead1().push_back("Q" + std::to_string(c));
    report.ColumnHead2().push_back("m3/h");
  }
  report.SetAlign(bandColumnHead1, vqAlign_Center);
  report.SetAlign(bandColumnHead2, vqAlign_Center);
  report.PageHeader2() = {"R88 №12345 module 1 type 1"};
}

// Lays out and prints `pages` day pages; returns the seconds taken, or -1 when the PDF does
// not hold the pages.
double PrintReport(int pages) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  TVqPrS report;
  Design(report, file);
  const auto start = std::chrono::steady_clock::now();
  report.InitReport();
  report.BeginDocument();
  std::vector<std::string> row(kColumns);
  for (int page = 0; page < pages; ++page) {
    report.NewPage();
    report.PageHeader1() = {"Middle hour value " + std::to_string(page % 31 + 1) + ".03.13"};
    report.ClearDetails(kColumns);
    for (int hour = 0; hour < kRowsPerPage; ++hour) {
      row[0] = std::to_string(page % 31 + 1) + ".03.13 " + std::to_string(hour) + ":00:00";
      for (int c = 1; c < kColumns; ++c)
        row[static_cast<size_t>(c)] = std::to_string((page * 24 + hour) * c % 10000) + ".25";
      report.AddDetailRow(row);
    }
    report.FirstDetail = 0;
    report.DetailEnd = kRowsPerPage;
    if (!report.DrawPage()) return -1;
  }
  report.EndDocument();
  report.SetPageCount(pages);
  report.FromPage = 1;
  report.ToPage = pages;
  if (!report.PrintPages()) return -1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return PdfPages(file) == pages ? seconds : -1;
}

double OnePageBaseline() {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) best = std::min(best, PrintReport(1));
  return best;
}

void Run(benchmark::State& state, int pages) {
  const double baseline = OnePageBaseline();
  double total = 0;
  for (auto _ : state) {
    const double seconds = PrintReport(pages);
    if (seconds < 0 || baseline < 0) {
      state.SkipWithError("the PDF does not hold the printed pages");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double perPage = total / static_cast<double>(state.iterations()) / pages;
  state.counters["pages"] = pages;
  state.counters["one_page_s"] = baseline;
  state.counters["per_page_s"] = perPage;
  state.counters["per_page_vs_one_page"] = perPage / baseline;
}

void BM_MonthReport(benchmark::State& state) { Run(state, 31); }
void BM_Pages(benchmark::State& state) { Run(state, static_cast<int>(state.range(0))); }

BENCHMARK(BM_MonthReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pages)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
