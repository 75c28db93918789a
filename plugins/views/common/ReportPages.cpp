/*
 * Works out what a report page shows from a layout, a module's settings and the filled grid.
 * PrintedColumns reduces the layout to the columns this module prints, and its result sets up
 * TReportTotals, so totals and cells share one column order. CalendarPageEnd supplies the end of
 * the row range that PageLine then totals. Pages must be totalled in print order, once each,
 * because PageLine carries the last reading of one page into the next.
 */
#include "plugins/views/common/ReportPages.h"

#include <algorithm>

#include "app/register/DataModule.h"
#include "components/NumberFormat.h"
#include "components/WorkTime.h"
#include "platform/local/FormatSettings.h"
#include "plugins/views/common/Columns.h"
#include "plugins/views/common/ReportTexts.h"

namespace views {

namespace t = texts::report;

// Returns a reference into `layout`, which must outlive it. A type outside the enum gets the
// Current page, as rtCurrent itself does.
const TReportPage& ReportPageOf(const TReportLayout& layout, int32_t reportType) {
  switch (reportType) {
    case rtHour: return layout.hour;
    case rtDay: return layout.day;
    case rtError: return layout.error;
    case rtEdit: return layout.edit;
    default: return layout.current;
  }
}

uint8_t ModuleFlags(const TR88V_DataModule& module) {
  uint8_t flags = 0;
  if (module.VorM) flags |= mfVolume;
  if (module.SiorSGS) flags |= mfSI;
  if (module.ShowAsBack) flags |= mfBack;
  if (module.ShowEV2) flags |= mfShowEV2;
  // EV1_2 is held as text: "1" sets mfE1, while "0" or a text that does not read as an integer
  // leaves it clear.
  const std::optional<int32_t> ev = StrToInt(module.EV1_2);
  if (ev && *ev != 0) flags |= mfE1;
  return flags;
}

// Both masks must agree: every bit of `set` is on and no bit of `clear` is. With both masks zero
// the condition holds for any module, which is how a fallback entry is written.
bool Holds(TWhen when, uint8_t flags) {
  return (flags & when.set) == when.set && (flags & when.clear) == 0;
}

// Order decides when several heads hold, so a head with more conditions must stand before a more
// general one. The result points into the caller's array.
const THead* ChooseHead(std::span<const THead> heads, uint8_t flags) {
  for (const THead& head : heads)
    if (Holds(head.when, flags)) return &head;
  return nullptr;
}

// The result points into the profile's layout and columns, so the profile must outlive it. A
// profile without a report gives an empty list.
std::vector<TPrintedColumn> PrintedColumns(const TViewerProfile& profile, int32_t reportType,
                                           const TR88V_DataModule& module) {
  std::vector<TPrintedColumn> printed;
  if (!profile.report) return printed;
  const uint8_t flags = ModuleFlags(module);
  // Relies on Current, Hour and Day being the first three report types, and on TValueTab numbering
  // them alike for the cast below.
  const bool valueReport = reportType >= rtCurrent && reportType <= rtDay;
  std::span<const TColumn> gridColumns;
  std::vector<const TColumn*> present;
  if (valueReport) {
    gridColumns = TabColumns(profile, static_cast<TValueTab>(reportType));
    present = PresentColumns(gridColumns, module);
  }
  for (const TReportColumn& column : ReportPageOf(*profile.report, reportType).columns) {
    if (!Holds(column.when, flags)) continue;
    // Error and Edit reports have no value columns to look up, so the layout's number is the grid
    // column itself.
    if (!valueReport) {
      printed.push_back({&column, column.grid, nullptr});
      continue;
    }
    // A layout number beyond this profile's tab is dropped here, before it is used as an index.
    if (column.grid < 0 || column.grid >= static_cast<int>(gridColumns.size())) continue;
    // The grid holds the present columns packed: find this one's place.
    const TColumn& wanted = gridColumns[static_cast<size_t>(column.grid)];
    // The match is by address within `present`. If the column sought is number 5 in the profile
    // and one before it is absent for the module, it is printed from grid column 4.
    const TColumn* shown = ShownColumn(wanted, module);
    const auto at = std::find(present.begin(), present.end(), shown);
    if (at == present.end()) continue;
    printed.push_back({&column, static_cast<int>(at - present.begin()), shown});
  }
  return printed;
}

// The first row is taken without testing its own hour or day, so a page starting at midnight does
// not end at once and each call advances while rows remain. With hours 22, 23 and 0 in rows 1 to
// 3, an Hour page from row 1 ends at 3.
int CalendarPageEnd(const TStringGridModel& grid, const TDateTimeGk& dateTime, int32_t reportType, int first) {
  const int rows = grid.RowCount();
  if (reportType != rtHour && reportType != rtDay) return std::max(first, rows);
  int row = first;
  while (row < rows) {
    ++row;
    if (row >= rows) break;
    const std::string& next = grid.Cells(0, row);
    if (next.empty()) break;
    SDT sdt{2, 1, 0, 1, 0, 0};  // a text too short to read ends nothing
    dateTime.StrDTToDateTime(next, sdt);
    if (reportType == rtHour && sdt.hour == 0) break;
    if (reportType == rtDay && sdt.day == 1) break;
  }
  return row;
}

std::string DeviceLine(const TR88V_DataModule& module) {
  // Module numbers count from 0 and print from 1. Widening before the addition keeps the largest
  // 32-bit number from overflowing.
  return "R88 №" + std::to_string(module.SerialDevice) + LanguageText(t::kModuleWord) +
         std::to_string(int64_t{module.ModuleNumber} + 1) + LanguageText(t::kTypeWord) +
         std::to_string(module.ModuleType);
}

std::string HeadLineText(const THeadLine& line, const THeadSource& source) {
  const TR88V_DataModule& m = source.module;
  switch (line.kind) {
    case TLineKind::Text: return LanguageText(line.text);
    case TLineKind::Device: return DeviceLine(m);
    case TLineKind::Period:
      return LanguageText(line.text) + " " + source.grid.Cells(0, source.pageFirstRow) + " - " +
             source.grid.Cells(0, source.pageEndRow);
    case TLineKind::Address: return LanguageText(t::kAddress) + m.Address + LanguageText(t::kPeriodBlanks);
    // Takes its dates from row 1 and the grid's last row, so it spans the whole report, where
    // Period spans one page.
    case TLineKind::AddressRange:
      return LanguageText(t::kAddress) + m.Address + source.grid.Cells(0, 1) + " - " +
             source.grid.Cells(0, source.grid.RowCount() - 1);
    case TLineKind::Account: return LanguageText(t::kAccount) + m.Licevoy;
    case TLineKind::Check: return DeviceLine(m) + " " + LanguageText(t::kCheck) + m.DataGosPoverka;
  }
  return {};
}

std::string NotAFloatText(const std::string& text) { return "'" + text + "' is not a valid floating point value"; }
std::string NotAnIntegerText(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

// Splits at the first two separators and returns the first piece that fails to read. With ':' as
// separator, "12:ab:00" passes 12 and returns "ab". When a separator is missing, the piece tested
// is empty, not the remaining text.
std::string BadStopTimePart(const std::string& text) {
  const char separator = FormatSettings().TimeSeparator;
  std::string rest = text;
  for (int part = 0; part < 3; ++part) {
    std::string piece = rest;
    if (part < 2) {
      const size_t at = rest.find(separator);
      piece = at == std::string::npos ? std::string() : rest.substr(0, at);
      rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
    }
    // A leading minus belongs to the whole time, so it is not part of the piece tested or named.
    if (part == 0 && !piece.empty() && piece[0] == '-') piece.erase(0, 1);
    if (!StrToInt64(piece)) return piece;
  }
  return text;
}

TReportTotals::TReportTotals(const std::vector<TPrintedColumn>& columns,
                             const std::vector<std::optional<double>>& startValues, bool accumulative,
                             bool showSecond, TFilledCells filledCells)
    : filledCells_(std::move(filledCells)), showSecond_(showSecond) {
  for (const TPrintedColumn& column : columns) {
    TState state;
    state.total = column.spec->total;
    state.gridColumn = column.gridColumn;
    state.accumulative =
        accumulative && column.valueColumn && column.valueColumn->counter == TCounter::Reading;
    state.wraps32 = column.valueColumn && column.valueColumn->source.read != TRead::I64;
    const size_t g = static_cast<size_t>(column.gridColumn);
    // Start values are indexed by grid column, not by printed position. Without one the start
    // stays 0, and the first page totals its whole last reading.
    if (g < startValues.size() && startValues[g]) state.start = *startValues[g];
    any_ = any_ || state.total != TTotal::None;
    columns_.push_back(state);
  }
}

// Reads every cell before changing anything, so on failure `line` and the carried starts are as
// they were.
bool TReportTotals::PageLine(const TStringGridModel& grid, int first, int end, std::vector<std::string>& line,
                             std::string& error) {
  std::vector<double> sums(columns_.size(), 0);
  std::vector<int64_t> stops(columns_.size(), 0);
  std::vector<std::optional<double>> lastValue(columns_.size());
  for (int row = first; row < end; ++row) {
    for (size_t c = 0; c < columns_.size(); ++c) {
      const TState& state = columns_[c];
      if (state.total == TTotal::None) continue;
      const std::string& cell = grid.Cells(state.gridColumn, row);
      // Skipped cells do not become the last value either: a page ending in filled cells uses the
      // last real reading above them.
      if (cell.empty() || filledCells_.contains({state.gridColumn, row})) continue;
      if (state.total == TTotal::Sum) {
        const std::optional<double> value = StrToFloat(cell);
        if (!value) {
          error = NotAFloatText(cell);
          return false;
        }
        sums[c] += *value;
        lastValue[c] = *value;
      } else {
        const std::optional<int64_t> seconds = StopTimeToSeconds(cell);
        if (!seconds) {
          error = NotAnIntegerText(BadStopTimePart(cell));
          return false;
        }
        stops[c] += *seconds;
        lastValue[c] = static_cast<double>(*seconds);
      }
    }
  }
  line.assign(columns_.size(), std::string());
  // Set before the totals, so a total in the first column would replace the label.
  if (!line.empty()) line[0] = LanguageText(t::kSummAll);
  for (size_t c = 0; c < columns_.size(); ++c) {
    TState& state = columns_[c];
    if (state.total == TTotal::None) continue;
    if (state.accumulative && lastValue[c]) {
      // The growth of the reading since the last row of the previous page.
      const double last = *lastValue[c];
      // With a start of 100 and a last reading of 130 the total is 30, and 130 becomes the next
      // page's start.
      if (state.total == TTotal::Sum) sums[c] = last - state.start;
      else stops[c] = static_cast<int64_t>(last) - static_cast<int64_t>(state.start);
      // Handles a counter that passed 2^32: from 4294967290 to 4 the difference is -4294967286,
      // whose low 32 bits give 10.
      if (state.total == TTotal::Stop && state.wraps32)
        stops[c] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(stops[c])));
      state.start = last;
    } else if (state.accumulative) {
      // No reading on this page: the total is zero and the start stays, so the next page's growth
      // still counts from the last reading seen.
      sums[c] = 0;
      stops[c] = 0;
    }
    line[c] = state.total == TTotal::Sum ? FloatToStr(sums[c]) : SecToStrWork(stops[c], showSecond_);
  }
  return true;
}

}  // namespace views
