#pragma once
// Module type 1805: temperatures A and B; pressures A and B (the module's constants where
// absent); flow channels A and B; the power of channel EV; energy (corrected by the EVh pair of
// flow channel A).

#include "plugins/readers/core/Member.h"

namespace readers::member1805 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature,        Channel::A},
    {"TB",  4, Source::Temperature,        Channel::B},
    {"PA",  4, Source::PressureOrConstant, Channel::A},
    {"PB",  4, Source::PressureOrConstant, Channel::B},
    {"QVA", 4, Source::VolumeFlow,         Channel::A},
    {"QMA", 4, Source::MassFlow,           Channel::A},
    {"QVB", 4, Source::VolumeFlow,         Channel::B},
    {"QMB", 4, Source::MassFlow,           Channel::B},
    {"UA",  8, Source::Volume,             Channel::A},
    {"MA",  8, Source::Mass,               Channel::A},
    {"UB",  8, Source::Volume,             Channel::B},
    {"MB",  8, Source::Mass,               Channel::B},
    {"EV",  4, Source::PowerOfEV,          Channel::None},
    {"E",   8, Source::Energy,             Channel::None},
};

// Hour and day tables after "Date", before "Stop", in reading order.
inline constexpr Quantity kArchives[] = {
    Quantity::PA, Quantity::PB, Quantity::TA, Quantity::TB, Quantity::UA, Quantity::MA,
    Quantity::UB, Quantity::MB, Quantity::E
};

inline constexpr Member kMember = [] {
  Member m = V18(0x1805, kCurrent, kArchives);
  m.evhCorrection = EVhCorrection::PositiveDifference;
  return m;
}();

}  // namespace readers::member1805
