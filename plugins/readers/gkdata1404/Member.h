#pragma once
// Module type 1404: the quantities of its twin 1004 (temperatures A and B; flow channel A;
// thermal power and energy) over the V2 layout; the archive energy field by EV from firmware
// 300 on.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1004/Member.h"

namespace readers::member1404 {

inline constexpr Member kMember = [] {
  Member m = V2Twin(0x1404, member1004::kMember);
  m.energyByEVFromVersion = 300;
  return m;
}();

}  // namespace readers::member1404
