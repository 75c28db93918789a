#pragma once
// The demo's three lines, one per way into the program (the command's --demo-lines, started by
// `scripts/run --demo`):
//   Meters:  the two-wire meter network (every frame echoed) with the demo meters at the first
//            addresses 1, 2, 3 and 4, so a search reaches them at once;
//   Adapter: the logging adapter at 203 with its device images, on a direct line without echo,
//            as a real adapter is connected;
//   Modem:   a Hayes modem whose dial connects to the same kind of meter network.
// Any thread (each network's lock).

#include "tests/sim/Demo.h"
#include "tests/sim/Network.h"

namespace sim {

inline constexpr DemoAddresses kFirstDemoAddresses = {1, 2, 3, 4};

struct DemoLines {
  Network meters;
  Network adapter;
  Network modem;
};

void BuildDemoLines(DemoLines& lines);

}  // namespace sim
