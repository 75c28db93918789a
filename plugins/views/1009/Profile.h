#pragma once
// GKVIEW1009: heat meter, channels A and C, 10xx tables (amounts as stored).

#include "plugins/views/common/ThreeChannelColumns.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m1009 {
using TGrids = columns::TChannelsACGrids<columns::kUnits10xx>;
}  // namespace m1009

inline constexpr TViewerProfile kProfile1009{
    .type = "1009",
    .tablePrefix = "",
    .currentRule = TRangeRule::LastInclusive,
    .current = m1009::TGrids::kCurrent,
    .hour = m1009::TGrids::kArchive<TValueTab::Hour>,
    .day = m1009::TGrids::kArchive<TValueTab::Day>,
    .events = columns::kMeterEvents,
    .report = &report::kChannelsACLayout,
};

}  // namespace views
