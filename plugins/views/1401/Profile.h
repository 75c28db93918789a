/*
 * Builds a compile-time profile in which one archive column table serves both the hour and the day
 * grid.
 */
#pragma once
// GKVIEW1401: volume counter, 14xx tables (cumulative readings shown as differences).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1401 {
using namespace columns;
// A stored 1234567 stands for 1.234567; being a running total, it yields an interval's amount only
// as a difference of readings.
inline constexpr TColumn kVolumeReading{texts::kHeadVolume, {"UA", 1, TRead::I64}, TShow::Number,
                                        0.000001, 6, TCounter::Reading};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    kVolumeReading,
    ArchiveStop(TRead::U32, TCounter::Reading),
};
}  // namespace m1401

// The open-end flags are joined per tab; Current is left out, so only the two archive tabs get
// them.
inline constexpr TViewerProfile kProfile1401{
    .type = "1401",
    .tablePrefix = "V2",
    .height = 538,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::TVolumeCurrent<0.000001, 6>::kColumns,
    .hour = m1401::kArchive,
    .day = m1401::kArchive,
    .events = columns::kMeterEvents,
    .report = &report::kVolumeCounterLayout,
};

}  // namespace views
