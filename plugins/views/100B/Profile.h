#pragma once
// GKVIEW100B: temperature logger, channels A to F, 10xx tables.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

inline constexpr TViewerProfile kProfile100B{
    .type = "100B",
    .tablePrefix = "",
    .current = columns::kLoggerTemperatureCurrent,
    .hour = columns::kLoggerTemperatureArchive,
    .day = columns::kLoggerTemperatureArchive,
    .events = columns::kLoggerEvents,
    .report = &report::kTemperatureLoggerLayout,
};

}  // namespace views
