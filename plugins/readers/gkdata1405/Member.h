#pragma once
// Module type 1405: the quantities of its twin 1005 (temperatures A and B; flow channels A
// and B; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1005/Member.h"

namespace readers::member1405 {

inline constexpr Member kMember{
    .type = 0x1405,
    .layout = Layout::V2,
    .adapterMaster = 4,
    .fixedDateTimeText = true,
    .current = member1005::kCurrent,
    .archives = member1005::kArchives,
    .dateHourNumberWidth = 4,
    .dayTemperatureWidth = 4,
    .temperatureTablesFollowChannels = false,
    .editHead = EditHead::EditH1,
    .firstModulePage = 0,
    .lastModulePage = 4,
    .dayStopRebuild = false,
    .constant = nullptr,
    .editCrcWidth = 2,
    .currentStop = true,
    .energyByEVFromVersion = 0,
    .exception = nullptr,
};

}  // namespace readers::member1405
