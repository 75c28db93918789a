#pragma once
// Module type 1007: as 1005 (temperatures A and B; flow channels A and B; thermal power and
// energy), and the constant temperature.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1005/Member.h"

namespace readers::member1007 {

// The constant temperature: 4 bytes at the device structure + 50 x module + 78.
inline constexpr ConstantRead kConstant{"TConst", 78, 50};

inline constexpr Member kMember{
    .type = 0x1007,
    .layout = Layout::V1,
    .adapterMaster = 4,
    .fixedDateTimeText = true,
    .current = member1005::kCurrent,
    .archives = member1005::kArchives,
    .dateHourNumberWidth = 20,
    .dayTemperatureWidth = 4,
    .temperatureTablesFollowChannels = false,
    .editHead = EditHead::EditH1,
    .firstModulePage = 0,
    .lastModulePage = 4,
    .dayStopRebuild = true,
    .constant = &kConstant,
};

}  // namespace readers::member1007
