#pragma once
// GKVIEW1406: one-channel heat meter whose second temperature is the module's TConst, thermal
// power and energy, 14xx tables (cumulative readings shown as differences).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1406 {
using namespace columns;
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    kTBConst,
    kCounterReading,
    TArchiveEnergyV2::kColumn,
    ArchiveStop(TRead::U32, TCounter::Reading),
};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 17, 15, 14};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 17, 15, 15};
inline constexpr TReportLayout kReport = report::HeatLayout(false, kHourMasks, kDayMasks);
}  // namespace m1406

inline constexpr TViewerProfile kProfile1406{
    .type = "1406",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::THeatCurrent<false, 0.000001, 6, true>::kColumns,
    .hour = m1406::kArchive,
    .day = m1406::kArchive,
    .events = columns::kMeterEvents,
    .report = &m1406::kReport,
};

}  // namespace views
