// The flash map: built-in layout, default and rebase.
#include <gtest/gtest.h>

#include "devcom/readers/FlashMap.h"
#include "components/LittleEndian.h"

namespace {

struct Slot {
  int slot;
  int32_t address;
};

TEST(FlashMap, BuiltInLayout) {
  // Pairs of cases pin both ends of evenly spaced runs: slots 38 to 91 span 53 steps of 4488,
  // slots 98 to 151 span 53 steps of 2376. Slot 110 is a point inside the second run: 0x44940 + 12
  // * 2376 = 0x4B8A0.
  const Slot cases[] = {
      {0, 0},          {1, 1},          {2, 0x10},        {3, 0x100},       {4, 0x300},
      {9, 0xD00},      {10, 0xF00},     {16, 0xFC0},      {17, 0x1000},     {19, 0x1200},
      {25, 0x1E00},    {26, 0x2000},    {28, 0x2500},     {29, 0x2800},     {30, 0x2900},
      {31, 0x2A00},    {32, 0x4410},    {37, 0x4410 + 5 * 2376},
      {38, 0x7BC0},    {91, 0x7BC0 + 53 * 4488},          {92, 0x42A50},    {97, 0x42A50 + 5 * 1320},
      {98, 0x44940},   {110, 0x4B8A0},  {151, 0x44940 + 53 * 2376},         {152, 0x64080},
      {153, 0x64080 + 4488},            {154, 0x66390},   {155, 0x66390 + 2376},
      {156, 0x67620},  {157, 0x687A0},  {158, 0x690E8},   {165, 0x690E8 + 7 * 2376},
      {166, 0x6DB28},  {173, 0x6DB28 + 7 * 2376},         {174, 0x72568},   {175, 0x74458},
      {176, 0xD5000},  {177, 0xE0000},
  };
  for (const auto& c : cases) EXPECT_EQ(flashmap::BuiltIn()[c.slot], c.address) << c.slot;
}

// Offset word k holds 0x1000 * (k + 1), so no two words are equal and a rebased address shows
// which word it came from: w13 is 0xE000, which on base 0x8000 gives 0x16000.
SDevR88 Descriptor(uint32_t base) {
  SDevR88 d;
  for (int k = 0; k < SDevR88::kOffsets; ++k) StoreLE32(d.Bytes + 4 * k, 0x1000u * (k + 1));
  StoreLE32(d.Bytes + SDevR88::kOffBase, base);
  StoreLE16(d.Bytes + SDevR88::kOffErrorArchive, 0x0700);
  StoreLE16(d.Bytes + SDevR88::kOffEventArchive, 0x0900);
  return d;
}

TEST(FlashMap, RebaseMovesTheRingsAndArchivesButNotThePointerBlock) {
  TFlashAddress map = flashmap::BuiltIn();
  SDevR88 d = Descriptor(0x8000);
  StoreLE32(d.Bytes + 4 * 1, 0x2000);  // w1
  flashmap::Rebase(map, d, flashmap::kArchiveSlots6x6);
  // Base plus w1, 0x8000 + 0x2000; the six slots 32 to 37 then go on in steps of 2376.
  EXPECT_EQ(map[32], 0xA000);
  EXPECT_EQ(map[37], 0xA000 + 5 * 2376);
  EXPECT_EQ(map[2], 0x10);
  EXPECT_EQ(map[30], 0x2900);
  EXPECT_EQ(map[3], 0x8000);
  EXPECT_EQ(map[156], 0x8000 + 0x1000);           // w0
  EXPECT_EQ(map[157], 0x8000 + 14 * 0x1000);      // w13
  // From slot 38 on, six slots share one offset word: w2 starts slots 38 to 43 and w3 starts the
  // next group at 44. The step within a group stays 4488.
  EXPECT_EQ(map[38], 0x8000 + 3 * 0x1000);        // w2
  EXPECT_EQ(map[44], 0x8000 + 4 * 0x1000);        // w3, next group
  EXPECT_EQ(map[43], 0x8000 + 3 * 0x1000 + 5 * 4488);
  EXPECT_EQ(map[152], 0x8000 + 13 * 0x1000);      // w12
  EXPECT_EQ(map[92], 0x8000 + 15 * 0x1000);       // w14
  EXPECT_EQ(map[98], 0x8000 + 16 * 0x1000);       // w15
  // Last slot of the ninth group from slot 98: (151 - 98) / 6 is 8, so its word is w15 + 8 = w23,
  // and it lies 5 steps of 2376 into the group.
  EXPECT_EQ(map[151], 0x8000 + 24 * 0x1000 + 5 * 2376);  // w23
  EXPECT_EQ(map[158], 0x8000 + 12 * 0x1000);      // w11
  EXPECT_EQ(map[166], 0x8000 + 25 * 0x1000);      // w24
  EXPECT_EQ(map[155], 0x8000 + 26 * 0x1000 + 2376);  // w25
  // The archive offsets are 16-bit values added to the same base: 0x8000 + 0x0700, and 0x8000 +
  // 0x0900 for slot 175.
  EXPECT_EQ(map[174], 0x8700);
  EXPECT_EQ(map[175], 0x8900);
  EXPECT_EQ(map[176], 0xD5000);
  EXPECT_EQ(map[177], 0xE0000);
}

TEST(FlashMap, DefaultAfterRebaseRestoresTheLayoutAndKeepsSlot29) {
  TFlashAddress map = flashmap::BuiltIn();
  flashmap::Rebase(map, Descriptor(0x8000), flashmap::kArchiveSlots6x6);
  // Marker values in two slots that SetDefault must leave alone with this slot set; a plain copy
  // of the built-in map would overwrite both.
  map[29] = 77;
  map[176] = 1;
  flashmap::SetDefault(map, flashmap::kArchiveSlots6x6);
  for (int k = 110; k <= 115; ++k) EXPECT_EQ(map[k], 0x4B8A0 + 2376 * (k - 110)) << k;
  EXPECT_EQ(map[3], 0x100);
  EXPECT_EQ(map[174], 0x72568);
  EXPECT_EQ(map[175], 0x74458);
  EXPECT_EQ(map[29], 77);
  EXPECT_EQ(map[176], 1);
}

// The slot set passed in picks the pair that holds the two archive bases: 174 and 175 for
// kArchiveSlots6x6, 176 and 177 here. Rebase and SetDefault must get the same set, as each leaves
// the other pair's slots as they are.
TEST(FlashMap, The18xxGenerationKeepsItsArchiveBasesInSlots176And177) {
  TFlashAddress map = flashmap::BuiltIn();
  flashmap::Rebase(map, Descriptor(0x8000), flashmap::kArchiveSlots2618);
  EXPECT_EQ(map[176], 0x8700);
  EXPECT_EQ(map[177], 0x8900);
  EXPECT_EQ(map[174], 0x72568);
  map[174] = 5;
  flashmap::SetDefault(map, flashmap::kArchiveSlots2618);
  EXPECT_EQ(map[176], 0xD5000);
  EXPECT_EQ(map[177], 0xE0000);
  EXPECT_EQ(map[174], 5);
}

}  // namespace
