#include "tests/sim/Module10xx.h"

#include <cstring>

namespace sim {
namespace {

constexpr int kHourDate = 156, kDayDate = 157;

Bytes Floats(const std::vector<std::pair<size_t, float>>& values, size_t size) {
  Bytes out(size, 0);
  for (const auto& [element, value] : values) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutLE(&out[4 * element], bits, 4);
  }
  return out;
}

}  // namespace

bool HourSlot10xx(int slot) {
  return (slot >= 32 && slot <= 91) || slot == kHourDate || (slot >= 158 && slot <= 165);
}

uint32_t ElementSize10xx(int slot) {
  return (slot >= 32 && slot <= 37) || (slot >= 92 && slot <= 97) || (slot >= 158 && slot <= 165)
             ? 2
             : 4;
}

uint64_t RingValue10xx(int slot, uint32_t k) {
  if (slot == kHourDate) return kHourTimeZero + uint64_t{3600} * k;
  if (slot == kDayDate) return kDayTimeZero + uint64_t{86400} * k;
  const uint64_t v = uint64_t{7919} * static_cast<uint64_t>(slot) + uint64_t{13} * k;
  // Two-byte values run through negative numbers too.
  return ElementSize10xx(slot) == 2 ? (v * 37) & 0xFFFF : v & 0xFFFFFFFF;
}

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
    PutLE(&hourSums[4 * (14 + i)], static_cast<uint32_t>(-150 - 100 * int(i)), 4);  // volume
    PutLE(&hourSums[4 * (20 + i)], 199 + 100 * i, 4);                   // mass
  }
  meter.SetModuleSums(hourSums);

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

void PlaceArchives10xx(Meter& meter, const Module10xx& spec, uint32_t hours, uint32_t days) {
  meter.SetArchiveCounters(0, hours, days);
  std::vector<int> slots{kHourDate, kDayDate};
  for (uint8_t t : spec.temperature)
    if (t < 6) slots.insert(slots.end(), {32 + t, 92 + t});
  for (uint8_t f : spec.flow)
    if (f < 24) slots.insert(slots.end(), {38 + f, 62 + f, 98 + f, 122 + f});
  if (spec.module >= 0 && spec.module < 6) slots.insert(slots.end(), {86 + spec.module, 146 + spec.module});
  if (spec.module >= 0 && spec.module < 8) slots.insert(slots.end(), {158 + spec.module, 166 + spec.module});
  for (int slot : slots) {
    const bool hour = HourSlot10xx(slot);
    meter.PlaceRing(Meter::SlotRing(slot, hour ? kHourRecords : kDayRecords, ElementSize10xx(slot)),
                    hour ? hours : days, [slot](uint32_t k) { return RingValue10xx(slot, k); });
  }
}

Bytes ErrorEntry10xx(uint32_t channel, uint32_t k) {
  Bytes e(8, 0);
  e[0] = static_cast<uint8_t>(1 + channel % 7);
  e[1] = static_cast<uint8_t>(channel);
  e[2] = static_cast<uint8_t>(k);
  e[3] = static_cast<uint8_t>(k >> 8);
  PutLE(&e[4], kHourTimeZero + 60 * k + channel, 4);
  return e;
}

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

void PlacePages10xx(Meter& meter, const Module10xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount) {
  for (uint32_t c = 0; c < deviceCounts.size() && c < 8; ++c)
    meter.PlacePage(meter.ErrorPageAt(PageGeneration::V1, c), deviceCounts[c],
                    [c](uint32_t k) { return ErrorEntry10xx(c, k); });
  const uint32_t m = static_cast<uint32_t>(spec.module);
  for (uint32_t p = 0; p < moduleCounts.size() && p < 6; ++p)
    meter.PlacePage(meter.ErrorChannelPageAt(PageGeneration::V1, m, p), moduleCounts[p],
                    [p](uint32_t k) { return ErrorEntry10xx(100 + p, k); });
  meter.PlacePage(meter.EventPageAt(PageGeneration::V1, m), editCount, EditEntry10xx);
}

}  // namespace sim
