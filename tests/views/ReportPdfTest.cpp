// A month of hours of a 1401 module printed from the viewer's Hour tab to a PDF file with the
// real font, read back with poppler's tools.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>

#include "plugins/views/1401/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

constexpr int kHours = 31 * 24;

std::string Poppler(const char* tool, const QStringList& args) {
  QProcess process;
  process.start(QString::fromLatin1(tool), args);
  return process.waitForFinished(30000) ? process.readAllStandardOutput().toStdString() : std::string();
}

class ReportPdf : public ViewerFixture, public testing::Test {
 protected:
  void WriteMarch() {
    std::vector<fixtures::TDateRecord> dates;
    std::vector<fixtures::TFieldValue> volumes, stops;
    for (int i = 0; i < kHours; ++i) {
      dates.push_back({i + 1, fixtures::DeviceSeconds(1, 3, 13) + 3600u * static_cast<uint32_t>(i + 1)});
      volumes.push_back(int64_t{1500000} * (i + 1));  // 1.5 m3 an hour
      stops.push_back(uint32_t(60) * static_cast<uint32_t>(i + 1));  // a minute an hour
    }
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", dates));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8, fixtures::Numbered(1, volumes)));
    ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2StopHour", "Stop", 4, fixtures::Numbered(1, stops)));
  }
  std::string PageText(int page) {
    return Poppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout",
                                 QString::fromStdString(file_), "-"});
  }
  testsupport::TempDir dir_;
  std::string file_ = dir_.File("march.pdf");
};

TEST_F(ReportPdf, AMonthOfHoursPrintsOneDayAPageWithItsHeadsAndTotals) {
  WriteMarch();
  TFViewBaza& window = Show(views::kProfile1401);
  ASSERT_EQ(window.Grid(TFViewBaza::tabHour).RowCount(), kHours + 1);
  TVqPrS& hour = window.ReportForm().Builder(views::rtHour);
  QPrinter& printer = hour.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file_));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));

  window.findChild<QToolButton*>("SpeedButton2")->click();
  ASSERT_EQ(hour.PageCount(), 31);
  hour.FromPage = 1;
  hour.ToPage = hour.PageCount();
  ASSERT_TRUE(hour.PrintPages());
  hour.PreviewForm()->close();

  const std::string info = Poppler("pdfinfo", {QString::fromStdString(file_)});
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 31);
  const std::string first = PageText(1);
  for (const char* text : {"Middle hour value 01.03.13 00:00:00 - 02.03.13 00:00:00", "R88 №1234 module 1 type 1",
                           "Date", "UA", "Stop", "Time", "m3", "time", "01.03.13 00:00:00", "1.500000", "0:01:00",
                           "01.03.13 23:00:00", "Summ all", "36", "0:24:00"})
    EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
  EXPECT_EQ(first.find("02.03.13 01:00:00"), std::string::npos);
  const std::string last = PageText(31);
  for (const char* text : {"Middle hour value 31.03.13 00:00:00 -", "31.03.13 00:00:00", "31.03.13 23:00:00",
                           "Summ all", "36", "0:24:00"})
    EXPECT_NE(last.find(text), std::string::npos) << text << "\n" << last;
  EXPECT_EQ(last.find("31.03.13 00:00:00 - 0"), std::string::npos);
}

}  // namespace
}  // namespace viewtests
