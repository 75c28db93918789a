#pragma once
// The report side's part of a member profile and what a print button hands to it.
//
// TReportLayout is where a member's five report layouts go (heads, masks, margins, alignments,
// column maps, totals); it has no entries yet: the report form and its layouts are built on the
// printing library by the report side. TPrintRequest is what a print button gathers for the
// report form: the module, the report type (0 Current .. 4 Edit), the tab's grid, the window's
// date converter and, on the Hour and Day tabs, the start values of the counter columns.
//
// Pure data; window thread (the grid and the converter belong to the viewer window).

#include <cstdint>
#include <optional>
#include <vector>

class TR88V_DataModule;
class TStringGridModel;
class TDateTimeGk;

namespace views {

struct TReportLayout {};

struct TPrintRequest {
  TR88V_DataModule* DataModule = nullptr;
  int32_t ReportType = 0;
  const TStringGridModel* Grid = nullptr;
  const TDateTimeGk* DateTimeGk = nullptr;
  // Per grid column: the start value of a counter column (scaled as shown; stop columns in
  // seconds); empty for other columns and on the Current, Error and Edit tabs.
  std::vector<std::optional<double>> StartValues;
  bool Accumulative = false;
};

}  // namespace views
