#pragma once
// Module type 180C: the tables and quantities of its twin 140C (pressures A and B); no EVh
// block.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata140C/Member.h"

namespace readers::member180C {

inline constexpr Member kMember = [] {
  Member m = V18Twin(0x180C, member140C::kMember);
  m.requestEVh = false;
  return m;
}();

}  // namespace readers::member180C
