// Reports printed to PDF files through Qt's printer and read back with poppler's tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "printing/PrintTarget.h"
#include "printing/VqPrS.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::PdfPages;
using testsupport::PdfText;

// Points the service's own printer at a file, with a fixed resolution and paper size so that the
// output does not depend on the machine's default printer. Each caller does this before it records
// pages.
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
    // The header has to be in place before DrawPage, which puts it on the current page. The tests
    // later look for this text to tell which sheets were printed.
    report.PageHeader1() = {"Sheet " + std::to_string(n)};
    report.InitReport();
    // ASSERT_TRUE returns from the function on failure, so this helper has to return void.
    ASSERT_TRUE(report.DrawPage());
  }
  report.EndDocument();
  // The page count is set apart from the recording, and printing goes by it;
  // AnEmptyReportPrintsNothing sets it to 0 after recording two sheets.
  report.SetPageCount(count);
}

// Qt's own print dialog on the preview's file printer, answered by the operator's choice.
struct DialogCase {
  // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  int from, to;      // 0: leave the dialog's range as offered
  bool accept;
  // An empty list means that nothing may be printed. Otherwise its length is the expected number
  // of PDF pages, in order.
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
  // Binds the event to the local counter, which adds to setupChanges through its pointer.
  report.OnPrinterSetupChange = TNotifyEvent::Of<&Counter::Changed>(&counter);
  bool driven = false;
  // ExecutePrintDialog does not return while the modal dialog is open, so the answer is queued
  // beforehand and runs inside the dialog's own event loop. Queued after the call, it would come
  // too late.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Leaves `driven` false, so the assertion after the dialog fails instead of letting a test
    // pass that never saw one.
    if (!dialog) return;
    auto* range = dialog->findChild<QRadioButton*>("printRange");
    auto* from = dialog->findChild<QSpinBox*>("from");
    auto* to = dialog->findChild<QSpinBox*>("to");
    // A dialog without the expected widgets is still closed, or ExecutePrintDialog would go on
    // waiting for an answer.
    if (!range || !from || !to) return dialog->reject();
    // The dialog must not offer pages beyond the five of the report.
    EXPECT_EQ(from->maximum(), 5);
    if (c.from != 0) {
      // The radio button makes the dialog use the two page numbers; otherwise it keeps to the
      // range offered.
      range->setChecked(true);
      from->setValue(c.from);
      to->setValue(c.to);
    }
    driven = true;
    c.accept ? dialog->accept() : dialog->reject();
  });
  report.ExecutePrintDialog();
  ASSERT_TRUE(driven);
  // Accepting the dialog reports one change of printer setup; cancelling reports none.
  EXPECT_EQ(setupChanges, c.accept ? 1 : 0);
  if (c.sheets.empty()) {
    EXPECT_EQ(testsupport::ReadFile(file), "");
    return;
  }
  ASSERT_EQ(PdfPages(file), static_cast<int>(c.sheets.size()));
  for (size_t page = 0; page < c.sheets.size(); ++page) {
    // The list counts from 0 and PDF pages from 1. For the range 2 to 3, "Sheet 2" is therefore
    // looked for on page 1 of the file.
    const std::string text = PdfText(file, static_cast<int>(page + 1));
    EXPECT_NE(text.find(c.sheets[page]), std::string::npos) << text;
  }
}

