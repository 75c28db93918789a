#pragma once
// GKVIEW1805: two temperatures and two pressures, two flow channels with a B column, power and
// energy (never the Version rule), 18xx tables; a pressure channel set to 255 shows the module's
// constant; the day energy has 4 decimals. Lists the sensor constant edits and tells a restored
// pressure sensor apart.

#include "plugins/views/common/MeterColumns.h"

namespace views {

namespace m1805 {
using namespace columns;
using TFlow = TFlows<7>;
using TCounters = TCurrentCounters<11>;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2),
    CurrentFloat(texts::kHeadTB, 4, 2),
    CurrentFloat(texts::kHeadPA, 5, 3),
    CurrentFloat(texts::kHeadPB, 6, 3),
    TFlow::kA,
    TFlow::kB,
    TCounters::kA,
    TCounters::kB,
    THeatPower<15>::kColumn,
    TCurrentEnergyV2<16, false>::kColumn,
    CurrentStop(17),
};
template <int kEnergyDecimals>
struct TArchive {
  static constexpr TColumn kColumns[] = {
      kIntervalStart,
      ArchiveTemperature(texts::kHeadTA, "TA", TRead::I32),
      ArchiveTemperature(texts::kHeadTB, "TB", TRead::I32),
      ArchivePressure(texts::kHeadPA, "PA", 3, TConstant::PA, TChannel::PSA),
      ArchivePressure(texts::kHeadPB, "PB", 3, TConstant::PB, TChannel::PSB),
      TArchiveCounters::kA,
      TArchiveCounters::kB,
      THeatEnergy<TSource{kQuantityE, 1, TRead::I64}, kMillionth, kEnergyDecimals, TCounter::Reading, false>::kColumn,
      kArchiveStopReading,
  };
};
inline constexpr TEventRules kEvents{.editCodes = texts::kEditCodesSensors, .pressureBySubCode = true};
}  // namespace m1805

inline constexpr TViewerProfile kProfile1805{
    .type = "1805",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1805::kCurrent,
    .hour = m1805::TArchive<6>::kColumns,
    .day = m1805::TArchive<4>::kColumns,
    .events = m1805::kEvents,
};

}  // namespace views
