#pragma once
// TNewNetGk_L6x6_2618: the logging adapter's reader for devices of the 18xx generation, whose
// hour rings hold 2160 records and day rings 1100. The adapter core (TAdapterReader) with
// those ring lengths and result arrays of 2160 values; the ring reads carry the suffix 2618.
// The hour short ring is taken as 2160 records (its start and its split agree); the day short
// ring keeps 550.
//
// Threads: device thread only. Ownership: as TAdapterReader.

#include "devcom/readers/AdapterReader.h"

class TNewNetGk_L6x6_2618 : public TAdapterReader {
 public:
  static constexpr AdapterGeneration kGeneration{2160, 1100, 2160, 2160};

  explicit TNewNetGk_L6x6_2618(void* owner = nullptr) : TAdapterReader(owner, kGeneration) {}

  // Ring reads (base, from, stride, count), as TNewNetGk_L6x6's with this generation's rings.
  using U = uint32_t;
  using I = int32_t;
  void GetArrayHourLongV22618(U b, U f, I s, I c) {
    StartRing(RingEventId::V2HourLong, b, f, s, c);
  }
  void GetArrayDayLongV22618(U b, U f, I s, I c) { StartRing(RingEventId::V2DayLong, b, f, s, c); }
  void GetArrayHourDLongV22618(U b, U f, I s, I c) {
    StartRing(RingEventId::V2HourDLong, b, f, s, c);
  }
  void GetArrayDayDLongV22618(U b, U f, I s, I c) {
    StartRing(RingEventId::V2DayDLong, b, f, s, c);
  }
  void GetArrayHourShortV22618(U b, U f, I s, I c) {
    StartRing(RingEventId::V2HourShort, b, f, s, c);
  }
  void GetArrayDayShortV22618(U b, U f, I s, I c) {
    StartRing(RingEventId::V2DayShort, b, f, s, c);
  }
};
