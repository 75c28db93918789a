#pragma once
// Module type 1409: the quantities of its twin 1009 (temperatures A, B and C; flow channels A
// and C; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1009/Member.h"

namespace readers::member1409 {

inline constexpr Member kMember{
    .type = 0x1409,
    .layout = Layout::V2,
    .adapterMaster = 4,
    .fixedDateTimeText = true,
    .current = member1009::kCurrent,
    .archives = member1009::kArchives,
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

}  // namespace readers::member1409
