#pragma once
// GKVIEW140C: pressure logger, channels A and B, 14xx tables; times to the minute.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

inline constexpr TViewerProfile kProfile140C{
    .type = "140C",
    .tablePrefix = "V2",
    .showSecond = false,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::kLoggerPressureCurrent,
    .hour = columns::kLoggerPressureArchive,
    .day = columns::kLoggerPressureArchive,
    .events = columns::kLoggerEvents,
    .report = &report::kPressureLoggerLayout,
};

}  // namespace views
