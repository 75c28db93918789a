#pragma once
// The report form's work that needs no builder: which grid column each report column prints,
// where a calendar page ends, the texts of the header lines and column heads, and the totals
// line of a page. Plain functions over the profile, the module and the grid.
//
// Window thread (the grid and the converter belong to the viewer window); no state of its own
// except TReportTotals' start values.

#include <optional>
#include <string>
#include <vector>

#include "components/DateTimeGk.h"
#include "components/StringGridModel.h"
#include "plugins/views/common/ReportLayout.h"
#include "plugins/views/common/ViewerProfile.h"

class TR88V_DataModule;

namespace views {

// Report types, in the order of the viewer's tabs.
enum TReportType : int32_t { rtCurrent, rtHour, rtDay, rtError, rtEdit, kReportTypeCount };

const TReportPage& ReportPageOf(const TReportLayout& layout, int32_t reportType);

// The module settings of TModuleFlag that hold for `module`.
uint8_t ModuleFlags(const TR88V_DataModule& module);
bool Holds(TWhen when, uint8_t flags);
// The first head whose condition holds; nullptr when none does.
const THead* ChooseHead(std::span<const THead> heads, uint8_t flags);

// A report column as printed for one module.
struct TPrintedColumn {
  const TReportColumn* spec = nullptr;
  int gridColumn = 0;                  // column of the filled grid
  const TColumn* valueColumn = nullptr;  // the profile's grid column (value reports)
};
// The printed columns of report `reportType`: those whose condition holds and whose grid
// column is present for the module, in the layout's order.
std::vector<TPrintedColumn> PrintedColumns(const TViewerProfile& profile, int32_t reportType,
                                           const TR88V_DataModule& module);

// The row after the last row of the calendar page that starts at row `first`: an Hour page
// ends before a row whose hour is 0, a Day page before a row dated the 1st, and either before
// a row whose column-0 text is empty; other reports end with the grid.
int CalendarPageEnd(const TStringGridModel& grid, const TDateTimeGk& dateTime, int32_t reportType, int first);

// Where a header line takes its texts from.
struct THeadSource {
  const TR88V_DataModule& module;
  const TStringGridModel& grid;
  int pageFirstRow = 1;
  int pageEndRow = 1;
};
std::string DeviceLine(const TR88V_DataModule& module);
std::string HeadLineText(const THeadLine& line, const THeadSource& source);

// The totals line of each page of one report. Reading columns with Accumulative total the
// growth of the reading since the previous page's last row (on the first page since the start
// value the viewer kept) and carry the start on; the growth of a stop reading kept in 32 bits is
// taken modulo 2^32 as a signed 32-bit number. The others sum the page's cells. Empty cells and
// filled cells are skipped. Stop totals are 64-bit seconds.
class TReportTotals {
 public:
  TReportTotals(const std::vector<TPrintedColumn>& columns, const std::vector<std::optional<double>>& startValues,
                bool accumulative, bool showSecond, TFilledCells filledCells = {});
  // True when some column has a total (the page then gets a totals line).
  bool Any() const { return any_; }
  // The line of rows first..end-1: "Summ all", then per column its total or "". False, with
  // the conversion error's text, when a cell to total is not a number or not a stop time.
  bool PageLine(const TStringGridModel& grid, int first, int end, std::vector<std::string>& line,
                std::string& error);

 private:
  struct TState {
    TTotal total = TTotal::None;
    int gridColumn = 0;
    bool accumulative = false;
    bool wraps32 = false;  // a reading kept in 32 bits
    double start = 0;
  };
  std::vector<TState> columns_;
  TFilledCells filledCells_;
  bool any_ = false;
  bool showSecond_ = true;
};

// The conversion errors' texts.
std::string NotAFloatText(const std::string& text);
std::string NotAnIntegerText(const std::string& text);
// The part of a stop-time text that does not read as an integer (as the conversion names it).
std::string BadStopTimePart(const std::string& text);

}  // namespace views
