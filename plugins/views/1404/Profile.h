#pragma once
// GKVIEW1404: heat meter with two temperatures, one flow channel, thermal power and energy,
// 14xx tables (cumulative readings shown as differences).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1404 {
using namespace columns;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2),
    CurrentFloat(texts::kHeadTB, 4, 2),
    TFlowCounter<5, 7, 0.000001, 6>::kFlowColumn,
    TFlowCounter<5, 7, 0.000001, 6>::kCounterColumn,
    THeatPower<9>::kColumn,
    THeatEnergy<10, TCounter::AsStored, false>::kColumn,
    CurrentStop(11),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    {texts::kHeadTA, {"TA", 1, TRead::I32}, TShow::Number, 0.01, 2},
    {texts::kHeadTB, {"TB", 1, TRead::I32}, TShow::Number, 0.01, 2},
    kCounterReading,
    THeatEnergy<0, TCounter::Reading, false>::kColumn,
    ArchiveStop(TRead::U32, TCounter::Reading),
};
}  // namespace m1404

namespace m1404::report {
using namespace views::report;
inline constexpr int32_t kCurrentMasks[] = {18, 18, 8, 8, 10, 14, 9, 10, 14};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 12, 12, 14};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 12, 12, 15};
inline constexpr int32_t kEventMasks[] = {24, 85};
inline constexpr uint16_t kArchiveCentred = Bands({bandPageHeader1, bandPageHeader2, bandColumnHead1, bandColumnHead2});
inline constexpr uint16_t kTotalsAligned = Bands({bandSummary1, bandSummary2});
inline constexpr TReportLayout kLayout{
    .offsetLeft = 20, .offsetTop = 10, .offsetBottom = 10, .offsetRight = 10,
    .current = {kCurrentTitleSpaced, {}, {}, heat::kCurrent, kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLineSpaced, {}, heat::kHour, kHourMasks, kArchiveCentred, kTotalsAligned, {}},
    .day = {kDayTitle, kDayHeadSpaced, {}, heat::kDay, kDayMasks, kArchiveCentred, kTotalsAligned, {}},
    .error = {{}, kDeviceLineSpaced, {}, kEventColumns, kEventMasks,
              Bands({bandPageHeader1, bandPageHeader2, bandColumnHead1}), 0, kEventDetailAligns},
    .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksNarrow, Bands({bandPageHeader1, bandColumnHead1}), 0,
             kEventDetailAligns},
};
}  // namespace m1404::report

inline constexpr TViewerProfile kProfile1404{
    .type = "1404",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1404::kCurrent,
    .hour = m1404::kArchive,
    .day = m1404::kArchive,
    .events = columns::kMeterEventsKdr110,
    .report = &m1404::report::kLayout,
};

}  // namespace views
