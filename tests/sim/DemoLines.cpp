#include "tests/sim/DemoLines.h"

namespace sim {

void BuildDemoLines(DemoLines& lines) {
  BuildDemoNetwork(lines.meters, kFirstDemoAddresses);
  lines.meters.SetEcho(Echo::Frames);
  // The adapter's line carries the demo network too; only the adapter is asked there.
  BuildDemoNetwork(lines.adapter, kFirstDemoAddresses);
  lines.adapter.SetEcho(Echo::None);
  // The module readers speak to the adapter as master 4 or 240, by module type.
  lines.adapter.SetMasterAddress(0);
  BuildDemoNetwork(lines.modem, kFirstDemoAddresses);
  lines.modem.SetEcho(Echo::Frames);
  lines.modem.AddModem();
}

}  // namespace sim
