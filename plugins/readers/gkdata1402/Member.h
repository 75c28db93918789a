#pragma once
// Module type 1402: the quantities of its twin 1002 (temperature A; flow channel A) over the V2
// layout; the parameter-change check word in a 4-byte field.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1002/Member.h"

namespace readers::member1402 {

inline constexpr Member kMember = [] {
  Member m = V2Twin(0x1402, member1002::kMember);
  m.editCrcWidth = 4;
  return m;
}();

}  // namespace readers::member1402
