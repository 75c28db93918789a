#pragma once
// Module type 1407: the quantities of its twin 1005 over the V2 layout, "V2DateHour" numbered
// in 20 bytes, and the constant temperature.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1005/Member.h"

namespace readers::member1407 {

// The constant temperature: 4 bytes at the device structure + 50 x module + 78.
inline constexpr ConstantRead kConstant{"TConst", 78, 50};

inline constexpr Member kMember{
    .type = 0x1407,
    .layout = Layout::V2,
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
    .dayStopRebuild = false,
    .constant = &kConstant,
    .editCrcWidth = 2,
    .currentStop = true,
    .energyByEVFromVersion = 0,
    .exception = nullptr,
};

}  // namespace readers::member1407
