#pragma once
// Module type 140C: pressures A and B (a channel set to 255 is absent); no stop time.

#include "plugins/readers/core/Member.h"

namespace readers::member140C {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"PA", 4, Source::Pressure,    Channel::A},
    {"PB", 4, Source::Pressure,    Channel::B},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::PA, Quantity::PB
};

inline constexpr Member kMember{
    .type = 0x140C,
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
    .lastModulePage = 3,
    .dayStopRebuild = false,
    .constant = nullptr,
    .editCrcWidth = 2,
    .currentStop = false,
    .energyByEVFromVersion = 0,
    .exception = nullptr,
};

}  // namespace readers::member140C
