#pragma once
// Module type 1807: temperatures A and B and the constant temperature TD; pressures A, B and D
// (the module's constants where absent); flow channels A and B; power and energy of channel EV;
// the second energy (channel EV2); "V2DateHour" numbered in 20 bytes; TD read from the device.

#include "plugins/readers/core/Member.h"

namespace readers::member1807 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature,        Channel::A},
    {"TB",  4, Source::Temperature,        Channel::B},
    {"TD",  4, Source::ConstantTD,         Channel::None},
    {"PA",  4, Source::PressureOrConstant, Channel::A},
    {"PB",  4, Source::PressureOrConstant, Channel::B},
    {"PD",  4, Source::PressureOrConstant, Channel::D},
    {"QVA", 4, Source::VolumeFlow,         Channel::A},
    {"QMA", 4, Source::MassFlow,           Channel::A},
    {"QVB", 4, Source::VolumeFlow,         Channel::B},
    {"QMB", 4, Source::MassFlow,           Channel::B},
    {"UA",  8, Source::Volume,             Channel::A},
    {"MA",  8, Source::Mass,               Channel::A},
    {"UB",  8, Source::Volume,             Channel::B},
    {"MB",  8, Source::Mass,               Channel::B},
    {"EV",  4, Source::PowerOfEV,          Channel::None},
    {"E",   8, Source::EnergyOfEV,         Channel::None},
    {"E2",  8, Source::SecondEnergy,       Channel::None},
};

// Hour and day tables after "Date", before "Stop", in reading order.
inline constexpr Quantity kArchives[] = {
    Quantity::PA, Quantity::PB, Quantity::PD, Quantity::TA, Quantity::TB, Quantity::UA,
    Quantity::MA, Quantity::UB, Quantity::MB, Quantity::E, Quantity::E2
};

// The constant temperature TD: 4 bytes at the device structure + 58 x module + 84 (through the
// adapter + 88).
inline constexpr ConstantRead kConstant{"TD", 84, 58, ConstantField::TD, 4};

inline constexpr Member kMember = [] {
  Member m = V18(0x1807, kCurrent, kArchives);
  m.dateHourNumberWidth = 20;
  m.constant = &kConstant;
  m.energyArchive = EnergyRule::EV;
  return m;
}();

}  // namespace readers::member1807
