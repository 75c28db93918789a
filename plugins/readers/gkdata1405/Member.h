#pragma once
// Module type 1405: the quantities of its twin 1005 (temperatures A and B; flow channels A
// and B; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1005/Member.h"

namespace readers::member1405 {

inline constexpr Member kMember = V2Twin(0x1405, member1005::kMember);

}  // namespace readers::member1405
