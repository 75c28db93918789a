#pragma once
// GKVIEW1408: heat meter with three measured temperatures, flow channels A and B with the B
// column, 14xx tables (cumulative readings shown as differences); the hour temperature A read at
// 16 bits, the others at 32.

#include "plugins/views/common/HeatProfiles.h"
#include "plugins/views/common/TwoChannelReport.h"

namespace views {

namespace m1408 {
using namespace columns;
using TCurrent = TTwoChannelCurrent<kUnitsV2, 6, false, kCurrentTA, kCurrentTB, kCurrentTC>;
template <TValueTab kTab>
using TArchive = TTwoChannelArchive<kUnitsV2, kTab, 0, (kTab == TValueTab::Hour ? kArchiveTA : kArchiveTA32),
                                    kArchiveTB32, kArchiveTC32>;
}  // namespace m1408

inline constexpr TViewerProfile kProfile1408 =
    TwoChannelProfile<m1408::TCurrent, m1408::TArchive>("1408", true, report::kTwoChannel1408Layout);

}  // namespace views
