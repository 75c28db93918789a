#pragma once
// Profiles that several heat-meter members share but for their type and edit codes.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

// V2 one-channel heat meter whose second temperature is the module's TConst (1406, 1806): the
// Version rule on the current energy, open-ended Hour and Day ranges, the narrow report.
constexpr TViewerProfile HeatTConstV2Profile(const char* type, TEventRules events) {
  return {
      .type = type,
      .tablePrefix = "V2",
      .currentRule = TRangeRule::LastInclusive,
      .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
      .current = columns::THeatCurrent<false, 0.000001, 6, true>::kColumns,
      .hour = columns::kHeatArchiveV2TConst,
      .day = columns::kHeatArchiveV2TConst,
      .events = events,
      .report = &report::kHeatTConstLayout,
  };
}

}  // namespace views