// The cancelled case also fills in a range, which shows that a range typed before cancelling
// prints nothing.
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
  // 2..3 prints two pages and 5..5 one. 0..99 is cut to the report's 1..5 and prints five. 4..2 is
  // empty: PrintPages returns false, and the -1 is what PdfPages gives when nothing was printed.
  for (const Range& range : {Range{2, 3, 2}, Range{0, 99, 5}, Range{5, 5, 1}, Range{4, 2, -1}}) {
    // A file of its own for each range, so the pages counted cannot come from an earlier pass.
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
  // Two pages are recorded, but with the count at 0 there is nothing to print. PrintPages returns
  // false and leaves no content in the file.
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
  // The masks, both heading rows and each detail row below have three entries to match this column
  // count.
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
  // Each pass fills one page with as many rows as still fit. `first` moves on by `count` alone, so
  // RowsPerPage has to be above zero for the loop to end.
  for (size_t first = 0; first < rows.size();) {
    report.NewPage();
    report.PageHeader1() = {"Middle hour value, sheet " + std::to_string(pages + 1)};
    // Drops the rows of the page before, so that the ones added next start again at index 0.
    report.ClearDetails(3);
    const size_t count = std::min(rows.size() - first, static_cast<size_t>(report.RowsPerPage()));
    for (size_t r = first; r < first + count; ++r) report.AddDetailRow(rows[r]);
    // The rows drawn run from FirstDetail up to, but not including, DetailEnd: 0 and `count` take
    // in all the rows just added.
    report.FirstDetail = 0;
    report.DetailEnd = static_cast<int32_t>(count);
    ASSERT_TRUE(report.DrawPage()) << report.LastError();
    first += count;
    ++pages;
  }
  report.EndDocument();
  report.SetPageCount(pages);
  // 150 rows make three pages as long as 50 to 74 rows fit on one, so a change to fonts or offsets
  // that leaves this range fails here.
  ASSERT_EQ(pages, 3) << "rows per page " << report.RowsPerPage();

  report.FromPage = 1;
  report.ToPage = pages;
  ASSERT_TRUE(report.PrintPages());
  ASSERT_EQ(PdfPages(file), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string text = PdfText(file, page);
    // The sheet number differs from page to page, so it also proves the order of the pages; the
    // column heads and the second header repeat unchanged.
    EXPECT_NE(text.find("sheet " + std::to_string(page)), std::string::npos) << text;
    EXPECT_NE(text.find("Дата"), std::string::npos) << page;
    EXPECT_NE(text.find("остановки"), std::string::npos) << page;
    EXPECT_NE(text.find("R88 №12345 module 1 type 1"), std::string::npos) << page;
  }
  EXPECT_NE(PdfText(file, 1).find("0.500"), std::string::npos);
  // Row 149 is the last one recorded and must turn up on the last page.
  EXPECT_NE(PdfText(file, 3).find("149.500"), std::string::npos);
}

// The person's home folder moved to `home` for the test (no XDG configuration of its own).
class HomeFolder {
 public:
  // The old values are read in the initialisers, before the body changes the environment.
  // XDG_CONFIG_HOME is removed because Qt would otherwise look up the user's folders in that
  // configuration and not below `home`.
  explicit HomeFolder(const std::string& home)
      : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")), hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("HOME", QByteArray::fromStdString(home));
    qunsetenv("XDG_CONFIG_HOME");
  }
  ~HomeFolder() {
    qputenv("HOME", home_);
    // qgetenv returns an empty array both for an unset variable and for an empty one, so the flag
    // decides whether the variable is put back at all.
    if (hadConfig_) qputenv("XDG_CONFIG_HOME", config_);
  }
  // A copy would restore the environment a second time, possibly while another test folder is in
  // use.
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

 private:
  QByteArray home_, config_;
  bool hadConfig_;
};

TEST(PrintPdf, TheDefaultFileIsTheTitleInTheDocumentsOrHomeFolder) {
  testsupport::TempDir home;
  // Declared after `home`, so it is destroyed first and the old environment is back before the
  // folder object goes.
  HomeFolder moved(home.path());
  // There is no Documents folder yet, so the file falls to the home folder itself.
  EXPECT_EQ(DefaultPdfFileName("Hour report").toStdString(), home.File("Hour report.pdf"));
  // Blanks at the ends are cut and slashes become underscores, since a slash would be taken for a
  // folder. An empty title gives "print".
  EXPECT_EQ(DefaultPdfFileName("  Day 01/03/13 ").toStdString(), home.File("Day 01_03_13.pdf"));
  EXPECT_EQ(DefaultPdfFileName("").toStdString(), home.File("print.pdf"));
  // From here on the same call chooses Documents, so the folder is looked for at each call and not
  // remembered.
  ASSERT_TRUE(QDir(QString::fromStdString(home.path())).mkdir("Documents"));
  EXPECT_EQ(DefaultPdfFileName("Предварительный просмотр").toStdString(),
            home.File("Documents/Предварительный просмотр.pdf"));

  // Only a print to a PDF file that has no name yet gets it.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // An empty output name is the state in which OfferDefaultFileName may fill one in; the name set
  // further down has to survive the same call.
  printer.setOutputFileName(QString());
  OfferDefaultFileName(printer, "Current");
  EXPECT_EQ(printer.outputFileName().toStdString(), home.File("Documents/Current.pdf"));
  printer.setOutputFileName("/chosen/by/the/person.pdf");
  OfferDefaultFileName(printer, "Current");
  EXPECT_EQ(printer.outputFileName(), "/chosen/by/the/person.pdf");
}

// With no printer the print dialog prints to a PDF file: it offers the report's file and OK
// writes it.
struct DefaultFileCase {
  // One combination of job title and preview caption, with the file name the dialog should offer
  // for it.
  const char* name;
  const char* title;    // the job's title
  const char* caption;  // the preview's caption
  const char* file;     // offered in the home folder
};

