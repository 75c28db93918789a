#pragma once
// A small demonstration network for manual runs and the demo: a 10xx meter at 5 (type 0x1001),
// a 14xx meter at 7 (0x1405, V2 archive of 256-byte records), an 18xx meter at 9 (type 0x1800
// with a 1801, a 1809 and a 180A module and the extra temperature and pressure modules 180B and
// 180C), a 0x1900 device at 11 (modules 1802, 1804, 1806, 1805, 1807 and 1808) (the addresses
// may be chosen, these are the defaults) and the logging adapter at 203 holding images of the
// first two. Each meter and image carries current values, hour and day archives of a meter
// that has run for three years (every ring turned over, so the oldest record held is numbered
// well above 1), error records and parameter changes with codes the viewers list (constant
// temperature and pressure, clock, Dpr) of every module; a module read with a constant from
// its meter (the 1806's "TConst", the 1807's "TD") finds a realistic one where its reader reads
// it. Any thread (the network's lock).

#include "tests/sim/Network.h"

namespace sim {

// Where the demo network's meters sit.
struct DemoAddresses {
  uint8_t meter1000 = 5;
  uint8_t meter1400 = 7;
  uint8_t meter1800 = 9;
  uint8_t device1900 = 11;
};

void BuildDemoNetwork(Network& network, const DemoAddresses& addresses = {});

}  // namespace sim
