#pragma once
// The fills of the three value grids (Current, Hour, Day): the records of the tab's range, one
// row each, the columns as the profile says. A value row pairs with its date record by
// NumberRecord; a value that is missing (table absent or short) leaves its cell empty.
//
// Reading counters (TCounter::Reading) show the difference to the previous record's reading
// unless the module's Accumulative asks for the readings; a record 0 whose NumberRecord is above
// 1 has no predecessor and is written over by the next row (alone in its range it shows its time
// and no amounts). With Accumulative the fill keeps each counter column's start value for the
// reports: the reading of the record before the range's first record when it exists, else the
// first record's reading.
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

// Rows 1.. of the grid; row 0 stays. Start values are written only with Accumulative and only
// when the range's first record is shown.
void FillValueGrid(const TFillContext& context, TValueTab tab, const TabRange& range,
                   TStringGridModel& grid, TStartValues& startValues);

// Cell texts.
std::string DeviceTimeText(const TDateTimeGk& dateTime, uint32_t seconds);
std::string NumberText(double value, int decimals);

}  // namespace views
