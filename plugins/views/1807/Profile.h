#pragma once
// GKVIEW1807: three temperatures and three pressures, two flow channels with a B column, power and
// two energies, 18xx tables. The archive TD column is the module's constant; a pressure channel
// set to 255 shows the module's constant. Each fill of a showing runs under its own guard.

#include "plugins/views/common/MeterColumns.h"
#include "plugins/views/common/MeterReport.h"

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

// Reports: the pressures are not printed; the last column is E2 while ShowEV2 is set, else Stop.
using namespace report;
inline constexpr TReportColumn kReportCurrent[] = {
    {0, kPcDate}, {1, kDate},  {2, kTA},    {3, kTB},     {4, kTD},
    {8, kFlowA},  {9, kFlowB}, {10, kCounterA}, {11, kBColumn}, {12, kPower}, {13, kEnergy},
    {14, kSecondEnergy, TTotal::None, kWithSecondEnergy},
    {15, kStopCurrent, TTotal::None, kWithoutSecondEnergy},
};
template <const THead* kStop>
struct TReportArchive {
  static constexpr TReportColumn kColumns[] = {
      {0, kDate}, {1, kTA}, {2, kTB}, {3, kTD},
      {7, kCounterA, TTotal::Sum}, {8, kBColumn, TTotal::Sum}, {9, kEnergy, TTotal::Sum},
      {10, kSecondEnergy, TTotal::Sum, kWithSecondEnergy},
      {11, {kStop, 1}, TTotal::Stop, kWithoutSecondEnergy},
  };
};
inline constexpr int32_t kCurrentMasks[] = {15, 15, 7, 7, 7, 9, 9, 13, 12, 8, 11, 11, 11};
inline constexpr int32_t kArchiveMasks[] = {16, 12, 12, 12, 12, 12, 12, 12, 12, 12, 14};
inline constexpr TReportLayout kReport{
    .current = {kCurrentTitleSpaced, {}, {}, kReportCurrent, kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLineSpaced, {}, TReportArchive<kStopHour>::kColumns, kArchiveMasks, kHourCentred,
             kTotalsAligned, {}},
    .day = {kDayTitle, kDayHeadSpaced, {}, TReportArchive<kStopDay>::kColumns, kArchiveMasks, kDayCentred,
            kTotalsAligned, {}},
    .error = {{}, kDeviceLineSpaced, {}, kEventColumns, kEventMasksWide, Bands({bandPageHeader1, bandPageHeader2}), 0,
              kEventDetailAligns},
    .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksWide, 0, 0, kEventDetailAligns},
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
    .report = &m1807::kReport,
    .guardFills = true,
};

}  // namespace views
