#pragma once
// Module type 100B: temperatures A to F, each archived only for a set channel.

#include "plugins/readers/core/Member.h"

namespace readers::member100B {

// "Current" between DateTimeDevice and Stop: name, width, source, channel[, running hour
// added only below this firmware version].
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature, Channel::A},
    {"TB",  4, Source::Temperature, Channel::B},
    {"TC",  4, Source::Temperature, Channel::C},
    {"TD",  4, Source::Temperature, Channel::D},
    {"TE",  4, Source::Temperature, Channel::E},
    {"TF",  4, Source::Temperature, Channel::F},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::TB, Quantity::TC, Quantity::TD, Quantity::TE, Quantity::TF
};

inline constexpr Member kMember{
    .type = 0x100B,
    .layout = Layout::V1,
    .adapterMaster = 240,
    .fixedDateTimeText = false,
    .current = kCurrent,
    .archives = kArchives,
    .dateHourNumberWidth = 4,
    .dayTemperatureWidth = 2,
    .temperatureTablesFollowChannels = true,
    .editHead = EditHead::H1,
    .firstModulePage = 2,
    .lastModulePage = 3,
    .dayStopRebuild = true,
    .constant = nullptr,
};

}  // namespace readers::member100B
