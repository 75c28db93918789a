#pragma once
// GKVIEW1808: three temperatures, two flow channels with a B column, power and two energies,
// 18xx tables. Only the second energy follows the Version rule (Current).

#include "plugins/views/common/MeterColumns.h"
#include "plugins/views/common/MeterReport.h"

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

// Reports: the grid's columns; the last is E2 while ShowEV2 is set, else Stop. No spacer lines;
// the Day address line carries the grid's first and last dates and every Day page a footer.
using namespace report;
inline constexpr TReportColumn kReportCurrent[] = {
    {0, kPcDate}, {1, kDate},  {2, kTA},       {3, kTB},       {4, kTD},     {5, kFlowA},
    {6, kFlowB},  {7, kCounterA}, {8, kBColumn}, {9, kPower},  {10, kEnergy},
    {11, kSecondEnergy, TTotal::None, kWithSecondEnergy},
    {12, kStopCurrent, TTotal::None, kWithoutSecondEnergy},
};
// The Day report names the volume difference over channel B's unit ("m3" in English).
template <const THead* kStop, const THead* kB>
struct TReportArchive {
  static constexpr TReportColumn kColumns[] = {
      {0, kDate}, {1, kTA}, {2, kTB}, {3, kTD},
      {4, kCounterA, TTotal::Sum}, {5, {kB, 4}, TTotal::Sum}, {6, kEnergy, TTotal::Sum},
      {7, kSecondEnergy, TTotal::Sum, kWithSecondEnergy},
      {8, {kStop, 1}, TTotal::Stop, kWithoutSecondEnergy},
  };
};
inline constexpr THeadLine kDayHead[] = {
    {TLineKind::Text, t::kRule}, {TLineKind::AddressRange}, {TLineKind::Account}, {TLineKind::Check},
    {TLineKind::Text, t::kEmpty},
};
inline constexpr THeadLine kDayFooter[] = {
    {TLineKind::Text,
     {"Organization _________________ MP ",
      "Представитель теплоснабжающей организации _____________________   МП ",
      "Представник теплопостачальної організації _____________________  МП"}},
};
inline constexpr int32_t kCurrentMasks[] = {15, 15, 7, 7, 7, 9, 9, 13, 12, 8, 11, 11, 11};
inline constexpr int32_t kHourMasks[] = {16, 12, 12, 12, 12, 12, 12, 14, 14};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 12, 12, 12, 12, 15, 15};
inline constexpr TReportLayout kReport{
    .current = {kCurrentTitle, {}, {}, kReportCurrent, kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLine, {}, TReportArchive<kStopHour, kBColumn>::kColumns, kHourMasks, kHourCentred,
             kTotalsAligned, {}},
    .day = {kDayTitle, kDayHead, kDayFooter, TReportArchive<kStopDay, kBColumnChannelUnit>::kColumns, kDayMasks, kDayCentred,
            kTotalsAligned, {}},
    .error = {{}, kDeviceLine, {}, kEventColumns, kEventMasksWide, Bands({bandPageHeader1, bandPageHeader2}), 0,
              kEventDetailAligns},
    .edit = {{}, kDeviceLine, {}, kEventColumns, kEditMasksWide, kCurrentCentred, 0, kEventDetailAligns},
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
    .report = &m1808::kReport,
};

}  // namespace views
