// Prints a month of hours (744 rows, 31 day pages) of a 1002 module from the viewer's Hour tab
// to a PDF file: the print button builds the report (calendar pages, heads, totals) and opens
// its preview, then the preview's printer prints every page. Goal: under 1 s.
// Baseline, measured in the same run: the printing library alone laying out and printing the
// same 744 rows in the same columns and design (detail rows handed over directly, no heads or
// totals to work out). The run prints report / baseline and checks the PDF's page count.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/register/DataModule.h"
#include "bench/support/BenchSupport.h"
#include "plugins/views/1002/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "plugins/views/common/FViewBaza.h"
#include "printing/VqPreviewForm.h"
#include "tests/fixtures/ArchiveTables.h"

namespace {

// Enough hours for 31 full day pages, 31 x 24 = 744; the page checks below count on it.
constexpr int kHours = 31 * 24;

struct Archive {
  Archive() {
    // mkdtemp writes the finished name into its argument, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/netr-bench-report-XXXXXX";
    base = mkdtemp(pattern);
    device = base + "/1&R88";
    module = device + "/#0";
    std::filesystem::create_directories(module);
    std::vector<fixtures::TDateRecord> dates;
    std::vector<fixtures::TFieldValue> temperatures, volumes, stops;
    for (int i = 0; i < kHours; ++i) {
      // Each record is stamped at the end of its hour: record 1 carries 01:00 of 1 March, record
      // 744 carries 00:00 of 1 April. The report names an hour by its start, hence the 00:00 and
      // 23:00 looked for on its first page.
      dates.push_back({i + 1, fixtures::DeviceSeconds(1, 3, 13) + 3600u * static_cast<uint32_t>(i + 1)});
      temperatures.push_back(int16_t(2000 + i % 100));
      // The first day's 24 volumes add up to 24 x 15000 + 276 = 360276, shown in ten-thousandths
      // as the 36.0276 the viewer benchmark looks for. Other values here need another text there.
      volumes.push_back(int32_t(15000 + i));
      stops.push_back(uint16_t(i % 60));
    }
    fixtures::WriteDateTable(device, "DateHour", dates, 20);
    fixtures::WriteValueTable(module, "TAHour", "TA", 2, fixtures::Numbered(1, temperatures));
    fixtures::WriteValueTable(module, "UAHour", "UA", 4, fixtures::Numbered(1, volumes));
    fixtures::WriteValueTable(module, "StopHour", "Stop", 2, fixtures::Numbered(1, stops));
  }
  // Runs at program end, since the object is a function's static; both PDFs lie under base and go
  // with it.
  ~Archive() { std::filesystem::remove_all(base); }
  std::string File(const char* name) const { return base + "/" + name; }
  std::string base, device, module;
};

// Made at the first call and shared by both benchmarks, which call it before their timed loops, so
// writing the tables is not timed.
Archive& TheArchive() {
  static Archive archive;
  return archive;
}

// Gives both sides the same page size and resolution, so that the ratio compares like with like.
void ToPdf(TVqPrintService& service, const std::string& file) {
  QPrinter& printer = service.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

// Asks the pdfinfo tool. -1 stands for a tool that did not start or did not end within 30 s, and
// for output without a page line; it cannot equal 31, so the callers' checks then fail.
int PdfPages(const std::string& file) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file)});
  if (!process.waitForFinished(30000)) return -1;
  const std::string info = process.readAllStandardOutput().toStdString();
  const size_t at = info.find("Pages:");
  // Steps over the six characters of the label; stoi skips the blanks that follow, so "Pages:
  // 31" gives 31.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The module is declared before the window that points to it, so it is destroyed after the window.
