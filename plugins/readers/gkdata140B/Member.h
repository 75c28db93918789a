#pragma once
// Module type 140B: temperatures A..F (a channel set to 255 is absent); no stop time; the day
// temperatures of F kept in 2 bytes.

#include "plugins/readers/core/Member.h"

namespace readers::member140B {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA", 4, Source::Temperature, Channel::A},
    {"TB", 4, Source::Temperature, Channel::B},
    {"TC", 4, Source::Temperature, Channel::C},
    {"TD", 4, Source::Temperature, Channel::D},
    {"TE", 4, Source::Temperature, Channel::E},
    {"TF", 4, Source::Temperature, Channel::F},
};

// Hour and day tables after "Date", before "Stop".
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::TB, Quantity::TC, Quantity::TD, Quantity::TE, Quantity::TF
};

// "V2TFDay" keeps the low 2 bytes of each day value.
inline constexpr TableException kException{"V2TFDay", "TF,4,2,0,true"};

inline constexpr Member kMember{
    .type = 0x140B,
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
    .exception = &kException,
};

}  // namespace readers::member140B
