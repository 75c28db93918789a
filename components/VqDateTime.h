#pragma once
// TVqDateTime: the platform's floating-point date-time (days since 30 December 1899, the time
// as the fraction) to signed seconds since 1 January 2000. Any thread.

#include <cstdint>

class TVqDateTime {
 public:
  explicit TVqDateTime(void* owner = nullptr) { (void)owner; }
  // 86400 x whole days since 2000 (toward zero) + the time of day, taken as the platform
  // decoded it (rounded to milliseconds, the milliseconds dropped); kept in 32 bits.
  int32_t GetSec(double dateTime) const;
};
