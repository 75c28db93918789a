#pragma once
// GKVIEW1008: heat meter, channels A and B with the B column, 10xx tables (amounts as stored).

#include "plugins/views/common/ThreeChannelColumns.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m1008 {
using namespace columns;
inline constexpr TColumn kCurrent[] = {
    kPcTime, kDeviceTime, kCurrentTA, kCurrentTB, kCurrentTC,
    TFlow<'A', 6>::kColumn, TFlow<'B', 8>::kColumn,
    TChannelCounter<'A', 10, kUnits10xx>::kColumn, TBackColumn<10, 12, kUnits10xx>::kColumn,
    THeatPower<14>::kColumn, TEnergy<15, kUnits10xx, true>::kColumn, CurrentStop(16),
};
template <TValueTab kTab>
inline constexpr TColumn kArchive[] = {
    kIntervalStart, kArchiveTA, kArchiveTB, kArchiveTC,
    TChannelCounter<'A', 0, kUnits10xx>::kColumn, TBackColumn<0, 0, kUnits10xx>::kColumn,
    TEnergy<0, kUnits10xx, true>::kColumn, ArchiveStopOf(kUnits10xx, kTab),
};
}  // namespace m1008

inline constexpr TViewerProfile kProfile1008{
    .type = "1008",
    .tablePrefix = "",
    .currentRule = TRangeRule::LastInclusive,
    .current = m1008::kCurrent,
    .hour = m1008::kArchive<TValueTab::Hour>,
    .day = m1008::kArchive<TValueTab::Day>,
    .events = columns::kMeterEvents,
    .report = &report::kChannelsABLayout,
};

}  // namespace views
