#pragma once
// Module type 1001: volume flow and volume of flow channel A.

#include "plugins/readers/core/Member.h"

namespace readers::member1001 {

// "Current" between DateTimeDevice and Stop: name, width, source, channel[, running hour
// added only below this firmware version].
inline constexpr CurrentField kCurrent[] = {
    {"QA",  4, Source::VolumeFlow,  Channel::A},
    {"U",   8, Source::Volume,      Channel::A},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {Quantity::UA};

inline constexpr Member kMember{
    .type = 0x1001,
    .layout = Layout::V1,
    .adapterMaster = 240,
    .fixedDateTimeText = false,
    .current = kCurrent,
    .archives = kArchives,
    .dateHourNumberWidth = 4,
    .dayTemperatureWidth = 4,
    .temperatureTablesFollowChannels = false,
    .editHead = EditHead::H1,
    .firstModulePage = 2,
    .lastModulePage = 2,
    .dayStopRebuild = true,
    .constant = nullptr,
};

}  // namespace readers::member1001
