// Every viewer's five reports laid out with the real font on an A4 page at 600 dpi: no column
// of the grid reaches past the printable width; a grid that fits the portrait page keeps it,
// a wider one is turned to landscape.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <algorithm>

#include "plugins/views/1001/Profile.h"
#include "plugins/views/1002/Profile.h"
#include "plugins/views/1004/Profile.h"
#include "plugins/views/1005/Profile.h"
#include "plugins/views/1006/Profile.h"
#include "plugins/views/1007/Profile.h"
#include "plugins/views/1008/Profile.h"
#include "plugins/views/1009/Profile.h"
#include "plugins/views/100A/Profile.h"
#include "plugins/views/100B/Profile.h"
#include "plugins/views/1401/Profile.h"
#include "plugins/views/1402/Profile.h"
#include "plugins/views/1404/Profile.h"
#include "plugins/views/1405/Profile.h"
#include "plugins/views/1406/Profile.h"
#include "plugins/views/1407/Profile.h"
#include "plugins/views/1408/Profile.h"
#include "plugins/views/1409/Profile.h"
#include "plugins/views/140A/Profile.h"
#include "plugins/views/140B/Profile.h"
#include "plugins/views/140C/Profile.h"
#include "plugins/views/1801/Profile.h"
#include "plugins/views/1802/Profile.h"
#include "plugins/views/1804/Profile.h"
#include "plugins/views/1805/Profile.h"
#include "plugins/views/1806/Profile.h"
#include "plugins/views/1807/Profile.h"
#include "plugins/views/1808/Profile.h"
#include "plugins/views/1809/Profile.h"
#include "plugins/views/180A/Profile.h"
#include "plugins/views/180B/Profile.h"
#include "plugins/views/180C/Profile.h"
#include "plugins/views/common/FPreView.h"

namespace viewtests {
namespace {

const views::TViewerProfile* const kProfiles[] = {
    &views::kProfile1001, &views::kProfile1002, &views::kProfile1004, &views::kProfile1005,
    &views::kProfile1006, &views::kProfile1007, &views::kProfile1008, &views::kProfile1009,
    &views::kProfile100A, &views::kProfile100B, &views::kProfile1401, &views::kProfile1402,
    &views::kProfile1404, &views::kProfile1405, &views::kProfile1406, &views::kProfile1407,
    &views::kProfile1408, &views::kProfile1409, &views::kProfile140A, &views::kProfile140B,
    &views::kProfile140C, &views::kProfile1801, &views::kProfile1802, &views::kProfile1804,
    &views::kProfile1805, &views::kProfile1806, &views::kProfile1807, &views::kProfile1808,
    &views::kProfile1809, &views::kProfile180A, &views::kProfile180B, &views::kProfile180C,
};

const char* const kReportNames[] = {"Current", "Hour", "Day", "Error", "Edit"};

// The right edge of the page's ruled grid: the rightmost point of every line recorded.
int32_t RightmostLine(const TVqPrS& report) {
  int32_t right = 0;
  for (const auto& object : report.PageObjects(1))
    if (object->TypeId() == 1) right = std::max(right, object->Left + std::max(0, object->Width));
  return right;
}

// One page of the report with every column its layout has (the widest it can print), one head
// row and one detail row, laid out after the page was fitted to the columns.
void LayOutWidest(TVqPrS& report) {
  QPrinter& printer = report.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const auto columns = static_cast<int32_t>(report.Maska.size());
  report.SetColCount(columns);
  report.FitPageToColumns();
  report.BeginDocument();
  report.NewPage();
  report.PageHeader1() = {"Head"};
  report.ColumnHead1().assign(static_cast<size_t>(columns), "H");
  report.ColumnHead2().assign(static_cast<size_t>(columns), "U");
  report.ClearDetails(columns);
  report.AddDetailRow(std::vector<std::string>(static_cast<size_t>(columns), "0"));
  report.FirstDetail = 0;
  report.DetailEnd = 1;
  ASSERT_TRUE(report.DrawPage()) << report.LastError();
  report.EndDocument();
}

TEST(ReportPageFit, NoColumnOfAnyViewersReportPassesThePrintableWidth) {
  std::vector<std::string> landscape;
  for (const views::TViewerProfile* profile : kProfiles) {
    views::TFPreView form(*profile);
    for (int32_t type = views::rtCurrent; type < views::kReportTypeCount; ++type) {
      const std::string name = std::string(profile->type) + " " + kReportNames[type];
      TVqPrS& report = form.Builder(type);
      ASSERT_NO_FATAL_FAILURE(LayOutWidest(report)) << name;
      ASSERT_GT(report.ColCount(), 0) << name;
      const int32_t printableRight = (report.OffsetLeft + report.PrintableWidth) * report.PixelsPerMMX;
      EXPECT_EQ(RightmostLine(report), report.GridRight()) << name;
      EXPECT_LE(report.GridRight(), printableRight) << name;
      if (report.PrinterOrientation() == QPageLayout::Landscape) {
        landscape.push_back(name);
        // Landscape only where the portrait page is too narrow.
        report.SetPrinterOrientation(QPageLayout::Portrait);
        report.InitReport();
        EXPECT_GT(report.GridRight(), (report.OffsetLeft + report.PrintableWidth) * report.PixelsPerMMX) << name;
      }
    }
  }
  // The wide Current reports of the three-channel meters are among the turned ones.
  for (const char* wide : {"100A Current", "140A Current", "1809 Current"})
    EXPECT_NE(std::find(landscape.begin(), landscape.end(), wide), landscape.end()) << wide;
  // Reports that fit stay portrait.
  for (const char* narrow : {"1001 Current", "1401 Hour", "1801 Edit", "1807 Error"})
    EXPECT_EQ(std::find(landscape.begin(), landscape.end(), narrow), landscape.end()) << narrow;
  std::string turned;
  for (const std::string& name : landscape) turned += name + "; ";
  RecordProperty("landscape", turned);
}

}  // namespace
}  // namespace viewtests
