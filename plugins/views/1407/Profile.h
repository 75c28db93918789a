#pragma once
// GKVIEW1407: heat meter with temperatures A and B and the module's TConst as the third, flow
// channels A and B with the B column, 14xx tables (cumulative readings shown as differences);
// the Version rule on the current energy.

#include "plugins/views/common/HeatProfiles.h"
#include "plugins/views/common/TwoChannelReport.h"

namespace views {

namespace m1407 {
using namespace columns;
using TCurrent = TTwoChannelCurrent<kUnitsV2, 5, true, kCurrentTA, kCurrentTB, kTCConst>;
template <TValueTab kTab>
using TArchive = TTwoChannelArchive<kUnitsV2, kTab, 0, kArchiveTA, kArchiveTB, kTCConst>;
}  // namespace m1407

inline constexpr TViewerProfile kProfile1407 =
    TwoChannelProfile<m1407::TCurrent, m1407::TArchive>("1407", true, report::kTwoChannelTConstLayout);

}  // namespace views
