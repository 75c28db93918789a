// Every viewer's five reports laid out with the real font on an A4 page at 300, 600 and 1200 dpi:
// no column of the grid reaches past the printable width; a grid whose columns, in millimetres,
// fit the portrait page's printable width keeps it, a wider one is turned to landscape, and the
// choice is the same at every resolution: on the PDF printer's own page (10-point margins) and
// on a page printed to its edges.
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <map>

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
// row and one detail row, laid out at `dpi` on an A4 page with the printer's `margins` after the
// page was fitted to the columns.
void LayOutWidest(TVqPrS& report, int dpi, const QMarginsF& margins) {
  QPrinter& printer = report.Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(dpi);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(margins, QPageLayout::Point);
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

// The width between the margins of the report's page turned to `orientation`, in millimetres.
double PrintableMillimetres(TVqPrS& report, QPageLayout::Orientation orientation) {
  report.SetPrinterOrientation(orientation);
  const QRectF paint = report.Printer().pageLayout().paintRect(QPageLayout::Millimeter);
  return paint.width() - report.OffsetLeft - report.OffsetRight;
}

// Report name -> landscape, for every viewer's five reports at `dpi`.
std::map<std::string, bool> FitEveryReport(int dpi, const QMarginsF& margins) {
  std::map<std::string, bool> landscape;
  for (const views::TViewerProfile* profile : kProfiles) {
    views::TFPreView form(*profile);
    for (int32_t type = views::rtCurrent; type < views::kReportTypeCount; ++type) {
      const std::string name = std::string(profile->type) + " " + kReportNames[type];
      SCOPED_TRACE(name + " at " + std::to_string(dpi) + " dpi");
      TVqPrS& report = form.Builder(type);
      LayOutWidest(report, dpi, margins);
      if (testing::Test::HasFatalFailure()) return {};
      EXPECT_GT(report.ColCount(), 0);
      const double pixelsPerMM = dpi / 25.4;
      // The columns in millimetres at the font's size in points (the printer's font is a whole
      // number of pixels high).
      const int32_t points = report.FontMaska.Size;
      const double columnsMM = report.GridWidth() / pixelsPerMM * (points * dpi / 72.0) / FontPixelHeight(points, dpi);
      const double pageMM = report.LayoutMetrics().WidthPx / pixelsPerMM;
      EXPECT_EQ(RightmostLine(report), report.GridRight());
      // No column is cut: the grid fits between the margins, passing the right one at most by
      // the font's rounding.
      EXPECT_LE(columnsMM, pageMM - report.OffsetLeft - report.OffsetRight);
      EXPECT_LE(report.GridRight(), report.LayoutMetrics().WidthPx);
      const bool turned = report.PrinterOrientation() == QPageLayout::Landscape;
      landscape[name] = turned;
      // Landscape exactly where the columns are wider than the portrait page's printable width.
      EXPECT_EQ(turned, columnsMM > PrintableMillimetres(report, QPageLayout::Portrait))
          << columnsMM << " mm of columns";
    }
  }
  return landscape;
}

std::string Names(const std::map<std::string, bool>& landscape) {
  std::string names;
  for (const auto& [name, turned] : landscape)
    if (turned) names += name + "; ";
  return names;
}

TEST(ReportPageFit, OrientationFollowsTheColumnsInMillimetresAtEveryResolution) {
  struct Page {
    const char* name;
    QMarginsF margins;  // points
    std::vector<const char*> narrow, wide;
  };
  // Reports that once turned at 600 dpi though their columns fit the portrait page.
  const std::vector<const char*> narrow = {"1001 Error", "1401 Error", "1804 Error", "1005 Current", "1405 Current",
                                           "1001 Current", "1401 Hour", "1801 Edit", "1807 Error"};
  std::vector<const char*> narrowToTheEdges = narrow;
  narrowToTheEdges.push_back("1809 Hour");
  const Page pages[] = {
      // The 1809 Hour report's 179.3 mm of columns are wider than 202.8 - 25 mm.
      {"pdf", QMarginsF(10, 10, 10, 10), narrow, {"100A Current", "140A Current", "1809 Current", "1809 Hour"}},
      {"edges", QMarginsF(0, 0, 0, 0), narrowToTheEdges, {"100A Current", "140A Current", "1809 Current"}},
  };
  for (const Page& page : pages) {
    std::map<int, std::map<std::string, bool>> byDpi;
    for (int dpi : {300, 600, 1200}) {
      byDpi[dpi] = FitEveryReport(dpi, page.margins);
      ASSERT_EQ(byDpi[dpi].size(), 160u) << page.name << " " << dpi;
      RecordProperty(std::string("landscape_") + page.name + "_" + std::to_string(dpi), Names(byDpi[dpi]));
    }
    EXPECT_EQ(Names(byDpi[300]), Names(byDpi[600])) << page.name;
    EXPECT_EQ(Names(byDpi[1200]), Names(byDpi[600])) << page.name;
    for (const auto& [dpi, landscape] : byDpi) {
      const std::string where = " at " + std::to_string(dpi) + " " + page.name;
      for (const char* name : page.wide) EXPECT_TRUE(landscape.at(name)) << name << where;
      for (const char* name : page.narrow) EXPECT_FALSE(landscape.at(name)) << name << where;
    }
  }
}

}  // namespace
}  // namespace viewtests
