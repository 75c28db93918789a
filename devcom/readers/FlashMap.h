#pragma once
// The meter's flash map: 178 flash addresses (slots) the meter readers read from. Each reader
// generation keeps one table per deliverable (devcom is linked into each deliverable on its
// own), shared by all its instances, loaded with the built-in layout.
//
// Threads: device thread. The readers change a table only between readings.

#include <array>
#include <cstdint>

#include "devcom/readers/MeterRecords.h"

constexpr int kFlashSlots = 178;
using TFlashAddress = std::array<int32_t, kFlashSlots>;

namespace flashmap {

// Slots the components use themselves.
constexpr int kPointerBlock = 2;
constexpr int kInfoBlock = 3;
constexpr int kEditCounters = 26;
constexpr int kDaySums = 27;
constexpr int kAllSums = 28;
constexpr int kLoadOnly = 29;
constexpr int kArchiveCounters = 30;
constexpr int kHourRings = 38;  // + channel
constexpr int kDayRings = 98;   // + channel
constexpr int kErrorArchive = 174;
constexpr int kEventArchive = 175;
constexpr int kErrorArchive2618 = 176;
constexpr int kEventArchive2618 = 177;

// Where a generation keeps its error and event archive bases.
struct ArchiveSlots {
  int error;
  int event;
};
constexpr ArchiveSlots kArchiveSlots6x6{kErrorArchive, kEventArchive};
constexpr ArchiveSlots kArchiveSlots2618{kErrorArchive2618, kEventArchive2618};

// The built-in layout.
const TFlashAddress& BuiltIn();

// Writes the built-in layout into slots 0..28, 30..173 and the two archive slots; the other
// slots keep their values.
void SetDefault(TFlashAddress& map, ArchiveSlots archive);

// Rebases the map onto a module stored in the logging adapter (the descriptor's base plus its
// offsets); the archive bases go into `archive`. Slots 2 and 30 and the rest keep their values.
void Rebase(TFlashAddress& map, const SDevR88& d, ArchiveSlots archive);

}  // namespace flashmap
