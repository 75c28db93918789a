#pragma once
// Module type 1806: the tables and quantities of its twin 1406 (temperature A; flow channel A;
// thermal power and energy; the constant temperature at 0x100 + 50 x module + 74); the
// energy corrected by the EVh pair of flow channel A as unsigned values.

#include "plugins/readers/core/Member.h"
#include "plugins/readers/gkdata1406/Member.h"

namespace readers::member1806 {

inline constexpr Member kMember = [] {
  Member m = V18Twin(0x1806, member1406::kMember);
  m.evhCorrection = EVhCorrection::Unsigned;
  return m;
}();

}  // namespace readers::member1806
