#pragma once
// A measuring module of the 14xx family on a simulated meter (and its copy in the logging
// adapter): the current records with the V2 sums, whole V2 archive records in the meter's
// layout (256-byte records with pressure channels 0..2 from firmware 240 on, 264 bytes with
// pressure channels 0..4 below), the adapter's arrays of the same values, and the V2 error and parameter-change pages with their check words. Every value is a
// fixed function of where it lies and of its record number, so a test can compare.
//
//   sim::Module14xx spec;                         // module 0, channels A..F = 0..5
//   sim::PlaceModule14xx(meter, spec);            // current records
//   sim::PlaceArchives14xx(meter, 5000, 300);     // hour and day records, counters
//   sim::PlacePages14xx(meter, spec, {5}, {}, 0); // device channel 0 wrote 5 records
//   sim::AdapterImage& image = sim::PlaceAdapterImage14xx(adapter, meter, spec, 5000, 300);
//
// Threads: as Device (the meter's lock is taken by every write).

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/sim/Adapter.h"
#include "tests/sim/Meter.h"

namespace sim {

struct Module14xx {
  int module = 0;                                         // module number 0..5
  std::array<uint8_t, 6> temperature{0, 1, 2, 3, 4, 5};  // TSA..TSF
  std::array<uint8_t, 3> flow{0, 1, 2};                   // FSA..FSC
  std::array<uint8_t, 2> pressure{0, 1};                  // PSA, PSB
  uint32_t clock = 849'398'400;  // device time of the current values (2026-12-01 00:00)
};

// The value of the field at `field` (V2Field...) of hour (else day) record k, as many bytes as
// the field holds; the date field holds the record's device time.
uint64_t RecordValue14xx(bool hour, uint32_t field, uint32_t k);
// Bytes of the field at `field`: 4 (date, stop, temperature, pressure) or 8.
uint32_t FieldSize14xx(uint32_t field);

// Last measurement (temperature k = 20.5 + k, pressure k = 0.5 + k, flows, powers), device
// clock, and the V2 sums record (stop time of module m, energy, volume and mass of channel k).
void PlaceModule14xx(Meter& meter, const Module14xx& spec);
float LastMeasureValue14xx(int element);
uint64_t SumsValue14xx(uint32_t offset);

// Whole hour and day records 1..hours / 1..days (the last 1080 / 550 kept) and the counters;
// a field's value is RecordValue14xx's unless the caller gives its own.
using RecordValues14xx = std::function<uint64_t(bool hour, uint32_t field, uint32_t k)>;
void PlaceArchives14xx(Meter& meter, uint32_t hours, uint32_t days,
                       const RecordValues14xx& value = RecordValue14xx);

// Error pages: device channel c has written deviceCounts[c] records, module channel p of
// spec.module moduleCounts[p], the module's parameter-change page editCount.
void PlacePages14xx(Meter& meter, const Module14xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount);
// The family's pages for PlaceModulePages (on another device, an adapter image's copies).
ModulePages Pages14xx();
// The 10-byte error entry k of device channel c (module channel p: c = 100 + p) and the
// 18-byte parameter-change entry k, each ending in its check word.
Bytes ErrorEntry14xx(uint32_t channel, uint32_t k);
Bytes EditEntry14xx(uint32_t k);
// A first-generation entry followed by its check word.
Bytes WithCheck14xx(Bytes entry);

// The constant temperature of module m in the meter's information block (0x100 + 50 m + offset).
void PlaceConstant14xx(Meter& meter, int module, uint32_t offset, float value);

// The module's copy in the adapter: the current records, the counters, one array per channel
// of every quantity with the meter's values (the energy array of the module holds the record
// field of its flow channel A) and the same error pages. `value` is the one the meter's archives
// were placed with.
AdapterImage& PlaceAdapterImage14xx(Adapter& adapter, const Meter& meter, const Module14xx& spec,
                                    uint32_t hours, uint32_t days,
                                    const RecordValues14xx& value = RecordValue14xx);

// The adapter's rings of a device generation: records held, and the room of one array (its
// channel step is the room times the element size).
struct AdapterRings {
  uint32_t hourRecords, dayRecords;
  uint32_t hourRoom, dayRoom;
};
inline constexpr AdapterRings kAdapterRings14xx{kHourRecords, kDayRecords, 1122, 594};
// As PlaceAdapterImage14xx, with the rings of `rings`.
AdapterImage& PlaceAdapterImageV2(Adapter& adapter, const Meter& meter, const Module14xx& spec,
                                  uint32_t hours, uint32_t days, const AdapterRings& rings,
                                  const RecordValues14xx& value = RecordValue14xx);

}  // namespace sim
