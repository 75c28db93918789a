#pragma once
// GKVIEW1809: heat meter, four temperatures (T1, T2, TП, TХ), channels A and C, energy and the
// second energy E2 (headed E1 by EV1_2), 18xx tables (cumulative readings shown as
// differences); the only member whose Current energy E keeps its units at every Version.

#include "plugins/views/common/ThreeChannelColumns.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m1809 {
using namespace columns;
inline constexpr TColumn kCurrent[] = {
    kPcTime, kDeviceTime,
    CurrentFloat(texts::kHeadT1, 3, 2), CurrentFloat(texts::kHeadT2, 4, 2),
    CurrentFloat(texts::kHeadTP, 5, 2), CurrentFloat(texts::kHeadTX, 6, 2),
    TFlow<'A', 7>::kColumn, TFlow<'C', 9>::kColumn,
    TChannelCounter<'A', 11, kUnitsV2>::kColumn, TChannelCounter<'C', 13, kUnitsV2>::kColumn,
    THeatPower<15>::kColumn, TEnergy<16, kUnitsV2, false>::kColumn,
    TThreeChannelSecondEnergy<17, kUnitsV2>::kColumn, CurrentStop(18),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadT1, "TA", 0.01, 2), Archive16(texts::kHeadT2, "TB", 0.01, 2),
    Archive16(texts::kHeadTP, "TC", 0.01, 2), Archive16(texts::kHeadTX, "TD", 0.01, 2),
    TChannelCounter<'A', 0, kUnitsV2>::kColumn, TChannelCounter<'C', 0, kUnitsV2>::kColumn,
    TEnergy<0, kUnitsV2, false>::kColumn, TThreeChannelSecondEnergy<0, kUnitsV2>::kColumn,
    ArchiveStopOf(kUnitsV2, TValueTab::Hour),
};
}  // namespace m1809

inline constexpr TViewerProfile kProfile1809{
    .type = "1809",
    .tablePrefix = "V2",
    .width = 1208,
    .height = 576,
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1809::kCurrent,
    .hour = m1809::kArchive,
    .day = m1809::kArchive,
    .events = columns::kMeterEvents,
    .report = &report::kFourTemperatureLayout,
};

}  // namespace views
