#pragma once
// TNewNetGk_6x6_2618: the meter reader of the 18xx generation: the meter reader core
// configured with its own flash map (archive bases in slots 176 and 177), a fixed 38-byte
// pointer block whose OnPointerRAM carries exactly the 17 RAMPointer words, the EVh block, the
// whole 94-byte pointer block on request, and V2 long rings of 2160 (hour) and 1100 (day)
// records read from the oldest record (no one-later rule). The V1 and the short V2 ring
// reads keep the 1080/550 rings.
//
// Threads: device thread only (as TNewNetGk).

#include "devcom/readers/NetVq_FIFO.h"

class TNewNetGk_6x6_2618 : public TNetVq_FIFO {
 public:
  static constexpr int kEVhValues = 12;

  // The 18xx flash map of this deliverable (hides the 10xx/14xx one).
  static TFlashAddress FlashAddress;

  explicit TNewNetGk_6x6_2618(void* owner = nullptr);

  void GetPointerRAM_2618(int unused = 0);
  void GetEVh();
  void GetArrayHourLongV22618(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayDayLongV22618(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayHourDLongV22618(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayDayDLongV22618(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  bool ReadArhiveV22618(uint32_t address, uint8_t length, uint8_t elementSize) {
    return ReadArhiveV2(address, length, elementSize);
  }
  void TestArhiveV22618(uint8_t a, uint32_t b, uint16_t c) { TestArhiveV2(a, b, c); }

  TMethod<const SPointerRAM_2618*> OnPointerRAM_2618;
  TMethod<const int32_t*> OnReceiveEVh;  // the 12 values

  int32_t EVh[kEVhValues] = {};
  SPointerRAM_2618 PointerRAM_2618;
};
