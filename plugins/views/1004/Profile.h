#pragma once
// GKVIEW1004: one-channel heat meter with two temperatures, 10xx tables (amounts as stored).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

inline constexpr TViewerProfile kProfile1004{
    .type = "1004",
    .tablePrefix = "",
    .currentRule = TRangeRule::LastInclusive,
    .current = columns::THeatCurrent<true, 0.0001, 4, true>::kColumns,
    .hour = columns::THeatArchive10<true>::kHour,
    .day = columns::THeatArchive10<true>::kDay,
    .events = columns::kMeterEvents,
    .report = &report::kHeatWideLayout,
};

}  // namespace views
