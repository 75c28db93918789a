#pragma once
// Module type 1402: temperature A; flow channel A (volume and mass); the
// parameter-change check word in a 4-byte field.

#include "plugins/readers/core/Member.h"

namespace readers::member1402 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA", 4, Source::Temperature, Channel::A},
    {"QA", 4, Source::VolumeFlow,  Channel::A},
    {"QM", 4, Source::MassFlow,    Channel::A},
    {"U",  8, Source::Volume,      Channel::A},
    {"M",  8, Source::Mass,        Channel::A},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::UA, Quantity::MA
};

inline constexpr Member kMember{
    .type = 0x1402,
    .layout = Layout::V2,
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
    .dayStopRebuild = false,
    .constant = nullptr,
    .editCrcWidth = 4,
    .currentStop = true,
    .energyByEVFromVersion = 0,
    .exception = nullptr,
};

}  // namespace readers::member1402