class PrintDialogWithoutPrinter : public testing::TestWithParam<DefaultFileCase> {};

TEST_P(PrintDialogWithoutPrinter, OffersTheReportsFileAndWritesIt) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "Qt's print dialog under the thread sanitizer";
#endif
  const DefaultFileCase& c = GetParam();
  testsupport::TempDir home;
  HomeFolder moved(home.path());
  TVqPrS report;
  QPrinter& printer = report.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The printer is set up by hand here and not by PrintToPdf, because the file name has to stay
  // empty for the default to be offered.
  printer.setOutputFileName(QString());
  printer.setResolution(600);
  report.PrintersTitle = c.title;
  report.SetPreviewerCaption(c.caption);
  RecordSheets(report, 2);
  QString offered;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Reads the name before accepting, so the test compares what the person would have seen and
    // not just what was written.
    if (auto* file = dialog->findChild<QLineEdit*>("filename")) offered = file->text();
    dialog->accept();
  });
  report.ExecutePrintDialog();
  const std::string expected = home.File(c.file);
  EXPECT_EQ(offered.toStdString(), expected);
  // After OK the printer itself holds the offered name, and the pages are in that file.
  EXPECT_EQ(printer.outputFileName().toStdString(), expected);
  ASSERT_EQ(PdfPages(expected), 2);
  EXPECT_NE(PdfText(expected, 2).find("Sheet 2"), std::string::npos);
}

// With both texts given the job's title wins over the caption; with an empty title the caption
// names the file.
INSTANTIATE_TEST_SUITE_P(
    Titles, PrintDialogWithoutPrinter,
    testing::Values(DefaultFileCase{"TheJobsTitle", "Hour report", "Hour", "Hour report.pdf"},
                    DefaultFileCase{"ThePreviewCaption", "", "Предварительный просмотр",
                                    "Предварительный просмотр.pdf"}),
    [](const testing::TestParamInfo<DefaultFileCase>& info) { return std::string(info.param.name); });

// A job that cannot start says why in a box and writes nothing.
struct StartFailureCase {
  const char* name;
  const char* file;  // under the temporary folder
  // Words that must appear in the box besides the file's path, so the person learns the cause as
  // well as the place.
  const char* reason;
};

class PrintStartFailure : public testing::TestWithParam<StartFailureCase> {};

TEST_P(PrintStartFailure, SaysWhyInABox) {
  const StartFailureCase& c = GetParam();
  testsupport::TempDir dir;
  // The AFolder case prints to this folder's own path. The other case names a folder that is never
  // made.
  ASSERT_TRUE(QDir(QString::fromStdString(dir.path())).mkdir("folder"));
  const std::string file = dir.File(c.file);
  TVqPrS report;
  PrintToPdf(report, file);
  report.SetPreviewerCaption("Hour");
  RecordSheets(report, 2);
  report.FromPage = 1;
  report.ToPage = 2;
  // Expect comes before the print and Shown after it, so that the error box is collected for the
  // checks below.
  testsupport::Messages::Expect();
  EXPECT_FALSE(report.PrintPages());
  const auto boxes = testsupport::Messages::Shown();
  ASSERT_EQ(boxes.size(), 1u);
  const platform::MessageRequest& box = boxes[0].request;
  // The box carries the preview's caption, as set above.
  EXPECT_EQ(box.caption, "Hour");
  EXPECT_EQ(box.icon, platform::MsgIcon::Error);
  EXPECT_NE(box.text.find("The print job could not start"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find(file), std::string::npos) << box.text;
  EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
  // Holds for both cases: a missing path is not created, and the existing folder is neither
  // replaced nor removed.
  EXPECT_FALSE(QFileInfo(QString::fromStdString(file)).isFile());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(dir.File("folder"))).isDir());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrintStartFailure,
    testing::Values(StartFailureCase{"NoSuchFolder", "missing/report.pdf", "No such file or directory"},
                    StartFailureCase{"AFolder", "folder", "directory"}),
    [](const testing::TestParamInfo<StartFailureCase>& info) { return std::string(info.param.name); });

TEST(PrintPdf, TheFailureBoxFollowsThePreviewLanguage) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName("/nonexistent-folder/x.pdf");
  // rfind with position 0 can match at the very start only, so a result of 0 means that the text
  // begins with these words. Language 1 gives Russian and 0 English.
  EXPECT_EQ(PrintStartFailureText(printer, 1).rfind("Печать не началась", 0), 0u);
  EXPECT_EQ(PrintStartFailureText(printer, 0).rfind("The print job could not start", 0), 0u);
}

}  // namespace
