#pragma once
// GKVIEW1008: heat meter, channels A and B with the B column, 10xx tables (amounts as stored).

#include "plugins/views/common/HeatProfiles.h"
#include "plugins/views/common/ThreeChannelReport.h"

namespace views {

namespace m1008 {
using namespace columns;
using TCurrent = TTwoChannelCurrent<kUnits10xx, 6, true, kCurrentTA, kCurrentTB, kCurrentTC>;
template <TValueTab kTab>
using TArchive = TTwoChannelArchive<kUnits10xx, kTab, 0, kArchiveTA, kArchiveTB, kArchiveTC>;
}  // namespace m1008

inline constexpr TViewerProfile kProfile1008 =
    TwoChannelProfile<m1008::TCurrent, m1008::TArchive>("1008", false, report::kChannelsABLayout);

}  // namespace views
