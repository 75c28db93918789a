#pragma once
// GKVIEW1005: heat meter with temperatures A and B, flow channels A and B with the B column,
// 10xx tables (amounts as stored); the window opens on the Hour tab.

#include "plugins/views/common/HeatProfiles.h"
#include "plugins/views/common/TwoChannelReport.h"

namespace views {

namespace m1005 {
using namespace columns;
using TCurrent = TTwoChannelCurrent<kUnits10xxSingleEnergy, 5, true, kCurrentTA, kCurrentTB>;
template <TValueTab kTab>
using TArchive = TTwoChannelArchive<kUnits10xxSingleEnergy, kTab, 0, kArchiveTA, kArchiveTB>;
}  // namespace m1005

inline constexpr TViewerProfile kProfile1005 = [] {
  TViewerProfile profile =
      TwoChannelProfile<m1005::TCurrent, m1005::TArchive>("1005", false, report::kTwoChannel1005Layout);
  profile.firstTab = 1;
  return profile;
}();

}  // namespace views
