#pragma once
// GKVIEW1402: temperature, flow and a volume or mass counter, 14xx tables (cumulative readings
// shown as differences).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1402 {
using namespace columns;
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    kCounterReading,
    ArchiveStop(TRead::U32, TCounter::Reading),
};
}  // namespace m1402

inline constexpr TViewerProfile kProfile1402{
    .type = "1402",
    .tablePrefix = "V2",
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::TMeterCurrent<0.000001, 6>::kColumns,
    .hour = m1402::kArchive,
    .day = m1402::kArchive,
    .events = columns::kMeterEvents,
    .report = &report::kMeterLayout,
};

}  // namespace views
