#pragma once
// The fills of the three value grids (Current, Hour, Day): the records of the tab's range, one
// row each, the columns as the profile says. A value row pairs with its date record by
// NumberRecord in the numbering run of the same count from the newest end (TPairedTable); a
// value that is missing (table absent or short) leaves its cell empty, or shows "0" in a column
// that asks for it (such a cell is listed as filled).
//
// Records stamped 0xFFFFFFFF (erased) are never shown and never a previous reading. Reading
// counters (TCounter::Reading) show the difference to the previous reading, that of the nearest
// earlier record with a real stamp, unless the module's Accumulative asks for the readings; a
// reading kept in 32 bits differs modulo 2^32 as a signed 32-bit number. The table's first real
// record, when its NumberRecord is above 1, has no predecessor and is written over by the next
// row (alone in its range it shows its time and no amounts). With Accumulative the fill keeps
// each counter column's start value for the reports: the reading of the previous record of the
// range's first record when it exists, else the column's first real reading in the range (a
// filled "0" is none). Every fill sets the start values anew.
//
// Window thread only: the tables must be open (TViewerTables) and the grid belongs to the window.

#include <optional>
#include <string>
#include <vector>

#include "components/DateTimeGk.h"
#include "components/StringGridModel.h"
#include "plugins/views/common/Ranges.h"
#include "plugins/views/common/ViewerProfile.h"
#include "plugins/views/common/ViewerTables.h"

class TR88V_DataModule;

namespace views {

// Per present column: the start value (numbers scaled as shown, stop times in seconds).
using TStartValues = std::vector<std::optional<double>>;

struct TFillContext {
  const TViewerProfile& profile;
  const TR88V_DataModule& module;
  TViewerTables& tables;
  const TDateTimeGk& dateTime;
};

// The grid's column count and head row for the module (the present columns).
void SetValueHeads(const TFillContext& context, TValueTab tab, TStringGridModel& grid);

// Rows 1.. of the grid; row 0 stays. `startValues` is cleared, then written only with
// Accumulative, for the columns that have a start in the range. `filledCells` becomes the list
// of the cells that show "0" only because their table holds no value.
void FillValueGrid(const TFillContext& context, TValueTab tab, const TabRange& range,
                   TStringGridModel& grid, TStartValues& startValues, TFilledCells& filledCells);

// Cell texts.
std::string DeviceTimeText(const TDateTimeGk& dateTime, uint32_t seconds);
std::string NumberText(double value, int decimals);

}  // namespace views
