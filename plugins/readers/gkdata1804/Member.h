#pragma once
// Module type 1804: temperatures A and B; pressures A and B (the module's constants where
// absent); flow channel A; thermal power and energy (corrected by the EVh pair of flow channel
// A); the archive energy field by EV from firmware 300 on; both links wait 10 ms per frame.

#include "plugins/readers/core/Member.h"

namespace readers::member1804 {

// "V2Current" between DateTimeDevice and Stop: name, width, source, channel.
inline constexpr CurrentField kCurrent[] = {
    {"TA",  4, Source::Temperature,        Channel::A},
    {"TB",  4, Source::Temperature,        Channel::B},
    {"PA",  4, Source::PressureOrConstant, Channel::A},
    {"PB",  4, Source::PressureOrConstant, Channel::B},
    {"QA",  4, Source::VolumeFlow,         Channel::A},
    {"QM",  4, Source::MassFlow,           Channel::A},
    {"U",   8, Source::Volume,             Channel::A},
    {"M",   8, Source::Mass,               Channel::A},
    {"EV",  4, Source::Power,              Channel::None},
    {"E",   8, Source::Energy,             Channel::None},
};

// Hour and day tables after "Date", before "Stop", in reading order.
inline constexpr Quantity kArchives[] = {
    Quantity::PA, Quantity::PB, Quantity::TA, Quantity::TB, Quantity::UA, Quantity::MA,
    Quantity::E
};

inline constexpr Member kMember = [] {
  Member m = V18(0x1804, kCurrent, kArchives);
  m.fixedDateTimeText = false;
  m.editHead = EditHead::H1;
  m.energyByEVFromVersion = 300;
  m.timePackage = 10;
  m.evhCorrection = EVhCorrection::PositiveDifference;
  return m;
}();

}  // namespace readers::member1804
