#pragma once
// GKVIEW1006: one-channel heat meter whose second temperature is the module's TConst, 10xx
// tables (amounts as stored).

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

inline constexpr TViewerProfile kProfile1006{
    .type = "1006",
    .tablePrefix = "",
    .currentRule = TRangeRule::LastInclusive,
    .current = columns::THeatCurrent<false, 0.0001, 4, true>::kColumns,
    .hour = columns::THeatArchive10<false>::kHour,
    .day = columns::THeatArchive10<false>::kDay,
    .events = columns::kMeterEvents,
    .report = &report::kHeatNarrowLayout,
};

}  // namespace views
