#pragma once
// GKVIEW1805: two temperatures and two pressures, two flow channels with a B column, power and
// energy (never the Version rule), 18xx tables; a pressure channel set to 255 shows the module's
// constant; the day energy has 4 decimals. Lists the sensor constant edits and tells a restored
// pressure sensor apart.

#include "plugins/views/common/MeterColumns.h"
#include "plugins/views/common/MeterReport.h"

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

// Reports: the pressures are not printed; the Hour B column stands over "м3" whatever ShowAsBack.
using namespace report;
inline constexpr TReportColumn kReportCurrent[] = {
    {0, kPcDate}, {1, kDate},      {2, kTA},       {3, kTB},     {6, kFlowA}, {7, kFlowB},
    {8, kCounterA}, {9, kBColumn}, {10, kPower},   {11, kEnergy}, {12, kStopCurrent},
};
template <const THead* kB, const THead* kStop>
struct TReportArchive {
  static constexpr TReportColumn kColumns[] = {
      {0, kDate}, {1, kTA}, {2, kTB},
      {5, kCounterA, TTotal::Sum}, {6, {kB, 4}, TTotal::Sum}, {7, kEnergy, TTotal::Sum},
      {8, {kStop, 1}, TTotal::Stop},
  };
};
inline constexpr int32_t kCurrentMasks[] = {15, 15, 6, 6, 6, 6, 9, 9, 10, 10, 8, 11, 8};
inline constexpr int32_t kHourMasks[] = {18, 9, 9, 10, 10, 12, 12, 12, 18};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 13, 12, 12, 12, 12, 15};
inline constexpr int32_t kEventMasks[] = {24, 85};
inline constexpr TReportLayout kReport{
    .offsetLeft = 10,
    .current = {kCurrentTitleSpaced, kDeviceLineSpaced, {}, kReportCurrent, kCurrentMasks, kHourCentred, 0,
                kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLineSpaced, {}, TReportArchive<kBColumnDifferenceUnit, kStopHour>::kColumns, kHourMasks,
             kHourCentred, kTotalsAligned, {}},
    .day = {kDayTitle, kDayHead, {}, TReportArchive<kBColumn, kStopDay>::kColumns, kDayMasks, kDayCentred,
            kTotalsAligned, {}},
    .error = {{}, kDeviceLineSpaced, {}, kEventColumns, kEventMasks, 0, 0, kEventDetailAligns},
    .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksNarrow, 0, 0, kEventDetailAligns},
};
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
    .report = &m1805::kReport,
};

}  // namespace views
