#pragma once
// Module type 180B: the tables and quantities of its twin 140B (temperatures A..F); no EVh
// block; the adapter link's resends are not shown.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata140B/Member.h"

namespace readers::member180B {

inline constexpr Member kMember = [] {
  Member m = V18Twin(0x180B, member140B::kMember);
  m.requestEVh = false;
  m.adapterRepetitionText = false;
  return m;
}();

}  // namespace readers::member180B
