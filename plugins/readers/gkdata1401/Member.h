#pragma once
// Module type 1401: flow channel A (volume flow and volume).

#include "plugins/readers/core/Member.h"

namespace readers::member1401 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"QA", 4, Source::VolumeFlow,  Channel::A},
    {"U",  8, Source::Volume,      Channel::A},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::UA
};

inline constexpr Member kMember{
    .type = 0x1401,
    .layout = Layout::V2,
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
    .dayStopRebuild = false,
    .constant = nullptr,
    .editCrcWidth = 2,
    .currentStop = true,
    .energyByEVFromVersion = 0,
    .exception = nullptr,
};

}  // namespace readers::member1401
