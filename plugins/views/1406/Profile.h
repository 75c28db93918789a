#pragma once
// GKVIEW1406: one-channel heat meter whose second temperature is the module's TConst, thermal
// power and energy, 14xx tables (cumulative readings shown as differences).

#include "plugins/views/common/HeatProfiles.h"

namespace views {

inline constexpr TViewerProfile kProfile1406 = HeatTConstV2Profile("1406", columns::kMeterEvents);

}  // namespace views
