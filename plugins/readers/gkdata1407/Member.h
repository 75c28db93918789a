#pragma once
// Module type 1407: the quantities of its twin 1007 (as 1005) over the V2 layout, "V2DateHour"
// numbered in 20 bytes, and the constant temperature (4 bytes at the device structure + 50 x
// module + 78).

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1007/Member.h"

namespace readers::member1407 {

inline constexpr Member kMember = [] {
  Member m = V2Twin(0x1407, member1007::kMember);
  m.dateHourNumberWidth = 20;
  return m;
}();

}  // namespace readers::member1407
