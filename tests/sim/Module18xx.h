#pragma once
// A measuring module of the 18xx family (device types 0x18xx, 0x19xx, 0x1Axx) on a simulated
// meter, and its copy in the logging adapter. The meter keeps whole 256-byte archive records,
// 2160 hours from 0x3100 and 1100 days from 0x90000, its error archive at 0xD5000 and its
// parameter-change archive at 0xE0000; the records, pages and values are those of the 14xx
// module builders (RecordValue14xx, ErrorEntry14xx ...) in this generation's places. The EVh
// block (six pairs of 32-bit values) and the module structures of 58 bytes are this family's.
//
//   sim::Meter& meter = net.AddMeter(7, 0x1807, 9, 300);
//   sim::Module18xx spec;                          // module 0, channels A..F = 0..5
//   sim::PlaceModule18xx(meter, spec);             // current records and the EVh block
//   sim::PlaceArchives18xx(meter, 5000, 1500);     // hour and day records, counters
//   sim::PlacePages18xx(meter, spec, {5}, {}, 0);  // device channel 0 wrote 5 records
//   sim::AdapterImage& image = sim::PlaceAdapterImage18xx(adapter, meter, spec, 5000, 1500);
//
// Threads: as Device (the meter's lock is taken by every write).

#include <array>
#include <cstdint>
#include <vector>

#include "tests/sim/Adapter.h"
#include "tests/sim/Meter.h"
#include "tests/sim/Module14xx.h"
#include "tests/sim/Network.h"

namespace sim {

struct Module18xx : Module14xx {
  std::array<uint32_t, 12> evh{};  // the EVh block: pair k = values 2k (first), 2k + 1 (second)
};

// The adapter's 18xx rings: 2160 hour and 1100 day values in arrays with room for 2244 / 1188.
inline constexpr AdapterRings kAdapterRings18xx{kHourRecords2618, kDayRecords2618, 2244, 1188};

// Last measurement, device clock, V2 sums (as PlaceModule14xx) and the EVh block.
void PlaceModule18xx(Meter& meter, const Module18xx& spec);

// Whole hour and day records 1..hours / 1..days (the last 2160 / 1100 kept) and the counters.
void PlaceArchives18xx(Meter& meter, uint32_t hours, uint32_t days);

// Error and parameter-change pages as PlacePages14xx, at this generation's bases.
void PlacePages18xx(Meter& meter, const Module18xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount);

// A float of module m's structure in the information block: 0x100 + stride m + offset.
void PlaceConstant18xx(Meter& meter, int module, uint32_t stride, uint32_t offset, float value);

// The module's copy in the adapter, as PlaceAdapterImage14xx with the 18xx rings.
AdapterImage& PlaceAdapterImage18xx(Adapter& adapter, const Meter& meter, const Module18xx& spec,
                                    uint32_t hours, uint32_t days);

// A whole 18xx meter at `address`: an information block listing one module per entry of
// `moduleTypes` (its low byte, as 0x07 for a 1807 module; flow channel A = module number,
// temperatures and pressures A and B = 0 and 1, energy channel = module number), each module's
// current records, `hours` and `days` archive records and a few error and parameter-change
// records.
Meter& AddMeter18xx(Network& network, uint8_t address, uint16_t type, uint32_t serial,
                    uint16_t version, const std::vector<uint8_t>& moduleTypes, uint32_t hours,
                    uint32_t days);

}  // namespace sim
