#pragma once
// Module type 1404: temperatures A and B; flow channel A; thermal power and energy (the
// archive energy field by EV from firmware 300 on).

#include "plugins/readers/core/Member.h"

namespace readers::member1404 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA", 4, Source::Temperature, Channel::A},
    {"TB", 4, Source::Temperature, Channel::B},
    {"QA", 4, Source::VolumeFlow,  Channel::A},
    {"QM", 4, Source::MassFlow,    Channel::A},
    {"U",  8, Source::Volume,      Channel::A},
    {"M",  8, Source::Mass,        Channel::A},
    {"EV", 4, Source::Power,       Channel::None},
    {"E",  8, Source::Energy,      Channel::None},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::TB, Quantity::UA, Quantity::MA, Quantity::E
};

inline constexpr Member kMember{
    .type = 0x1404,
    .layout = Layout::V2,
    .adapterMaster = 4,
    .fixedDateTimeText = false,
    .current = kCurrent,
    .archives = kArchives,
    .dateHourNumberWidth = 4,
    .dayTemperatureWidth = 4,
    .temperatureTablesFollowChannels = false,
    .editHead = EditHead::H1,
    .firstModulePage = 0,
    .lastModulePage = 4,
    .dayStopRebuild = false,
    .constant = nullptr,
    .editCrcWidth = 2,
    .currentStop = true,
    .energyByEVFromVersion = 300,
    .exception = nullptr,
};

}  // namespace readers::member1404
