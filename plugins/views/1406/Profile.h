#pragma once
// GKVIEW1406: one-channel heat meter whose second temperature is the module's TConst, thermal
// power and energy, 14xx tables (cumulative readings shown as differences).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1406 {
using namespace columns;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2),
    kTBConst,
    TFlowCounter<4, 6, 0.000001, 6>::kFlowColumn,
    TFlowCounter<4, 6, 0.000001, 6>::kCounterColumn,
    THeatPower<8>::kColumn,
    THeatEnergy<9, TCounter::AsStored, true>::kColumn,
    CurrentStop(10),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    kTBConst,
    kCounterReading,
    THeatEnergy<0, TCounter::Reading, false>::kColumn,
    ArchiveStop(TRead::U32, TCounter::Reading),
};
}  // namespace m1406

namespace m1406::report {
using namespace views::report;
inline constexpr int32_t kCurrentMasks[] = {18, 18, 8, 8, 10, 14, 9, 10, 14};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 17, 15, 14};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 17, 15, 15};
inline constexpr int32_t kEventMasks[] = {24, 85};
inline constexpr uint16_t kTotalsAligned = Bands({bandSummary1, bandSummary2});
inline constexpr TReportLayout kLayout{
    .current = {kCurrentTitleSpaced, {}, {}, heat::kCurrent, kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLineSpaced, {}, heat::kHour, kHourMasks, kHourCentred, kTotalsAligned, {}},
    .day = {kDayTitle, kDayHeadSpaced, {}, heat::kDay, kDayMasks, kDayCentred, kTotalsAligned, {}},
    .error = {{}, kDeviceLineSpaced, {}, kEventColumns, kEventMasks, Bands({bandPageHeader1, bandPageHeader2}), 0,
              kEventDetailAligns},
    .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksNarrow, kCurrentCentred, 0, kEventDetailAligns},
};
}  // namespace m1406::report

inline constexpr TViewerProfile kProfile1406{
    .type = "1406",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1406::kCurrent,
    .hour = m1406::kArchive,
    .day = m1406::kArchive,
    .events = columns::kMeterEvents,
    .report = &m1406::report::kLayout,
};

}  // namespace views
