/*
 * Turns the rows of one viewer grid into the pages of a report and opens the preview.
 * PrepareReport takes the stored request, picks the builder of that report type, collects the
 * printed columns and fits their widths, then has SpeedButton1Click record the document. That loop
 * opens a page and lets SpeedButton2Click copy one calendar page of rows, which DrawSheets spreads
 * over sheets. The steps share request_, columns_, totals_ and NextRow, so their order matters. A
 * failing step returns false with its reason in error_, or throws; PrepareReport turns both into
 * one message.
 */
#include "plugins/views/common/FPreView.h"

#include <algorithm>
#include <exception>

#include "app/register/DataModule.h"
#include "platform/MessageService.h"
#include "plugins/views/common/ViewerTexts.h"

namespace views {

namespace {

// Indexed by the clamped report type, so the entries must stay in the order of the rt constants.
constexpr const TLangRow* kTabTexts[] = {&texts::kTabCurrent, &texts::kTabHour, &texts::kTabDay,
                                         &texts::kTabError, &texts::kTabEdit};

TReportDesign DesignOf(const TReportLayout& layout, const TReportPage& page) {
  TReportDesign design;
  design.OffsetLeft = layout.offsetLeft;
  design.OffsetTop = layout.offsetTop;
  design.OffsetBottom = layout.offsetBottom;
  design.OffsetRight = layout.offsetRight;
  design.MaskWidths.assign(page.masks.begin(), page.masks.end());
  for (int32_t band = 0; band < kBandCount; ++band) {
    // Each band has one bit in both masks, and right wins when both are set. With righted 0b0010
    // and centred 0b0110, band 1 is right, band 2 is centred and the rest are left.
    design.Aligns[static_cast<size_t>(band)] = (page.righted & (1u << band))   ? vqAlign_Right
                                               : (page.centred & (1u << band)) ? vqAlign_Center
                                                                               : vqAlign_Left;
  }
  return design;
}

// Out-of-range types, such as -1 or kReportTypeCount itself, become rtCurrent, so the result can
// index builders_ and kTabTexts.
int32_t ClampType(int32_t reportType) {
  return reportType >= rtCurrent && reportType < kReportTypeCount ? reportType : rtCurrent;
}

}  // namespace

TFPreView::TFPreView(const TViewerProfile& profile) : QWidget(nullptr), profile_(profile) {
  setObjectName(QStringLiteral("FPreView") + QString::fromLatin1(profile.type));
  for (int32_t type = 0; type < kReportTypeCount; ++type) {
    builders_[static_cast<size_t>(type)] = std::make_unique<TVqPrS>();
    // Without a layout the builders exist but have no design; PrepareReport returns before it
    // would use one.
    if (profile.report)
      builders_[static_cast<size_t>(type)]->ApplyDesign(DesignOf(*profile.report, ReportPageOf(*profile.report, type)));
  }
}

TFPreView::~TFPreView() = default;

TVqPrS& TFPreView::Builder(int32_t reportType) { return *builders_[static_cast<size_t>(ClampType(reportType))]; }

void TFPreView::SetRequest(const TPrintRequest& request) { request_ = request; }

void TFPreView::Fail(const std::string& message) {
  platform::ShowMessage(message, std::string("GKVIEW") + profile_.type, platform::MsgButtons::OK,
                        platform::MsgIcon::Error);
}

bool TFPreView::PrepareReport() {
  // The request points into the viewer window: it is dropped when the report is done.
  struct TDropRequest {
    TPrintRequest& request;
    ~TDropRequest() { request = TPrintRequest{}; }
  } dropRequest{request_};
  // The guard above is already in place, so this early return clears the request too. Each
  // PrepareReport therefore needs its own SetRequest.
  if (!profile_.report || !request_.DataModule || !request_.Grid || !request_.DateTimeGk) return false;
  const int32_t type = ClampType(request_.ReportType);
  setWindowTitle(QString::fromStdString(LanguageText(*kTabTexts[type])));
  currentReport_ = &Builder(type);
  try {
    columns_ = PrintedColumns(profile_, type, *request_.DataModule);
    currentReport_->SetColCount(static_cast<int32_t>(columns_.size()));
    // Built anew for each report, so the carried values begin again from the request's start
    // values. The other report types reset it, or totals left from an earlier report would be
    // printed.
    if (type == rtHour || type == rtDay)
      totals_.emplace(columns_, request_.StartValues, request_.Accumulative, request_.DateTimeGk->GetShowSecond(),
                      request_.FilledCells);
    else
      totals_.reset();
    // The column widths must be known before the page is fitted to them, and both must be settled
    // before the first page is recorded.
    FitColumnsToTexts();
    currentReport_->FitPageToColumns();
    if (SpeedButton1Click()) return true;
  } catch (const std::exception& e) {
    error_ = e.what();
  } catch (...) {
    error_ = "Report failed";
  }
  // The failed report's document is ended, so the next print records a new one.
  if (currentReport_->DocumentOpen()) currentReport_->EndDocument();
  currentReport_->SetPageCount(currentReport_->RecordedPages());
  Fail(error_);
  return false;
}

// The body runs at least once, so a grid with no data rows still gets a page. A false return
// leaves the document open, and PrepareReport ends it.
bool TFPreView::SpeedButton1Click() {
  NextRow = 1;
  error_.clear();
  TVqPrS& report = *currentReport_;
  report.BeginDocument();
  do {
    report.NewPage();
    if (!SpeedButton2Click()) return false;
  } while (NextRow < request_.Grid->RowCount());
  report.EndDocument();
  report.SetPageCount(report.RecordedPages());
  report.ShowPreview();
  return true;
}

bool TFPreView::SpeedButton2Click() {
  const TStringGridModel& grid = *request_.Grid;
  TVqPrS& report = *currentReport_;
  if (NextRow >= grid.RowCount()) NextRow = 1;
  PageRowCount = 0;
  PageFirstRow = PageEndRow = NextRow;
  // Heads, totals and drawing are all skipped here. If row 5 starts a page and is blank, NextRow
  // becomes 6 and the page opened by the caller stays empty.
  if (grid.Cells(0, NextRow).empty()) {
    ++NextRow;  // a blank page, opened and counted
    return true;
  }
  const int32_t columnCount = static_cast<int32_t>(columns_.size());
  report.ClearDetails(columnCount);
  // The page is the half-open range from NextRow to end. With NextRow 1 and end 25 it holds rows 1
  // to 24, so PageRowCount is 24 and the next page starts at 25.
  const int end = CalendarPageEnd(grid, *request_.DateTimeGk, request_.ReportType, NextRow);
  for (int row = NextRow; row < end; ++row)
    for (int32_t c = 0; c < columnCount; ++c)
      report.GetDetailColumn(c).push_back(grid.Cells(columns_[static_cast<size_t>(c)].gridColumn, row));
  PageRowCount = end - NextRow;
  // Must follow the row count, which needs the old NextRow, and precede SetReportHeads and
  // PageLine, which read PageFirstRow and PageEndRow.
  PageEndRow = NextRow = end;
  SetReportHeads();
  std::vector<std::string> summary;
  if (totals_ && totals_->Any() && !totals_->PageLine(grid, PageFirstRow, PageEndRow, summary, error_))
    return false;
  return DrawSheets(summary);
}

// Each round sets up the sheet with the totals line present and asks how many rows fit. With 100
// rows and 40 to a sheet, the sheets take 40, 40 and 20.
bool TFPreView::DrawSheets(const std::vector<std::string>& summary) {
  TVqPrS& report = *currentReport_;
  int32_t start = 0;
  for (bool firstSheet = true;; firstSheet = false) {
    report.FirstDetail = start;
    report.Summary2() = summary;
    report.InitReport();
    const int32_t left = PageRowCount - start;
    int32_t take = left;
    bool lastSheet = left <= report.RowsPerPage();
    if (!lastSheet) {
      // Not the page's last sheet: no totals line, and at least one row left for the last.
      report.Summary2().clear();
      // If 40 rows are left and 39 fit with the totals but 40 without, this takes 39, so the
      // totals go on a last sheet with one row rather than on a sheet without rows.
      take = std::min(report.RowsPerPage(), left - 1);
    }
    report.DetailEnd = start + take;
    // The first sheet uses the page SpeedButton1Click has already opened; another NewPage here
    // would leave that one blank.
    if (!firstSheet) report.NewPage();
    if (!report.DrawPage()) {
      error_ = report.LastError();
      return false;
    }
    start += take;
    if (lastSheet) return true;
  }
}

// Runs for each page that has rows, because the header and footer lines may draw on the page's own
// row range.
void TFPreView::SetReportHeads() {
  TVqPrS& report = *currentReport_;
  const TReportPage& page = ReportPageOf(*profile_.report, ClampType(request_.ReportType));
  const THeadSource source{*request_.DataModule, *request_.Grid, PageFirstRow, PageEndRow};
  auto fill = [&](TStringList& list, std::span<const THeadLine> lines) {
    list.clear();
    for (const THeadLine& line : lines) list.push_back(HeadLineText(line, source));
  };
  fill(report.PageHeader1(), page.header1);
  fill(report.PageHeader2(), page.header2);
  fill(report.PageFooter1(), page.footer1);
  ColumnHeads(report.ColumnHead1(), report.ColumnHead2());
  for (const TDetailAlign& align : page.detailAligns) report.SetAlignDetailColumn(align.column, align.align);
}

void TFPreView::ColumnHeads(TStringList& names, TStringList& units) const {
  const uint8_t flags = ModuleFlags(*request_.DataModule);
  names.clear();
  units.clear();
  for (const TPrintedColumn& column : columns_) {
    const THead* head = ChooseHead(column.spec->heads, flags);
    // A column without a matching head still adds an empty text, which keeps both lists in step
    // with columns_.
    names.push_back(head ? LanguageText(head->name) : std::string());
    units.push_back(head ? LanguageText(head->unit) : std::string());
  }
}

// Walks the pages as SpeedButton1Click does, with a copy of the totals (they carry their start
// values from page to page); a page whose totals fail is left to fail when it is drawn.
void TFPreView::FitColumnsToTexts() {
  TVqPrS& report = *currentReport_;
  const TStringGridModel& grid = *request_.Grid;
  const auto fitLine = [&report](const TStringList& line) {
    for (size_t c = 0; c < line.size(); ++c) report.FitColumnToText(static_cast<int32_t>(c), line[c]);
  };
  // Builders are reused between prints, so texts from the previous report must not widen this one.
  report.ClearColumnTexts();
  TStringList names, units;
  ColumnHeads(names, units);
  fitLine(names);
  fitLine(units);
  std::optional<TReportTotals> totals = totals_;
  TStringList totalsLine;
  std::string error;
  for (int row = 1; row < grid.RowCount();) {
    if (grid.Cells(0, row).empty()) {
      ++row;  // a blank page
      continue;
    }
    const int first = row;
    // At least one row is taken, so the walk always moves on.
    const int end = std::max(first + 1, CalendarPageEnd(grid, *request_.DateTimeGk, request_.ReportType, first));
    for (size_t c = 0; c < columns_.size(); ++c)
      for (row = first; row < end; ++row)
        report.FitColumnToText(static_cast<int32_t>(c), grid.Cells(columns_[c].gridColumn, row));
    // With no printed columns the loops above never touch row, and this line alone moves the walk
    // to the next page.
    row = end;
    if (totals && totals->Any()) {
      // After a failure the copy is dropped and the remaining pages are fitted without totals. The
      // local error keeps error_ untouched.
      if (totals->PageLine(grid, first, end, totalsLine, error)) fitLine(totalsLine);
      else totals.reset();
    }
  }
}

}  // namespace views
