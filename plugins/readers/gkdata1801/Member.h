#pragma once
// Module type 1801: the tables and quantities of its twin 1401 (flow channel A).

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1401/Member.h"

namespace readers::member1801 {

inline constexpr Member kMember = V18Twin(0x1801, member1401::kMember);

}  // namespace readers::member1801
