#pragma once
// Module type 1408: the quantities of its twin 1008 (temperatures A, B and C; flow channels A
// and B; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1008/Member.h"

namespace readers::member1408 {

inline constexpr Member kMember = V2Twin(0x1408, member1008::kMember);

}  // namespace readers::member1408
