#pragma once
// Module type 1401: the quantities of its twin 1001 (flow channel A) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1001/Member.h"

namespace readers::member1401 {

inline constexpr Member kMember = V2Twin(0x1401, member1001::kMember);

}  // namespace readers::member1401
