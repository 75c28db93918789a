#pragma once
// GKVIEW1808: three temperatures, two flow channels with a B column, power and two energies,
// 18xx tables. Only the second energy follows the Version rule (Current).

#include "plugins/views/common/MeterColumns.h"

namespace views {

namespace m1808 {
using namespace columns;
using TFlow = TFlows<6>;
using TCounters = TCurrentCounters<10>;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2),
    CurrentFloat(texts::kHeadTB, 4, 2),
    CurrentFloat(texts::kHeadTD, 5, 2),
    TFlow::kA,
    TFlow::kB,
    TCounters::kA,
    TCounters::kB,
    THeatPower<14>::kColumn,
    TCurrentEnergyV2<15, false>::kColumn,
    TCurrentSecondEnergy<16, true>::kColumn,
    CurrentStop(17),
};
// The hour grid reads TA at 16 bits, the day grid every temperature at 32.
template <TRead kReadTA>
struct TArchive {
  static constexpr TColumn kColumns[] = {
      kIntervalStart,
      ArchiveTemperature(texts::kHeadTA, "TA", kReadTA),
      ArchiveTemperature(texts::kHeadTB, "TB", TRead::I32),
      ArchiveTemperature(texts::kHeadTD, "TD", TRead::I32),
      TArchiveCounters::kA,
      TArchiveCounters::kB,
      TArchiveEnergyV2::kColumn,
      TArchiveSecondEnergy::kColumn,
      kArchiveStopReading,
  };
};
}  // namespace m1808

inline constexpr TViewerProfile kProfile1808{
    .type = "1808",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1808::kCurrent,
    .hour = m1808::TArchive<TRead::I16>::kColumns,
    .day = m1808::TArchive<TRead::I32>::kColumns,
    .events = columns::kMeterEvents,
};

}  // namespace views
