#pragma once
// The devices of the whole-road test, one row per family: how the simulator holds the device
// (its archives, error pages and the counters' advance), how the program finds it and which
// tables, viewer and cells it must come to. Values come from the simulator's builders, so a
// row states what the device holds, not what the program made of it. Any thread (the
// networks' locks).

#include <cstdint>
#include <string>
#include <vector>

#include "tests/sim/Sim.h"

namespace e2etest {

// Archive sizes: small, not wrapped, so every record is read and the test stays short.
inline constexpr uint32_t kHours = 40, kDays = 3, kMoreHours = 7, kMoreDays = 1;
// Error records of device channel 0 before and after the advance.
inline constexpr uint32_t kErrors = 3, kMoreErrors = 2;

enum class Way {
  Search,   // the new-connection search on a two-wire meter line
  Adapter,  // the adapter dialog on the adapter's direct line
};

// The simulated line of one row and what sits on it.
struct RoadNetwork {
  sim::Network line;    // on the pseudo-terminal
  sim::Network source;  // the meter whose copy the adapter keeps (never on a line)
  sim::Meter* meter = nullptr;
  sim::Adapter* adapter = nullptr;
  sim::AdapterImage* image = nullptr;
};

// One cell the viewer must show: `text(k)` for record k in column `column`.
struct RoadCell {
  int column;
  std::string (*text)(uint32_t k);
};

struct RoadFamily {
  const char* name;
  Way way;
  uint8_t address;          // the searched address (Search)
  std::string tablePrefix;  // "" (10xx) or "V2"
  std::vector<std::string> moduleTables;  // hour and day tables of the module's reader
  std::string viewerType;                 // "1001": GKVIEW1001
  std::vector<RoadCell> hourCells;        // Hour tab, row k = record k
  std::vector<RoadCell> dayCells;         // Day tab: the start and the volume of day k
  int volumeDecimals;                     // of the volume column and its total
  // The Error tab's rows, cells joined by " | ", when device channel 0 has written `errors`
  // records (oldest first).
  std::vector<std::string> (*errorRows)(uint32_t errors);
  void (*build)(RoadNetwork& road);
  void (*advance)(RoadNetwork& road, uint32_t hours, uint32_t days, uint32_t errors);
  int32_t modules = 1;  // the device's modules, every one read by an update

  void Build(RoadNetwork& road) const { build(road); }
  void Advance(RoadNetwork& road, uint32_t hours, uint32_t days, uint32_t errors) const {
    advance(road, hours, days, errors);
  }
};

// Texts as the viewer shows them: device seconds as "dd.mm.yy hh:mm:ss", an operating time
// as "h:mm:ss", a number in fixed notation.
std::string DeviceTimeText(uint64_t seconds);
std::string WorkTimeText(uint64_t seconds);
std::string FixedText(double value, int decimals);

// The rows: a 10xx, a 14xx and an 18xx meter, a 0x1900 device and the 14xx device behind the
// logging adapter.
std::vector<const RoadFamily*> RoadFamilies();

}  // namespace e2etest
