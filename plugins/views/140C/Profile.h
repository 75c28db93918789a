#pragma once
// GKVIEW140C: pressure logger, channels A and B, 14xx tables; times to the minute.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m140C {
using namespace columns;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadPA, 3, 4, TChannel::PSA),
    CurrentFloat(texts::kHeadPB, 4, 4, TChannel::PSB),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadPA, "PA", 0.0001, 4, TChannel::PSA),
    Archive16(texts::kHeadPB, "PB", 0.0001, 4, TChannel::PSB),
};
}  // namespace m140C

namespace m140C {
using namespace report;
inline constexpr TReportColumn kReportCurrent[] = {{0, kPcDate}, {1, kDate}, {2, kPA}, {3, kPB}};
inline constexpr TReportColumn kReportArchive[] = {{0, kDate}, {1, kPA}, {2, kPB}};
inline constexpr TReportLayout kReport = LoggerLayout(kReportCurrent, kReportArchive);
}  // namespace m140C

inline constexpr TViewerProfile kProfile140C{
    .type = "140C",
    .tablePrefix = "V2",
    .showSecond = false,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m140C::kCurrent,
    .hour = m140C::kArchive,
    .day = m140C::kArchive,
    .events = columns::kLoggerEvents,
    .report = &m140C::kReport,
};

}  // namespace views
