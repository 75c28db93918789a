/*
 * Fills a simulated meter, and optionally an adapter image of it, with values computed from slot,
 * channel and record number. PlaceModule10xx writes the current records, PlaceArchives10xx the
 * rings and counters, PlacePages10xx the error and change pages. PlaceAdapterImage10xx copies the
 * current records out of the meter, so PlaceModule10xx has to run first, but it computes the rings
 * again. The two sets of rings agree only if both calls get the same spec, counts and value
 * function.
 */
#include "tests/sim/Module10xx.h"


namespace sim {
namespace {

constexpr int kHourDate = 156, kDayDate = 157;

// The first number of each pair counts 4-byte elements: element 14 lands in bytes 56..59. Elements
// not listed stay 0, and the caller keeps them all within `size`.
Bytes Floats(const std::vector<std::pair<size_t, float>>& values, size_t size) {
  Bytes out(size, 0);
  for (const auto& [element, value] : values) PutFloatLE(&out[4 * element], value);
  return out;
}

// The ring slots PlaceArchives10xx fills for the module.
std::vector<int> ArchiveSlots10xx(const Module10xx& spec) {
  // A channel or module number out of range adds no slot. The default spec gives 30 rings: 2
  // dates, 12 for temperatures, 12 for flows, 2 for energy and 2 for stop time.
  std::vector<int> slots{kHourDate, kDayDate};
  for (uint8_t t : spec.temperature)
    if (t < 6) slots.insert(slots.end(), {32 + t, 92 + t});
  for (uint8_t f : spec.flow)
    if (f < 24) slots.insert(slots.end(), {38 + f, 62 + f, 98 + f, 122 + f});
  // Modules 6 and 7 have stop time rings but no energy rings.
  if (spec.module >= 0 && spec.module < 6) slots.insert(slots.end(), {86 + spec.module, 146 + spec.module});
  if (spec.module >= 0 && spec.module < 8) slots.insert(slots.end(), {158 + spec.module, 166 + spec.module});
  return slots;
}

// Where the adapter keeps a slot's ring: its archive group, the channel in the group and the
// channel step.
struct AdapterRing {
  int group;
  uint32_t channel;
  uint32_t step;
};

// Slots 38..91 and 98..151 are runs of six channels per group. Slot 45 is (45 - 38) / 6 = 1, so
// group 3, whose first slot is 44, channel 1. The step belongs to the array and not to hour or
// day: the hour temperatures at 32..37 use kDayStep4. The last return takes whatever is left, so
// pass only slots from ArchiveSlots10xx.
AdapterRing AdapterRingOf(int slot) {
  constexpr uint32_t kSmall = 1320, kDay = AdapterImage::kDayStep4, kHour = AdapterImage::kHourStep4;
  const auto at = [](int group, int first, int s, uint32_t step) {
    return AdapterRing{group, static_cast<uint32_t>(s - first), step};
  };
  if (slot == kHourDate) return {0, 0, 0};
  if (slot == kDayDate) return {13, 0, 0};
  if (slot >= 32 && slot <= 37) return at(1, 32, slot, kDay);
  if (slot >= 38 && slot <= 91) return at(2 + (slot - 38) / 6, 38 + (slot - 38) / 6 * 6, slot, kHour);
  if (slot >= 92 && slot <= 97) return at(14, 92, slot, kSmall);
  if (slot >= 98 && slot <= 151) return at(15 + (slot - 98) / 6, 98 + (slot - 98) / 6 * 6, slot, kDay);
  if (slot >= 152 && slot <= 153) return at(12, 152, slot, kHour);
  if (slot >= 154 && slot <= 155) return at(25, 154, slot, kDay);
  if (slot >= 158 && slot <= 165) return at(11, 158, slot, kDay);
  return at(24, 166, slot, kDay);  // 166..173
}

}  // namespace

// Picks both the ring length and the record count in the placing functions, so a slot on the wrong
// side gets the wrong ones of both.
bool HourSlot10xx(int slot) {
  return (slot >= 32 && slot <= 91) || slot == kHourDate || (slot >= 158 && slot <= 165);
}

uint32_t ElementSize10xx(int slot) {
  return (slot >= 32 && slot <= 37) || (slot >= 92 && slot <= 97) || (slot >= 158 && slot <= 165)
             ? 2
             : 4;
}

// Slot 38, record 1 gives 7919 * 38 + 13 = 300935. In the two-byte slot 32 record 1 gives 4929 and
// each further record adds 481, so record 59 holds 32827, which reads as -32709 when signed.
uint64_t RingValue10xx(int slot, uint32_t k) {
  if (slot == kHourDate) return kHourTimeZero + uint64_t{3600} * k;
  if (slot == kDayDate) return kDayTimeZero + uint64_t{86400} * k;
  const uint64_t v = uint64_t{7919} * static_cast<uint64_t>(slot) + uint64_t{13} * k;
  // Two-byte values run through negative numbers too.
  return ElementSize10xx(slot) == 2 ? (v * 37) & 0xFFFF : v & 0xFFFFFFFF;
}

// Only spec.clock is used; all six channels get values whichever ones the spec names. Elements
// 6..13 and 32..37 of the last measurement stay 0.
void PlaceModule10xx(Meter& meter, const Module10xx& spec) {
  std::vector<std::pair<size_t, float>> last;
  for (size_t i = 0; i < 6; ++i) last.push_back({i, 20.5f + static_cast<float>(i)});
  for (size_t i = 0; i < 6; ++i) last.push_back({14 + i, 1.25f * static_cast<float>(i + 1)});
  for (size_t i = 0; i < 6; ++i) last.push_back({20 + i, 2.5f * static_cast<float>(i + 1)});
  for (size_t i = 0; i < 6; ++i) last.push_back({26 + i, 0.125f * static_cast<float>(i + 1)});
  meter.SetLastMeasure(Floats(last, 152));

  Bytes flags(24, 0);
  PutLE(&flags[0], spec.clock, 4);
  meter.SetDeviceFlags(flags);

  Bytes hourSums(248, 0);
  for (size_t i = 0; i < 6; ++i) {
    PutLE(&hourSums[4 * (8 + i)], 12345 + 1000 * i, 4);                 // energy
    // Negative on purpose of the data: channel 1 holds -250 as a 32-bit two's complement number.
    PutLE(&hourSums[4 * (14 + i)], static_cast<uint32_t>(-150 - 100 * int(i)), 4);  // volume
    PutLE(&hourSums[4 * (20 + i)], 199 + 100 * i, 4);                   // mass
  }
  meter.SetModuleSums(hourSums);

  // Three blocks of six 8-byte totals start at 0, 48 and 96, a million apart so that a mixed-up
  // block shows. The stop times of eight modules fill the last 32 bytes.
  Bytes sums(560, 0);
  for (size_t i = 0; i < 6; ++i) {
    PutLE(&sums[8 * i], 1'000'000 + 1000 * i, 8);
    PutLE(&sums[48 + 8 * i], 2'000'000 + 1000 * i, 8);
    PutLE(&sums[96 + 8 * i], 3'000'000 + 1000 * i, 8);
  }
  for (size_t m = 0; m < 8; ++m) PutLE(&sums[528 + 4 * m], 7200 + m, 4);
  meter.SetAllSums(sums);

  Bytes stops(16, 0);
  for (size_t m = 0; m < 8; ++m) PutLE(&stops[2 * m], 60 + m, 2);
  meter.SetStopTime(stops);
}

void PlaceArchives10xx(Meter& meter, const Module10xx& spec, uint32_t hours, uint32_t days,
                       const RingValues10xx& value) {
  meter.SetArchiveCounters(0, hours, days);
  for (int slot : ArchiveSlots10xx(spec)) {
    const bool hour = HourSlot10xx(slot);
    meter.PlaceRing(Meter::SlotRing(slot, hour ? kHourRecords : kDayRecords, ElementSize10xx(slot)),
                    hour ? hours : days, [&value, slot](uint32_t k) { return value(slot, k); });
  }
}

// Channel 100, record 300 gives bytes 3, 100, 44, 1 and the time 800018100. Adding the channel to
// the time keeps equal record numbers of different channels apart.
Bytes ErrorEntry10xx(uint32_t channel, uint32_t k) {
  Bytes e(8, 0);
  e[0] = static_cast<uint8_t>(1 + channel % 7);
  e[1] = static_cast<uint8_t>(channel);
  e[2] = static_cast<uint8_t>(k);
  e[3] = static_cast<uint8_t>(k >> 8);
  PutLE(&e[4], kHourTimeZero + 60 * k + channel, 4);
  return e;
}

// Record 7 gives bytes 12, 1, 1, 7, the time 800000210 and the values 1007 and 2007. The fourth
// byte wraps at 256, while the two values keep the whole record number.
Bytes EditEntry10xx(uint32_t k) {
  Bytes e(16, 0);
  e[0] = static_cast<uint8_t>(10 + k % 5);
  e[1] = 1;
  e[2] = static_cast<uint8_t>(k % 3);
  e[3] = static_cast<uint8_t>(k);
  PutLE(&e[4], kHourTimeZero + 30 * k, 4);
  PutLE(&e[8], 1000 + k, 4);
  PutLE(&e[12], 2000 + k, 4);
  return e;
}

ModulePages Pages10xx() {
  return {PageGeneration::V1, 6, ErrorEntry10xx, EditEntry10xx};
}

void PlacePages10xx(Meter& meter, const Module10xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount) {
  PlaceModulePages(meter, meter.ErrorBase(), meter.EventBase(), spec.module, Pages10xx(),
                   deviceCounts, moduleCounts, editCount);
}

AdapterImage& PlaceAdapterImage10xx(Adapter& adapter, const Meter& meter, const Module10xx& spec,
                                    uint32_t hours, uint32_t days, const RingValues10xx& value) {
  // The image gets the default block for the meter's identity; a block changed in the meter's
  // flash is not carried over.
  AdapterImage& image = adapter.AddImage(DefaultInfoBlock(meter.GetIdentity()));
  // Reading through the pointer words follows a record that a test has moved in RAM.
  image.SetLastMeasure(meter.ReadRam(meter.PointerWord(Meter::kWordLast), 152));
  image.SetDeviceFlags(meter.ReadRam(meter.PointerWord(Meter::kWordDeviceFlags), 12));
  image.SetSums(meter.ReadFlash(kAllSumsAddress, 560));
  image.SetHourSums(meter.ReadRam(meter.PointerWord(Meter::kWordSums), 248));
  image.SetStopTime(meter.ReadRam(meter.PointerWord(Meter::kWordStopTime), 16));
  image.SetArchiveCounters(0, hours, days);
  for (int slot : ArchiveSlots10xx(spec)) {
    const bool hour = HourSlot10xx(slot);
    const AdapterRing ring = AdapterRingOf(slot);
    adapter.PlaceRing(image.Ring(ring.group, ring.channel, ring.step,
                                 hour ? kHourRecords : kDayRecords, ElementSize10xx(slot)),
                      hour ? hours : days, [&value, slot](uint32_t k) { return value(slot, k); });
  }
  return image;
}

}  // namespace sim
