/*
 * Turns a floating-point day count into whole seconds by adding up the day part and the time of
 * day separately.
 */
#include "components/VqDateTime.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kFirstOf2000 = 36526.0;  // 1 January 2000 in days since 30 December 1899
constexpr int64_t kMsPerDay = 86400000;
}  // namespace

int32_t TVqDateTime::GetSec(double dateTime) const {
  const double d = dateTime - kFirstOf2000;
  if (!std::isfinite(d) || std::fabs(d) > 1e12) return 0;
  const auto days = static_cast<int64_t>(std::trunc(d));
  const int64_t ms = std::llabs(std::llround(d * static_cast<double>(kMsPerDay))) % kMsPerDay;
  const int64_t timeOfDay = ms / 3600000 * 3600 + ms / 60000 % 60 * 60 + ms / 1000 % 60;
  // Only the low 32 bits are kept, so totals beyond about 24855 days from 2000 wrap around.
  return static_cast<int32_t>(static_cast<uint32_t>(days * 86400 + timeOfDay));
}
