/*
 * Describes one meter type entirely as compile-time tables, with no run-time logic of its own. The
 * profile at the end is what the viewer's exports receive; it gathers the grid columns, the event
 * rules and the report layout. The report lists refer to grid columns by position, so adding,
 * removing or moving a grid column means renumbering the matching report entries and checking
 * their masks.
 */
#pragma once
// GKVIEW180A: four temperatures, three flow channels with a B column, power and two energies,
// 18xx tables. The Current energies follow the Version rule; the archive ones do not.

#include "plugins/views/common/MeterColumns.h"
#include "plugins/views/common/MeterReport.h"

namespace views {

namespace m180A {
using namespace columns;
using TFlow = TFlows<7>;
using TCounters = TCurrentCounters<13>;
// The number given to each column is a field of the Current record, not its place in the grid: T1
// reads field 3 but stands at position 2. kReportCurrent uses the positions, counted from 0.
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadT1, 3, 2),
    CurrentFloat(texts::kHeadT2, 4, 2),
    CurrentFloat(texts::kHeadTP, 5, 2),
    CurrentFloat(texts::kHeadTX, 6, 2),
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
// T1, T2, TП and TХ come from the quantities TA, TB, TC and TD, so heads and table names differ
// here. Temperatures are stored in hundredths: a raw 5637 shows as 56.37.
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    ArchiveTemperature(texts::kHeadT1, "TA", TRead::I16),
    ArchiveTemperature(texts::kHeadT2, "TB", TRead::I16),
    ArchiveTemperature(texts::kHeadTP, "TC", TRead::I16),
    ArchiveTemperature(texts::kHeadTX, "TD", TRead::I16),
    TArchiveCounters::kA,
    TArchiveCounters::kB,
    TArchiveCounters::kC,
    TArchiveEnergyV2::kColumn,
    TArchiveSecondEnergy::kColumn,
    kArchiveStopReading,
};
// Differs from the common meter rules only in its edit codes; both flags stay false, so events of
// every module are listed and consumption events are not hidden.
inline constexpr TEventRules kEvents{false, false, texts::kEditCodesFiveDecimals};

// Reports: the grid's columns with the temperatures headed TA, TB, TП, TХ; the last is E2 while
// ShowEV2 is set, else Stop.
using namespace report;
inline constexpr THead kTSupply[] = {{t::Same("TП"), t::kTemperatureUnit}};
inline constexpr THead kTCold[] = {{t::Same("TХ"), t::kTemperatureUnit}};
inline constexpr TReportColumn kReportCurrent[] = {
    {0, kPcDate}, {1, kDate},     {2, kTA},       {3, kTB},       {4, kTSupply}, {5, kTCold},  {6, kFlowA},
    {7, kFlowB},  {8, kFlowC},    {9, kCounterA}, {10, kBColumn}, {11, kCounterC}, {12, kPower}, {13, kEnergy},
    {14, kSecondEnergy, TTotal::None, kWithSecondEnergy},
    {15, kStopCurrent, TTotal::None, kWithoutSecondEnergy},
};
// Hour and Day differ only in the stop head, hence the template parameter. It arrives as a pointer
// without its array size, which is why the count 1 is written out beside it.
template <const THead* kStop>
struct TReportArchive {
  static constexpr TReportColumn kColumns[] = {
      {0, kDate}, {1, kTA}, {2, kTB}, {3, kTSupply}, {4, kTCold},
      {5, kCounterA, TTotal::Sum}, {6, kBColumn, TTotal::Sum}, {7, kCounterC, TTotal::Sum}, {8, kEnergy, TTotal::Sum},
      {9, kSecondEnergy, TTotal::Sum, kWithSecondEnergy},
      {10, {kStop, 1}, TTotal::Stop, kWithoutSecondEnergy},
  };
};
// Fifteen entries for sixteen declared columns: E2 and Stop exclude each other, so fifteen print
// at a time. The archive masks follow the same count, ten entries for eleven columns.
inline constexpr int32_t kCurrentMasks[] = {13, 14, 6, 6, 6, 6, 8, 8, 8, 11, 9, 9, 8, 10, 11};
inline constexpr int32_t kHourMasks[] = {16, 12, 12, 12, 12, 12, 12, 12, 12, 14};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 12, 12, 12, 12, 12, 12, 15};
inline constexpr TReportLayout kReport{
    .offsetLeft = 10,
    .current = {kCurrentTitleSpaced, {}, {}, kReportCurrent, kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLineSpaced, {}, TReportArchive<kStopHour>::kColumns, kHourMasks, kHourCentred,
             kTotalsAligned, {}},
    .day = {kDayTitle, kDayHeadSpaced, {}, TReportArchive<kStopDay>::kColumns, kDayMasks, kDayCentred,
            kTotalsAligned, {}},
    .error = {{}, kDeviceLineSpaced, {}, kEventColumns, kEventMasksWide, Bands({bandPageHeader1, bandPageHeader2}), 0,
              kEventDetailAligns},
    .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksWide, kDayCentred, 0, kEventDetailAligns},
};
}  // namespace m180A

// Hour and Day share one column list; the tab alone picks the table, so TA is read from V2TAHour
// or V2TADay.
inline constexpr TViewerProfile kProfile180A{
    .type = "180A",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m180A::kCurrent,
    .hour = m180A::kArchive,
    .day = m180A::kArchive,
    .events = m180A::kEvents,
    .report = &m180A::kReport,
};

}  // namespace views
