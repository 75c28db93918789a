#pragma once
// GKVIEW180B: temperature logger, channels A to F, 18xx tables; times to the minute.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

inline constexpr TViewerProfile kProfile180B{
    .type = "180B",
    .tablePrefix = "V2",
    .showSecond = false,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::kLoggerTemperatureCurrent,
    .hour = columns::kLoggerTemperatureArchive,
    .day = columns::kLoggerTemperatureArchive,
    .events = columns::kLoggerEvents,
    .report = &report::kTemperatureLoggerLayout,
};

}  // namespace views
