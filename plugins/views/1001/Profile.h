/*
 * Ties the current, hour and day columns and a report layout into one compile-time profile, which
 * Export.cpp passes to the export macro.
 */
#pragma once
// GKVIEW1001: volume counter, 10xx tables (interval amounts as stored).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1001 {
using namespace columns;
// A stored volume of 12345 shows as 1.2345: the factor 0.0001 goes with the 4 decimals.
inline constexpr TColumn kHour[] = {
    kIntervalStart,
    {texts::kHeadVolume, {"UA", 1, TRead::I32Single}, TShow::Number, 0.0001, 4},
    ArchiveStop(TRead::U16, TCounter::AsStored),
};
// Differs from kHour only in the stop, read at 32 bits instead of 16.
inline constexpr TColumn kDay[] = {
    kIntervalStart,
    {texts::kHeadVolume, {"UA", 1, TRead::I32Single}, TShow::Number, 0.0001, 4},
    ArchiveStop(TRead::U32, TCounter::AsStored),
};
}  // namespace m1001

inline constexpr TViewerProfile kProfile1001{
    .type = "1001",
    .tablePrefix = "",
    .current = columns::TVolumeCurrent<0.0001, 4>::kColumns,
    .hour = m1001::kHour,
    .day = m1001::kDay,
    .events = columns::kMeterEvents,
    .report = &report::kVolumeCounterLayout,
};

}  // namespace views
