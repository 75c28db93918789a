#pragma once
// Module type 140A: the quantities of its twin 100A (temperatures A, B and C; flow channels A,
// B and C; thermal power and energy) over the V2 layout.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata100A/Member.h"

namespace readers::member140A {

inline constexpr Member kMember = V2Twin(0x140A, member100A::kMember);

}  // namespace readers::member140A
