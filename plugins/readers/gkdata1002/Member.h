#pragma once
// Module type 1002: temperature A; volume flow, mass flow, volume and mass of flow channel A.

#include "plugins/readers/core/Member.h"

namespace readers::member1002 {

// "Current" between DateTimeDevice and Stop: name, width, source, channel[, running hour
// added only below this firmware version].
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature, Channel::A},
    {"QA",  4, Source::VolumeFlow,  Channel::A},
    {"QM",  4, Source::MassFlow,    Channel::A},
    {"U",   8, Source::Volume,      Channel::A},
    {"M",   8, Source::Mass,        Channel::A},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {Quantity::TA, Quantity::UA, Quantity::MA};

inline constexpr Member kMember{
    .type = 0x1002,
    .layout = Layout::V1,
    .adapterMaster = 240,
    .fixedDateTimeText = false,
    .current = kCurrent,
    .archives = kArchives,
    .dateHourNumberWidth = 4,
    .dayTemperatureWidth = 4,
    .temperatureTablesFollowChannels = false,
    .editHead = EditHead::H1,
    .firstModulePage = 0,
    .lastModulePage = 2,
    .dayStopRebuild = true,
    .constant = nullptr,
};

}  // namespace readers::member1002
