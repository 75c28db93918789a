#pragma once
// Module type 1409: the quantities of its twin 1009 (temperatures A, B and C; flow channels A
// and C; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1009/Member.h"

namespace readers::member1409 {

inline constexpr Member kMember = V2Twin(0x1409, member1009::kMember);

}  // namespace readers::member1409
