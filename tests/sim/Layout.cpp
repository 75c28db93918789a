/*
 * Looks up a slot's flash address in a table of inclusive slot ranges, each with a base and a
 * constant step.
 */
#include "tests/sim/Layout.h"

namespace sim {

uint32_t DefaultFlashSlot(int k) {
  struct Group {
    int first, last;
    uint32_t base, step;
  };
  static constexpr Group kGroups[] = {
      {0, 0, 0, 0},           {1, 1, 1, 0},           {2, 2, 0x10, 0},
      {3, 3, 0x100, 0},       {4, 9, 0x300, 0x200},   {10, 16, 0xF00, 0x20},
      {17, 17, 0x1000, 0},    {18, 18, 0x1080, 0},    {19, 19, 0x1200, 0},
      {20, 25, 0x1400, 0x200}, {26, 26, 0x2000, 0},   {27, 27, 0x2100, 0},
      {28, 28, 0x2500, 0},    {29, 29, 0x2800, 0},    {30, 30, 0x2900, 0},
      {31, 31, 0x2A00, 0},    {32, 37, 0x4410, 2376}, {38, 91, 0x7BC0, 4488},
      {92, 97, 0x42A50, 1320}, {98, 151, 0x44940, 2376}, {152, 153, 0x64080, 4488},
      {154, 155, 0x66390, 2376}, {156, 156, 0x67620, 0}, {157, 157, 0x687A0, 0},
      {158, 165, 0x690E8, 2376}, {166, 173, 0x6DB28, 2376}, {174, 174, 0x72568, 0},
      {175, 175, 0x74458, 0}, {176, 176, 0xD5000, 0}, {177, 177, 0xE0000, 0},
  };
  // The ranges run from 0 to 177 without gap or overlap, so at most one matches. Slot 6 falls in
  // 4..9 and gives 0x300 + 2 * 0x200 = 0x700. A result of 0 is ambiguous: slot 0 has it too.
  for (const Group& g : kGroups) {
    if (k >= g.first && k <= g.last) return g.base + g.step * static_cast<uint32_t>(k - g.first);
  }
  return 0;
}

}  // namespace sim
