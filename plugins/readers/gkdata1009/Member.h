#pragma once
// Module type 1009: temperatures A, B and C; flow channels A and C; thermal power and energy.

#include "plugins/readers/core/Member.h"

namespace readers::member1009 {

// "Current" between DateTimeDevice and Stop: name, width, source, channel[, running hour
// added only below this firmware version].
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature, Channel::A},
    {"TB",  4, Source::Temperature, Channel::B},
    {"TC",  4, Source::Temperature, Channel::C},
    {"QVA", 4, Source::VolumeFlow,  Channel::A},
    {"QMA", 4, Source::MassFlow,    Channel::A},
    {"QVC", 4, Source::VolumeFlow,  Channel::C},
    {"QMC", 4, Source::MassFlow,    Channel::C},
    {"UA",  8, Source::Volume,      Channel::A},
    {"MA",  8, Source::Mass,        Channel::A},
    {"UC",  8, Source::Volume,      Channel::C},
    {"MC",  8, Source::Mass,        Channel::C},
    {"EV",  4, Source::Power,       Channel::None},
    {"E",   8, Source::Energy,      Channel::None},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::TB, Quantity::TC, Quantity::UA, Quantity::MA, Quantity::UC,
    Quantity::MC, Quantity::E
};

inline constexpr Member kMember{
    .type = 0x1009,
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

}  // namespace readers::member1009
