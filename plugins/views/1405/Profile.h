#pragma once
// GKVIEW1405: heat meter with temperatures A and B, flow channels A and B with the B column,
// 14xx tables (cumulative readings shown as differences); temperatures read at 32 bits, the day
// energy with 4 decimals, KDR changes under code -110, an open-ended Current range as well.

#include "plugins/views/common/HeatProfiles.h"
#include "plugins/views/common/TwoChannelReport.h"

namespace views {

namespace m1405 {
using namespace columns;
using TCurrent = TTwoChannelCurrent<kUnitsV2, 5, false, kCurrentTA, kCurrentTB>;
template <TValueTab kTab>
using TArchive = TTwoChannelArchive<kUnitsV2, kTab, (kTab == TValueTab::Day ? 4 : 0), kArchiveTA32, kArchiveTB32>;
}  // namespace m1405

inline constexpr TViewerProfile kProfile1405 = [] {
  TViewerProfile profile = TwoChannelProfile<m1405::TCurrent, m1405::TArchive>(
      "1405", true, report::kTwoChannel1405Layout, columns::kMeterEventsKdr110);
  profile.openEndTabs |= OpenEnd(TValueTab::Current);
  return profile;
}();

}  // namespace views
