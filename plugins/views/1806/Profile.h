#pragma once
// GKVIEW1806: one-channel heat meter of the 18xx family whose second temperature is the module's
// TConst, thermal power and energy, V2 tables (cumulative readings shown as differences), the
// diameter changes among its edit codes.

#include "plugins/views/common/HeatProfiles.h"

namespace views {

inline constexpr TViewerProfile kProfile1806 = HeatTConstV2Profile("1806", columns::kMeterEventsDiameter);

}  // namespace views
