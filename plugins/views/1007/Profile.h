#pragma once
// GKVIEW1007: heat meter with temperatures A and B and the module's TConst as the third, flow
// channels A and B with the B column, 10xx tables (amounts as stored); a narrower window.

#include "plugins/views/common/HeatProfiles.h"
#include "plugins/views/common/TwoChannelReport.h"

namespace views {

namespace m1007 {
using namespace columns;
using TCurrent = TTwoChannelCurrent<kUnits10xxSingleEnergy, 5, true, kCurrentTA, kCurrentTB, kTCConst>;
template <TValueTab kTab>
using TArchive = TTwoChannelArchive<kUnits10xxSingleEnergy, kTab, 0, kArchiveTA, kArchiveTB, kTCConst>;
}  // namespace m1007

inline constexpr TViewerProfile kProfile1007 = [] {
  TViewerProfile profile =
      TwoChannelProfile<m1007::TCurrent, m1007::TArchive>("1007", false, report::kTwoChannelTConstLayout);
  profile.width = 763;
  return profile;
}();

}  // namespace views
