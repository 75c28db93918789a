/*
 * Fills a flash map either from a layout fixed at compile time or from the descriptor of a stored
 * module. Both routes write evenly spaced rows of slots through Run and put the archive bases into
 * the slot pair the caller passes. They change the caller's table in place, so a slot that a call
 * does not write keeps its earlier value.
 */
#include "devcom/readers/FlashMap.h"

namespace flashmap {
namespace {

constexpr uint32_t kStepSmall = 1320;
constexpr uint32_t kStepDay = 2376;
constexpr uint32_t kStepHour = 4488;

// Fills slots first..last with start + step x (k - first).
constexpr void Run(TFlashAddress& m, int first, int last, uint32_t start, uint32_t step) {
  for (int k = first; k <= last; ++k)
    m[k] = static_cast<int32_t>(start + step * static_cast<uint32_t>(k - first));
}

constexpr TFlashAddress MakeBuiltIn() {
  TFlashAddress m{};
  m[0] = 0;
  m[1] = 1;
  m[2] = 0x10;
  m[3] = 0x100;
  Run(m, 4, 9, 0x300, 0x200);
  Run(m, 10, 16, 0xF00, 0x20);
  m[17] = 0x1000;
  m[18] = 0x1080;
  m[19] = 0x1200;
  Run(m, 20, 25, 0x1400, 0x200);
  m[26] = 0x2000;
  m[27] = 0x2100;
  m[28] = 0x2500;
  m[29] = 0x2800;
  m[30] = 0x2900;
  m[31] = 0x2A00;
  Run(m, 32, 37, 0x4410, kStepDay);
  Run(m, 38, 91, 0x7BC0, kStepHour);
  Run(m, 92, 97, 0x42A50, kStepSmall);
  Run(m, 98, 151, 0x44940, kStepDay);
  Run(m, 152, 153, 0x64080, kStepHour);
  Run(m, 154, 155, 0x66390, kStepDay);
  m[156] = 0x67620;
  m[157] = 0x687A0;
  Run(m, 158, 165, 0x690E8, kStepDay);
  Run(m, 166, 173, 0x6DB28, kStepDay);
  m[174] = 0x72568;
  m[175] = 0x74458;
  m[176] = 0xD5000;
  m[177] = 0xE0000;
  return m;
}

// Evaluated at compile time, so a table in another source file that is initialized from BuiltIn()
// at startup finds the values present whatever the initialization order.
constexpr TFlashAddress kBuiltIn = MakeBuiltIn();

}  // namespace

const TFlashAddress& BuiltIn() { return kBuiltIn; }

void SetDefault(TFlashAddress& map, ArchiveSlots archive) {
  for (int k = 0; k <= 173; ++k)
    if (k != kLoadOnly) map[k] = kBuiltIn[k];
  map[archive.error] = kBuiltIn[archive.error];
  map[archive.event] = kBuiltIn[archive.event];
}

void Rebase(TFlashAddress& map, const SDevR88& d, ArchiveSlots archive) {
  const uint32_t base = d.Base();
  auto row = [&](int first, int last, uint32_t offset, uint32_t step) {
    Run(map, first, last, offset + base, step);
  };
  map[kInfoBlock] = static_cast<int32_t>(base);
  // The descriptor words do not run in slot order: W(0) belongs to slot 156 and W(13) to slot 157.
  map[156] = static_cast<int32_t>(d.W(0) + base);
  map[157] = static_cast<int32_t>(d.W(13) + base);
  row(32, 37, d.W(1), kStepDay);
  // Nine groups of six slots, each group with its own start: g = 1 fills slots 44 to 49 from base
  // + W(3), 4488 bytes apart.
  for (int g = 0; g <= 8; ++g) row(38 + 6 * g, 43 + 6 * g, d.W(2 + g), kStepHour);
  row(158, 165, d.W(11), kStepDay);
  row(152, 153, d.W(12), kStepHour);
  row(92, 97, d.W(14), kStepSmall);
  for (int g = 0; g <= 8; ++g) row(98 + 6 * g, 103 + 6 * g, d.W(15 + g), kStepDay);
  row(166, 173, d.W(24), kStepDay);
  row(154, 155, d.W(25), kStepDay);
  map[archive.error] = static_cast<int32_t>(base + d.ErrorArchive());
  map[archive.event] = static_cast<int32_t>(base + d.EventArchive());
}

}  // namespace flashmap
