// Reports printed to PDF files through Qt's printer and read back with poppler's tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "printing/VqPrS.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::PdfPages;
using testsupport::PdfText;

void PrintToPdf(TVqPrintService& service, const std::string& file) {
  QPrinter& printer = service.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

// A report of `count` pages, each with the header "Sheet n".
void RecordSheets(TVqPrS& report, int count) {
  report.BeginDocument();
  for (int n = 1; n <= count; ++n) {
    report.NewPage();
    report.PageHeader1() = {"Sheet " + std::to_string(n)};
    report.InitReport();
    ASSERT_TRUE(report.DrawPage());
  }
  report.EndDocument();
  report.SetPageCount(count);
}

// Qt's own print dialog on the preview's file printer, answered by the operator's choice.
struct DialogCase {
  const char* name;
  int from, to;      // 0: leave the dialog's range as offered
  bool accept;
  std::vector<std::string> sheets;  // header of each printed page
};

class PrintDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(PrintDialog, PrintsTheChosenRange) {
#ifdef __SANITIZE_THREAD__
  // The dialog's file-name completer runs Qt's own file-information thread, which is not built
  // for the thread sanitizer and reports races inside Qt; the plain and address-sanitizer runs
  // cover this test.
  GTEST_SKIP() << "Qt's print dialog under the thread sanitizer";
#endif
  const DialogCase& c = GetParam();
  testsupport::TempDir dir;
  const std::string file = dir.File("dialog.pdf");
  TVqPrS report;
  PrintToPdf(report, file);
  RecordSheets(report, 5);
  int32_t setupChanges = 0;
  struct Counter {
    int32_t* count;
    void Changed(void*) { ++*count; }
  } counter{&setupChanges};
  report.OnPrinterSetupChange = TNotifyEvent::Of<&Counter::Changed>(&counter);
  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* range = dialog->findChild<QRadioButton*>("printRange");
    auto* from = dialog->findChild<QSpinBox*>("from");
    auto* to = dialog->findChild<QSpinBox*>("to");
    if (!range || !from || !to) return dialog->reject();
    EXPECT_EQ(from->maximum(), 5);
    if (c.from != 0) {
      range->setChecked(true);
      from->setValue(c.from);
      to->setValue(c.to);
    }
    driven = true;
    c.accept ? dialog->accept() : dialog->reject();
  });
  report.ExecutePrintDialog();
  ASSERT_TRUE(driven);
  EXPECT_EQ(setupChanges, c.accept ? 1 : 0);
  if (c.sheets.empty()) {
    EXPECT_EQ(testsupport::ReadFile(file), "");
    return;
  }
  ASSERT_EQ(PdfPages(file), static_cast<int>(c.sheets.size()));
  for (size_t page = 0; page < c.sheets.size(); ++page) {
    const std::string text = PdfText(file, static_cast<int>(page + 1));
    EXPECT_NE(text.find(c.sheets[page]), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PrintDialog,
    testing::Values(
        DialogCase{"TwoToThreeOfFive", 2, 3, true, {"Sheet 2", "Sheet 3"}},
        DialogCase{"AllPages", 0, 0, true, {"Sheet 1", "Sheet 2", "Sheet 3", "Sheet 4", "Sheet 5"}},
        DialogCase{"Cancelled", 2, 3, false, {}}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST(PrintPdf, PrintPagesKeepsTheRangeWithinTheReport) {
  testsupport::TempDir dir;
  struct Range {
    int32_t from, to;
    int pages;
  };
  for (const Range& range : {Range{2, 3, 2}, Range{0, 99, 5}, Range{5, 5, 1}, Range{4, 2, -1}}) {
    const std::string file = dir.File("range" + std::to_string(range.from) + "-" +
                                      std::to_string(range.to) + ".pdf");
    TVqPrS report;
    PrintToPdf(report, file);
    RecordSheets(report, 5);
    report.FromPage = range.from;
    report.ToPage = range.to;
    EXPECT_EQ(report.PrintPages(), range.pages > 0);
    EXPECT_EQ(PdfPages(file), range.pages) << range.from << ".." << range.to;
  }
}

TEST(PrintPdf, AnEmptyReportPrintsNothing) {
  testsupport::TempDir dir;
  const std::string file = dir.File("none.pdf");
  TVqPrS report;
  PrintToPdf(report, file);
  RecordSheets(report, 2);
  report.SetPageCount(0);
  EXPECT_FALSE(report.PrintPages());
  EXPECT_EQ(testsupport::ReadFile(file), "");
}

TEST(PrintPdf, AThreePageReportHasItsHeadsOnEveryPage) {
  testsupport::TempDir dir;
  const std::string file = dir.File("report.pdf");
  TVqPrS report;
  PrintToPdf(report, file);
  report.OffsetLeft = 20, report.OffsetTop = 5, report.OffsetBottom = 5, report.OffsetRight = 5;
  for (TBand band : {bandPageHeader1, bandPageHeader2}) report.SetFont(band, ReportFont());
  report.FontMaska = ReportFont();
  report.SetColCount(3);
  report.Maska = {std::string(18, '0'), std::string(12, '0'), std::string(18, '0')};
  report.ColumnHead1() = {"Дата", "UA", "Время"};
  report.ColumnHead2() = {"Время", "м3", "остановки"};
  report.SetAlign(bandColumnHead1, vqAlign_Center);
  report.SetAlign(bandColumnHead2, vqAlign_Center);
  report.PageHeader2() = {"R88 №12345 module 1 type 1"};
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 150; ++i)
    rows.push_back({"01.03.13 " + std::to_string(i % 24) + ":00:00", std::to_string(i) + ".500",
                    "0:00:0" + std::to_string(i % 10)});

  report.InitReport();
  report.BeginDocument();
  int32_t pages = 0;
  for (size_t first = 0; first < rows.size();) {
    report.NewPage();
    report.PageHeader1() = {"Middle hour value, sheet " + std::to_string(pages + 1)};
    report.ClearDetails(3);
    const size_t count = std::min(rows.size() - first, static_cast<size_t>(report.RowsPerPage()));
    for (size_t r = first; r < first + count; ++r) report.AddDetailRow(rows[r]);
    report.FirstDetail = 0;
    report.DetailEnd = static_cast<int32_t>(count);
    ASSERT_TRUE(report.DrawPage()) << report.LastError();
    first += count;
    ++pages;
  }
  report.EndDocument();
  report.SetPageCount(pages);
  ASSERT_EQ(pages, 3) << "rows per page " << report.RowsPerPage();

  report.FromPage = 1;
  report.ToPage = pages;
  ASSERT_TRUE(report.PrintPages());
  ASSERT_EQ(PdfPages(file), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string text = PdfText(file, page);
    EXPECT_NE(text.find("sheet " + std::to_string(page)), std::string::npos) << text;
    EXPECT_NE(text.find("Дата"), std::string::npos) << page;
    EXPECT_NE(text.find("остановки"), std::string::npos) << page;
    EXPECT_NE(text.find("R88 №12345 module 1 type 1"), std::string::npos) << page;
  }
  EXPECT_NE(PdfText(file, 1).find("0.500"), std::string::npos);
  EXPECT_NE(PdfText(file, 3).find("149.500"), std::string::npos);
}

}  // namespace
