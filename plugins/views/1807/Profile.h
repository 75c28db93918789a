#pragma once
// GKVIEW1807: three temperatures and three pressures, two flow channels with a B column, power and
// two energies, 18xx tables. The archive TD column is the module's constant; a pressure channel
// set to 255 shows the module's constant. Each fill of a showing runs under its own guard.

#include "plugins/views/common/MeterColumns.h"

namespace views {

namespace m1807 {
using namespace columns;
using TFlow = TFlows<9>;
using TCounters = TCurrentCounters<13>;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2),
    CurrentFloat(texts::kHeadTB, 4, 2),
    CurrentFloat(texts::kHeadTD, 5, 2),
    CurrentFloat(texts::kHeadPA, 6, 2),
    CurrentFloat(texts::kHeadPB, 7, 2),
    CurrentFloat(texts::kHeadPD, 8, 2),
    TFlow::kA,
    TFlow::kB,
    TCounters::kA,
    TCounters::kB,
    THeatPower<17>::kColumn,
    TCurrentEnergyV2<18, true>::kColumn,
    TCurrentSecondEnergy<19, true>::kColumn,
    CurrentStop(20),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    ArchiveTemperature(texts::kHeadTA, "TA", TRead::I16),
    ArchiveTemperature(texts::kHeadTB, "TB", TRead::I16),
    kTDConst,
    ArchivePressure(texts::kHeadPA, "PA", 2, TConstant::PA, TChannel::PSA),
    ArchivePressure(texts::kHeadPB, "PB", 2, TConstant::PB, TChannel::PSB),
    ArchivePressure(texts::kHeadPD, "PD", 2, TConstant::PD, TChannel::PSD),
    TArchiveCounters::kA,
    TArchiveCounters::kB,
    TArchiveEnergyV2::kColumn,
    TArchiveSecondEnergy::kColumn,
    kArchiveStopReading,
};
}  // namespace m1807

inline constexpr TViewerProfile kProfile1807{
    .type = "1807",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1807::kCurrent,
    .hour = m1807::kArchive,
    .day = m1807::kArchive,
    .events = columns::kMeterEvents,
    .guardFills = true,
};

}  // namespace views
