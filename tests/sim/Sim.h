#pragma once
// The simulated device network: meters of the 10xx, 14xx and 18xx families, the logging
// adapter and a Hayes modem on the far side of a pseudo-terminal or an in-process socket pair.
// Test infrastructure; it shares no frame, sum or record code with devcom/.
//
//   sim::Network net;
//   sim::Meter& m = net.AddMeter(7, 0x1405, 123456, 240);  // address, type, serial, version
//   m.SetArchiveCounters(0, 2500, 120);                     // hours and days written
//   m.PlaceRing(m.HourRing(sim::V2FieldDate(), 4), 2500,   // V2 hour ring, date field
//               [](uint32_t k) { return 1000 + k; });      // value of record k (1..2500)
//   m.PlacePage(m.EventPageAt(sim::PageGeneration::V2, 0), 20, entryOf);  // 16-slot page
//   sim::Meter& old = net.AddMeter(5, 0x1001, 77);          // 10xx: rings at flash-map slots
//   old.PlaceRing(sim::Meter::SlotRing(38, sim::kHourRecords, 4), 1500, valueOf);
//   sim::Adapter& a = net.AddAdapter();                     // address 203
//   sim::AdapterImage& img = a.AddImage(sim::DefaultInfoBlock(m.GetIdentity()));
//   m.AddFault(sim::Fault::Silent(1));                      // faults on the next replies
//   net.SetEcho(sim::Echo::Frames); net.SetBaud(9600);     // line properties
//   auto line = net.OpenPty();                              // its own thread
//   std::string path = line->Path();                        // open it as the serial port
//
// Without a thread: sim::Bytes reply = net.Feed(sim::BuildRequest(7, 0x0F, {}));
// Raw-byte tests: sim::Port port = line->TakeClient(); port.Write(...); port.Read(n, timeout).
// The command `netr-sim` starts a described network on a pseudo-terminal and prints its path.

#include "tests/sim/Adapter.h"
#include "tests/sim/Bytes.h"
#include "tests/sim/Fault.h"
#include "tests/sim/Frame.h"
#include "tests/sim/Layout.h"
#include "tests/sim/Line.h"
#include "tests/sim/Meter.h"
#include "tests/sim/Modem.h"
#include "tests/sim/Module10xx.h"
#include "tests/sim/Module14xx.h"
#include "tests/sim/Module18xx.h"
#include "tests/sim/Network.h"
#include "tests/sim/Port.h"
#include "tests/sim/Records.h"
