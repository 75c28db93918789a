#pragma once
// Module type 1802: the tables and quantities of its twin 1402 (temperature A; flow channel A;
// the parameter-change check word in a 4-byte field).

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1402/Member.h"

namespace readers::member1802 {

inline constexpr Member kMember = V18Twin(0x1802, member1402::kMember);

}  // namespace readers::member1802