// Setup and checks stand outside the loop and are not timed.
void BM_ViewerMonthReport(benchmark::State& state) {
  Archive& archive = TheArchive();
  TR88V_DataModule module(archive.device, archive.module, archive.base, nullptr, 2);
  module.ShowDataArhive = 0;
  module.SerialDevice = 12345;
  module.ModuleType = 2;
  views::TFViewBaza window(views::kProfile1002);
  window.DataModule = &module;
  // Opened as on 15.04.13, the Hour tab has to cover the whole of March, or the 31-page check at
  // the end fails.
  window.FormShow({15, 4, 13, 0, 0, 0});
  TVqPrS& hour = window.ReportForm().Builder(views::rtHour);
  const std::string file = archive.File("viewer.pdf");
  ToPdf(hour, file);
  auto* button = window.findChild<QToolButton*>("SpeedButton2");
  for (auto _ : state) {
    button->click();
    hour.FromPage = 1;
    // Read after the click, because the click is what builds the pages.
    hour.ToPage = hour.PageCount();
    if (!hour.PrintPages()) state.SkipWithError("the report did not print");
  }
  hour.PreviewForm()->close();
  const std::vector<std::string> first = hour.PageTexts(1);
  // A text matches only as a whole. The two dates looked for are the first and last hour of day
  // one.
  auto has = [&](const char* text) { return std::find(first.begin(), first.end(), text) != first.end(); };
  if (!has("01.03.13 00:00:00") || !has("01.03.13 23:00:00") || !has("Summ all") || !has("36.0276"))
    state.SkipWithError("the first page does not hold the first day and its totals");
  if (hour.PageCount() != 31 || PdfPages(file) != 31) state.SkipWithError("the PDF does not hold 31 day pages");
}

void BM_LibraryMonthReport(benchmark::State& state) {
  Archive& archive = TheArchive();
  const std::string file = archive.File("library.pdf");
  for (auto _ : state) {
    // A new report each round, so its printer is set up each round too. The archive only lends its
    // folder: the rows are made here and no table is read.
    TVqPrS report;
    ToPdf(report, file);
    report.ApplyDesign({.OffsetLeft = 20, .OffsetTop = 5, .OffsetBottom = 5, .OffsetRight = 5,
                        .MaskWidths = {18, 12, 12, 18}});
    report.SetColCount(4);
    report.ColumnHead1() = {"Date", "TA", "UA", "Stop"};
    report.ColumnHead2() = {"Time", "'C", "m3", "time"};
    report.BeginDocument();
    // One page per day. The rows are added afresh for each page, so the detail range is 0 to 24
    // every time, the end being one past the last row.
    for (int day = 0; day < 31; ++day) {
      report.NewPage();
      report.ClearDetails(4);
      for (int h = 0; h < 24; ++h) {
        char date[32];
        std::snprintf(date, sizeof date, "%02d.03.13 %02d:00:00", day + 1, h);
        report.AddDetailRow({date, "20.00", "1.5000", "0:00:10"});
      }
      report.PageHeader1() = {"Middle hour value"};
      report.FirstDetail = 0;
      report.DetailEnd = 24;
      report.InitReport();
      report.DrawPage();
    }
    report.EndDocument();
    report.SetPageCount(31);
    report.FromPage = 1;
    report.ToPage = 31;
    if (!report.PrintPages()) state.SkipWithError("the report did not print");
  }
  if (PdfPages(file) != 31) state.SkipWithError("the PDF does not hold 31 pages");
}

// The fixed count adds "/iterations:5" to the reported names, which main looks up; change both
// together.
BENCHMARK(BM_LibraryMonthReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ViewerMonthReport)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when QApplication is made, so this comes first. Offscreen needs
  // no display; a value already set is kept.
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::printf("Measures: a month of hours (744 rows, 31 pages) of a 1002 module printed from the viewer's Hour\n"
              "tab to PDF (report built, previewed and printed; goal under 1 s), against the printing\n"
              "library printing the same rows handed to it directly.\n");
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* viewer = "BM_ViewerMonthReport/iterations:5";
  // The time is looked up only once the ratio is known to be above 0.
  if (const double ratio = reporter.Ratio(viewer, "BM_LibraryMonthReport/iterations:5"); ratio > 0) {
    const double seconds = reporter.seconds.at(viewer);
    std::printf("BM_ViewerMonthReport = %.3f s (goal < 1 s: %s); BM_ViewerMonthReport / BM_LibraryMonthReport = %.2f\n",
                seconds, seconds < 1 ? "met" : "MISSED", ratio);
  }
  return 0;
}
