#pragma once
// Module type 140B: the quantities of its twin 100B (temperatures A..F; a channel set to 255
// is absent) over the V2 layout; no stop time in "V2Current"; "V2TFDay" keeps the low 2 bytes
// of each day value.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata100B/Member.h"

namespace readers::member140B {

inline constexpr TableException kException{"V2TFDay", "TF,4,2,0,true"};

inline constexpr Member kMember = [] {
  Member m = V2Twin(0x140B, member100B::kMember);
  m.currentStop = false;
  m.exception = &kException;
  return m;
}();

}  // namespace readers::member140B
