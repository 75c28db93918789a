#pragma once
// Profiles that several heat-meter members share but for their type and edit codes.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"
#include "plugins/views/common/TwoChannelColumns.h"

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

// Heat meter with flow channels A and B (1005, 1007, 1008, 1405, 1407, 1408): its Current grid
// TCurrent and its Hour and Day grids TArchive<tab>; the 10xx members' tables without a prefix,
// the V2 members' with one and open-ended Hour and Day ranges.
template <class TCurrent, template <TValueTab> class TArchive>
constexpr TViewerProfile TwoChannelProfile(const char* type, bool v2, const TReportLayout& report,
                                           TEventRules events = columns::kMeterEvents) {
  return {
      .type = type,
      .tablePrefix = v2 ? "V2" : "",
      .currentRule = TRangeRule::LastInclusive,
      .openEndTabs = static_cast<uint8_t>(v2 ? OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day) : 0),
      .current = TCurrent::kColumns,
      .hour = TArchive<TValueTab::Hour>::kColumns,
      .day = TArchive<TValueTab::Day>::kColumns,
      .events = events,
      .report = &report,
  };
}

}  // namespace views
