#pragma once
// GKVIEW1404: heat meter with two temperatures, one flow channel, thermal power and energy,
// 14xx tables (cumulative readings shown as differences).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1404 {
using namespace columns;
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    {texts::kHeadTA, {"TA", 1, TRead::I32}, TShow::Number, 0.01, 2},
    {texts::kHeadTB, {"TB", 1, TRead::I32}, TShow::Number, 0.01, 2},
    kCounterReading,
    TArchiveEnergyV2::kColumn,
    ArchiveStop(TRead::U32, TCounter::Reading),
};
}  // namespace m1404

inline constexpr TViewerProfile kProfile1404{
    .type = "1404",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::THeatCurrent<true, 0.000001, 6, false>::kColumns,
    .hour = m1404::kArchive,
    .day = m1404::kArchive,
    .events = columns::kMeterEventsKdr110,
    .report = &report::kHeatWideLayout,
};

}  // namespace views
