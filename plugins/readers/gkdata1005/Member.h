#pragma once
// Module type 1005: temperatures A and B; flow channels A and B (channel B's running hour only
// below firmware 131); thermal power and energy.

#include "plugins/readers/core/Member.h"

namespace readers::member1005 {

// "Current" between DateTimeDevice and Stop: name, width, source, channel[, running hour
// added only below this firmware version].
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature, Channel::A},
    {"TB",  4, Source::Temperature, Channel::B},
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
    Quantity::TA, Quantity::TB, Quantity::UA, Quantity::MA, Quantity::UB, Quantity::MB,
    Quantity::E
};

inline constexpr Member kMember{
    .type = 0x1005,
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
    .dayStopRebuild = true,
    .constant = nullptr,
};

}  // namespace readers::member1005
