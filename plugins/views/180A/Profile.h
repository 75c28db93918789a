#pragma once
// GKVIEW180A: four temperatures, three flow channels with a B column, power and two energies,
// 18xx tables. The Current energies follow the Version rule; the archive ones do not.

#include "plugins/views/common/MeterColumns.h"

namespace views {

namespace m180A {
using namespace columns;
using TFlow = TFlows<7>;
using TCounters = TCurrentCounters<13>;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadT1, 3, 2),
    CurrentFloat(texts::kHeadT2, 4, 2),
    CurrentFloat(texts::kHeadTSupply, 5, 2),
    CurrentFloat(texts::kHeadTCold, 6, 2),
    TFlow::kA,
    TFlow::kB,
    TFlow::kC,
    TCounters::kA,
    TCounters::kB,
    TCounters::kC,
    THeatPower<19>::kColumn,
    TCurrentEnergyV2<20, true>::kColumn,
    TCurrentSecondEnergy<21, true>::kColumn,
    CurrentStop(22),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    ArchiveTemperature(texts::kHeadT1, "TA", TRead::I16),
    ArchiveTemperature(texts::kHeadT2, "TB", TRead::I16),
    ArchiveTemperature(texts::kHeadTSupply, "TC", TRead::I16),
    ArchiveTemperature(texts::kHeadTCold, "TD", TRead::I16),
    TArchiveCounters::kA,
    TArchiveCounters::kB,
    TArchiveCounters::kC,
    TArchiveEnergyV2::kColumn,
    TArchiveSecondEnergy::kColumn,
    kArchiveStopReading,
};
inline constexpr TEventRules kEvents{false, false, texts::kEditCodesFiveDecimals};
}  // namespace m180A

inline constexpr TViewerProfile kProfile180A{
    .type = "180A",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m180A::kCurrent,
    .hour = m180A::kArchive,
    .day = m180A::kArchive,
    .events = m180A::kEvents,
};

}  // namespace views
