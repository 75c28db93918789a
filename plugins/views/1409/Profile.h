#pragma once
// GKVIEW1409: heat meter, channels A and C, 14xx tables (cumulative readings shown as
// differences).

#include "plugins/views/common/ThreeChannelColumns.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m1409 {
using TGrids = columns::TChannelsACGrids<columns::kUnitsV2>;
}  // namespace m1409

inline constexpr TViewerProfile kProfile1409{
    .type = "1409",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1409::TGrids::kCurrent,
    .hour = m1409::TGrids::kArchive<TValueTab::Hour>,
    .day = m1409::TGrids::kArchive<TValueTab::Day>,
    .events = columns::kMeterEvents,
    .report = &report::kChannelsACLayout,
};

}  // namespace views
