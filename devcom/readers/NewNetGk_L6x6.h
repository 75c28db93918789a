#pragma once
// TNewNetGk_L6x6: the logging adapter's reader for devices of the 10xx/14xx generation, whose
// hour rings hold 1080 records and day rings 550. The adapter core (TAdapterReader) with those
// ring lengths; its result arrays take up to 2000 values.
//
// Threads: device thread only. Ownership: as TAdapterReader.

#include "devcom/readers/AdapterReader.h"

class TNewNetGk_L6x6 : public TAdapterReader {
 public:
  static constexpr AdapterGeneration kGeneration{1080, 550, 1080, 2000};

  explicit TNewNetGk_L6x6(void* owner = nullptr) : TAdapterReader(owner, kGeneration) {}

  // Ring reads (base, from, stride, count; counters from ArhivesCounters): long and
  // double-long by 0x31 from the contiguous rings, stride ignored; the short ones by 0x90 with
  // element size 2, the hour one contiguous, the day one strided by `s`.
  using U = uint32_t;
  using I = int32_t;
  void GetArrayHourLongV2(U b, U f, I s, I c) { StartRing(RingEventId::V2HourLong, b, f, s, c); }
  void GetArrayDayLongV2(U b, U f, I s, I c) { StartRing(RingEventId::V2DayLong, b, f, s, c); }
  void GetArrayHourDLongV2(U b, U f, I s, I c) { StartRing(RingEventId::V2HourDLong, b, f, s, c); }
  void GetArrayDayDLongV2(U b, U f, I s, I c) { StartRing(RingEventId::V2DayDLong, b, f, s, c); }
  void GetArrayHourShortV2(U b, U f, I s, I c) { StartRing(RingEventId::V2HourShort, b, f, s, c); }
  void GetArrayDayShortV2(U b, U f, I s, I c) { StartRing(RingEventId::V2DayShort, b, f, s, c); }
};
