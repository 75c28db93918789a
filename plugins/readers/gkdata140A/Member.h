#pragma once
// Module type 140A: the quantities of its twin 100A (temperatures A, B and C; flow channels A,
// B and C; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata100A/Member.h"

namespace readers::member140A {

inline constexpr Member kMember{
    .type = 0x140A,
    .layout = Layout::V2,
    .adapterMaster = 4,
    .fixedDateTimeText = true,
    .current = member100A::kCurrent,
    .archives = member100A::kArchives,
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

}  // namespace readers::member140A
