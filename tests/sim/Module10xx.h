#pragma once
// A measuring module of the 10xx family on a simulated meter: its current-value records, its
// hour and day archive rings at the built-in flash-map slots, and its error and
// parameter-change pages. Every value is a fixed function of where it lies and of its record
// number, so a test can read the meter's memory back and compare.
//
//   sim::Module10xx spec;                      // module 0, channels A..F = 0..5, flows 0..2
//   sim::PlaceModule10xx(meter, spec);         // current records
//   sim::PlaceArchives10xx(meter, spec, 5000, 300);  // hour and day rings, counters
//   sim::PlacePages10xx(meter, spec, {5}, {}, 0);    // device channel 0 wrote 5 records
//
// Threads: as Device (the meter's lock is taken by every write).

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/sim/Adapter.h"
#include "tests/sim/Meter.h"

namespace sim {

struct Module10xx {
  int module = 0;  // module number 0..7
  std::array<uint8_t, 6> temperature{0, 1, 2, 3, 4, 5};  // device temperature channels
  std::array<uint8_t, 3> flow{0, 1, 2};                   // device flow channels
  uint32_t clock = 849'398'400;  // device time of the current values (2026-12-01 00:00)
};

// Ring slots of the built-in map whose values are hour (else day) and 2-byte (else 4-byte).
bool HourSlot10xx(int slot);
uint32_t ElementSize10xx(int slot);
// The value of record k (from 1) of the ring at `slot` (156/157: the record's device time).
uint64_t RingValue10xx(int slot, uint32_t k);

// Record k of the hour ring ends at kHourTimeZero + 3600 k, of the day ring at
// kDayTimeZero + 86400 k.
constexpr uint32_t kHourTimeZero = 800'000'000, kDayTimeZero = 800'000'000 - 86400;

// Current records: last measurement, device clock, hour sums, all sums and hour stop times.
void PlaceModule10xx(Meter& meter, const Module10xx& spec);

// The module's rings (dates, six temperature channels, its flow channels' volume and mass,
// its energy and stop time) with `hours` and `days` records written, and the counters; a
// ring's values are RingValue10xx's unless the caller gives its own.
using RingValues10xx = std::function<uint64_t(int slot, uint32_t k)>;
void PlaceArchives10xx(Meter& meter, const Module10xx& spec, uint32_t hours, uint32_t days,
                       const RingValues10xx& value = RingValue10xx);

// Error pages: device channel c has written deviceCounts[c] records, module channel p of
// spec.module moduleCounts[p], the module's parameter-change page editCount.
void PlacePages10xx(Meter& meter, const Module10xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount);
// The family's pages for PlaceModulePages (on another device, an adapter image's copies).
ModulePages Pages10xx();

// The module's copy in the adapter: the meter's current records, the counters and every ring
// of PlaceArchives10xx in the adapter's group arrays. Its pages: PlaceModulePages with
// Pages10xx at the image's archive bases.
AdapterImage& PlaceAdapterImage10xx(Adapter& adapter, const Meter& meter, const Module10xx& spec,
                                    uint32_t hours, uint32_t days,
                                    const RingValues10xx& value = RingValue10xx);
// The 8-byte error entry k of device channel c (module channel: c = 100 + p) and the 16-byte
// parameter-change entry k.
Bytes ErrorEntry10xx(uint32_t channel, uint32_t k);
Bytes EditEntry10xx(uint32_t k);

}  // namespace sim
