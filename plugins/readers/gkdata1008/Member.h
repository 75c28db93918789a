#pragma once
// Module type 1008: temperatures A, B and C; flow channels A and B (channel B's running hour
// only below firmware 131); thermal power and energy.

#include "plugins/readers/core/Member.h"

namespace readers::member1008 {

// "Current" between DateTimeDevice and Stop: name, width, source, channel[, running hour
// added only below this firmware version].
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature, Channel::A},
    {"TB",  4, Source::Temperature, Channel::B},
    {"TC",  4, Source::Temperature, Channel::C},
    {"QVA", 4, Source::VolumeFlow,  Channel::A},
    {"QMA", 4, Source::MassFlow,    Channel::A},
    {"QVB", 4, Source::VolumeFlow,  Channel::B},
    {"QMB", 4, Source::MassFlow,    Channel::B},
    {"UA",  8, Source::Volume,      Channel::A},
    {"MA",  8, Source::Mass,        Channel::A},
    {"UB",  8, Source::Volume,      Channel::B, 131},
    {"MB",  8, Source::Mass,        Channel::B, 131},
    {"EV",  4, Source::Power,       Channel::None},
    {"E",   8, Source::Energy,      Channel::None},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::TB, Quantity::TC, Quantity::UA, Quantity::MA, Quantity::UB,
    Quantity::MB, Quantity::E
};

inline constexpr Member kMember{
    .type = 0x1008,
    .layout = Layout::V1,
    .adapterMaster = 4,
    .fixedDateTimeText = true,
    .current = kCurrent,
    .archives = kArchives,
    .dateHourNumberWidth = 20,
    .dayTemperatureWidth = 4,
    .temperatureTablesFollowChannels = false,
    .editHead = EditHead::EditH1,
    .firstModulePage = 0,
    .lastModulePage = 4,
    .dayStopRebuild = false,
    .constant = nullptr,
};

}  // namespace readers::member1008
