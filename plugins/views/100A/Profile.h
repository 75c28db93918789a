#pragma once
// GKVIEW100A: heat meter, channels A, B and C with the B column, 10xx tables (amounts as
// stored); opens on the Day tab.

#include "plugins/views/common/ThreeChannelColumns.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m100A {
using TGrids = columns::TThreeChannelGrids<columns::kUnits10xx>;
}  // namespace m100A

inline constexpr TViewerProfile kProfile100A{
    .type = "100A",
    .tablePrefix = "",
    .currentRule = TRangeRule::LastInclusive,
    .firstTab = 2,
    .current = m100A::TGrids::kCurrent,
    .hour = m100A::TGrids::kArchive<TValueTab::Hour>,
    .day = m100A::TGrids::kArchive<TValueTab::Day>,
    .events = columns::kMeterEvents,
    .report = &report::kThreeChannelLayout,
};

}  // namespace views
