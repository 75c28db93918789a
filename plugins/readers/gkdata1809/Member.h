#pragma once
// Module type 1809: temperatures A..D; flow channels A and C; thermal power; energy of channel
// EV (hour archive from flow channel A's field, day archive from EV's) and the second energy.

#include "plugins/readers/core/Member.h"

namespace readers::member1809 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature,        Channel::A},
    {"TB",  4, Source::Temperature,        Channel::B},
    {"TC",  4, Source::Temperature,        Channel::C},
    {"TD",  4, Source::Temperature,        Channel::D},
    {"QVA", 4, Source::VolumeFlow,         Channel::A},
    {"QMA", 4, Source::MassFlow,           Channel::A},
    {"QVC", 4, Source::VolumeFlow,         Channel::C},
    {"QMC", 4, Source::MassFlow,           Channel::C},
    {"UA",  8, Source::Volume,             Channel::A},
    {"MA",  8, Source::Mass,               Channel::A},
    {"UC",  8, Source::Volume,             Channel::C},
    {"MC",  8, Source::Mass,               Channel::C},
    {"EV",  4, Source::Power,              Channel::None},
    {"E",   8, Source::EnergyOfEV,         Channel::None},
    {"E2",  8, Source::SecondEnergy,       Channel::None},
};

// Hour and day tables after "Date", before "Stop", in reading order.
inline constexpr Quantity kArchives[] = {
    Quantity::TA, Quantity::TB, Quantity::TC, Quantity::TD, Quantity::UA, Quantity::MA,
    Quantity::UC, Quantity::MC, Quantity::E, Quantity::E2
};

inline constexpr Member kMember = [] {
  Member m = V18(0x1809, kCurrent, kArchives);
  m.energyArchive = EnergyRule::HourFlowADayEV;
  return m;
}();

}  // namespace readers::member1809
