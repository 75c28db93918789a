#pragma once
// GKVIEW1801: volume counter, 18xx tables (cumulative readings shown as differences; stop read
// signed).

#include "plugins/views/common/CommonReport.h"
#include "plugins/views/common/MeterColumns.h"

namespace views {

namespace m1801 {
using namespace columns;
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Counter(texts::kHeadVolume, kArchiveUA, TCounter::Reading),
    kArchiveStopReading,
};
}  // namespace m1801

inline constexpr TViewerProfile kProfile1801{
    .type = "1801",
    .tablePrefix = "V2",
    .height = 538,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::TVolumeCurrent<columns::kMillionth, 6>::kColumns,
    .hour = m1801::kArchive,
    .day = m1801::kArchive,
    .events = columns::kMeterEvents,
    .report = &report::kVolumeCounterLayout,
};

}  // namespace views
