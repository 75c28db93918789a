#pragma once
// TFPreView: the hidden report form of a view plug-in (objectName "FPreView" + the member's
// type). It owns five report builders, one per viewer tab (VqPrSCurrent, VqPrSHour, VqPrSDay,
// VqPrSError, VqPrSEdit), designed from the member's report layout, and turns the rows of one
// viewer grid into report pages:
// - pages: the Hour report one page per calendar day, the Day report one per calendar month,
//   the others one page; a row whose column-0 text is empty at the start of a page gives a
//   blank page, and a grid without rows one blank page. A page whose rows reach the bottom
//   margin continues on a new sheet with its heads repeated; its totals line comes once, after
//   its last row;
// - columns: each at least as wide as the widest text it prints (heads, cells of the printed
//   rows, every page's totals) in the report's font;
// - page: portrait, or landscape for a report whose columns are wider than the portrait page
//   (in a smaller grid font when they are wider than the landscape page too);
// - heads: header and footer lines, column heads and detail alignments from the layout;
// - totals: under each Hour and Day page of members whose layout totals columns.
// PrepareReport records every sheet into the chosen builder and opens that builder's preview,
// which pages, zooms, copies (Ctrl+C) and prints (system printer or PDF file). A report that
// fails (a cell that is not a number, a missing text) ends its document, opens no preview and
// says why in a box; the next print starts a new document. Nothing is thrown.
//
// Window thread only. The form is never shown. It keeps no pointer into a viewer beyond one
// PrepareReport: the caller sets the request, then calls PrepareReport.

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugins/views/common/ReportPages.h"
#include "printing/VqPrS.h"

namespace views {

class TFPreView : public QWidget {
 public:
  explicit TFPreView(const TViewerProfile& profile);
  ~TFPreView() override;
  TFPreView(const TFPreView&) = delete;
  TFPreView& operator=(const TFPreView&) = delete;

  // What a print button sets before PrepareReport.
  void SetRequest(const TPrintRequest& request);

  // Builds every page of the report and opens its preview; false (after the box) when the
  // report failed or there is nothing to print (no layout, module or grid).
  bool PrepareReport();

  // The builder of report type 0..4 (others: the Current builder).
  TVqPrS& Builder(int32_t reportType);
  TVqPrS* CurrentReport() const { return currentReport_; }

  // The page being built.
  int32_t NextRow = 1;
  int32_t PageRowCount = 0;
  int32_t PageFirstRow = 1;
  int32_t PageEndRow = 1;

 private:
  bool SpeedButton1Click();  // every page
  bool SpeedButton2Click();  // the page starting at NextRow
  void SetReportHeads();
  // The two head lines of the printed columns.
  void ColumnHeads(TStringList& names, TStringList& units) const;
  // Gives the builder every text each column prints, before the page is fitted to them.
  void FitColumnsToTexts();
  // Lays the copied rows of the page out on as many sheets as they need.
  bool DrawSheets(const std::vector<std::string>& summary);
  void Fail(const std::string& message);

  const TViewerProfile& profile_;
  std::array<std::unique_ptr<TVqPrS>, kReportTypeCount> builders_;
  TVqPrS* currentReport_ = nullptr;
  TPrintRequest request_;
  std::vector<TPrintedColumn> columns_;
  std::optional<TReportTotals> totals_;
  std::string error_;
};

}  // namespace views
