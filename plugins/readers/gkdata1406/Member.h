#pragma once
// Module type 1406: temperature A; flow channel A; thermal power and energy; the constant
// temperature.

#include "plugins/readers/core/Member.h"

namespace readers::member1406 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA", 4, Source::Temperature, Channel::A},
    {"QA", 4, Source::VolumeFlow,  Channel::A},
    {"QM", 4, Source::MassFlow,    Channel::A},
    {"U",  8, Source::Volume,      Channel::A},
    {"M",  8, Source::Mass,        Channel::A},
    {"EV", 4, Source::Power,       Channel::None},
    {"E",  8, Source::Energy,      Channel::None},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::UA, Quantity::MA, Quantity::E
};

// The constant temperature: 4 bytes at the device structure + 50 x module + 74.
inline constexpr ConstantRead kConstant{"TConst", 74, 50};

inline constexpr Member kMember{
    .type = 0x1406,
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
    .constant = &kConstant,
    .editCrcWidth = 2,
    .currentStop = true,
    .energyByEVFromVersion = 0,
    .exception = nullptr,
};

}  // namespace readers::member1406
