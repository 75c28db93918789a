#pragma once
// GKVIEW1002: temperature, flow and a volume or mass counter, 10xx tables (amounts as stored).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1002 {
using namespace columns;
inline constexpr TColumn kHour[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    kCounterArchive10,
    ArchiveStop(TRead::U16, TCounter::AsStored),
};
inline constexpr TColumn kDay[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    kCounterArchive10,
    ArchiveStop(TRead::U32, TCounter::AsStored),
};
}  // namespace m1002

inline constexpr TViewerProfile kProfile1002{
    .type = "1002",
    .tablePrefix = "",
    .current = columns::TMeterCurrent<0.0001, 4>::kColumns,
    .hour = m1002::kHour,
    .day = m1002::kDay,
    .events = columns::kMeterEvents,
    .report = &report::kMeterLayout,
};

}  // namespace views
