#pragma once
// GKVIEW140A: heat meter, channels A, B and C with the B column, 14xx tables (cumulative
// readings shown as differences).

#include "plugins/views/common/ThreeChannelColumns.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m140A {
using TGrids = columns::TThreeChannelGrids<columns::kUnitsV2>;
}  // namespace m140A

inline constexpr TViewerProfile kProfile140A{
    .type = "140A",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m140A::TGrids::kCurrent,
    .hour = m140A::TGrids::kArchive<TValueTab::Hour>,
    .day = m140A::TGrids::kArchive<TValueTab::Day>,
    .events = columns::kMeterEvents,
    .report = &report::kThreeChannelLayout,
};

}  // namespace views
