#pragma once
// Where a meter keeps things: the built-in flash map (slot addresses), ring and page layouts.
// Pure values and functions, any thread.

#include <cstdint>

namespace sim {

// Address of slot k (0..177) of the built-in flash map; 0 outside the table.
uint32_t DefaultFlashSlot(int k);

// Fixed flash addresses of the built-in map.
constexpr uint32_t kPointerBlockAddress = 0x10;     // slot 2
constexpr uint32_t kInfoBlockAddress = 0x100;       // slot 3
constexpr uint32_t kEditCountersAddress = 0x2000;   // slot 26, 28 bytes
constexpr uint32_t kDaySumsAddress = 0x2100;        // slot 27, 328 bytes
constexpr uint32_t kAllSumsAddress = 0x2500;        // slot 28, 560 bytes
constexpr uint32_t kArchiveCountersAddress = 0x2900;  // slot 30, 12 bytes
constexpr uint32_t kErrorBase6x6 = 0x72568;         // slot 174
constexpr uint32_t kEventBase6x6 = 0x74458;         // slot 175
constexpr uint32_t kErrorBase2618 = 0xD5000;        // slot 176
constexpr uint32_t kEventBase2618 = 0xE0000;        // slot 177

// Ring sizes in records.
constexpr uint32_t kHourRecords = 1080, kDayRecords = 550;
constexpr uint32_t kHourRecords2618 = 2160, kDayRecords2618 = 1100;

// A ring of `records` elements of `element` bytes; element s lies at base + s * stride.
// Contiguous rings have stride == element. Record number k (from 1) lies in slot (k-1) mod
// records, so after the wrap the oldest record still held is the one after the counter's slot.
struct RingLayout {
  uint32_t base = 0;
  uint32_t records = 0;
  uint32_t stride = 0;
  uint32_t element = 0;
};

constexpr RingLayout ContiguousRing(uint32_t base, uint32_t records, uint32_t element) {
  return {base, records, element, element};
}

// The V2 archive of the 14xx generation: 1080 hour and 550 day records of 256 bytes (firmware
// version 240 or more) or 264 bytes (below 240); `field` is the byte offset inside a record.
struct V2Layout {
  uint32_t hourBase, dayBase, recordSize;
};
constexpr V2Layout V2LayoutFor(uint16_t version) {
  return version >= 240 ? V2Layout{0x3100, 0x49600, 256} : V2Layout{0x3180, 0x49590, 264};
}
constexpr RingLayout V2HourRing(uint16_t version, uint32_t field, uint32_t element) {
  const V2Layout l = V2LayoutFor(version);
  return {l.hourBase + field, kHourRecords, l.recordSize, element};
}
constexpr RingLayout V2DayRing(uint16_t version, uint32_t field, uint32_t element) {
  const V2Layout l = V2LayoutFor(version);
  return {l.dayBase + field, kDayRecords, l.recordSize, element};
}
// The 18xx generation: 2160 hour records at 0x3100 and 1100 day records at 0x90000, 256 bytes.
constexpr uint32_t kHourBase2618 = 0x3100, kDayBase2618 = 0x90000, kRecordSize2618 = 256;
constexpr RingLayout HourRing2618(uint32_t field, uint32_t element) {
  return {kHourBase2618 + field, kHourRecords2618, kRecordSize2618, element};
}
constexpr RingLayout DayRing2618(uint32_t field, uint32_t element) {
  return {kDayBase2618 + field, kDayRecords2618, kRecordSize2618, element};
}

// Field offsets inside a V2 archive record (i: module or channel index).
constexpr uint32_t V2FieldDate() { return 0; }
constexpr uint32_t V2FieldStop(uint32_t i) { return 4 + 4 * i; }
constexpr uint32_t V2FieldEnergy(uint32_t i) { return 28 + 8 * i; }
constexpr uint32_t V2FieldVolume(uint32_t i) { return 76 + 8 * i; }
constexpr uint32_t V2FieldMass(uint32_t i) { return 124 + 8 * i; }
constexpr uint32_t V2FieldTemperature(uint32_t i) { return 220 + 4 * i; }
constexpr uint32_t V2FieldPressure(uint32_t i) { return 244 + 4 * i; }

// A 16-slot page of an error or parameter-change archive with its 16-bit head: the head counts
// the records written (modulo 65536); record k (from 0) lies in slot k mod 16.
struct PageLayout {
  uint32_t head = 0;
  uint32_t page = 0;
  uint32_t entrySize = 0;
};
constexpr uint32_t kPageSlots = 16;

// Error archive at base E and parameter-change (event) archive at base V, both generations.
// Generation 1: error entries of 8 bytes, channel heads of 12 bytes, 6 channel pages; event
// entries of 16 bytes. Generation 2: 10-byte error entries, 10-byte channel heads, 5 channel
// pages; 18-byte event entries.
enum class PageGeneration { V1, V2 };
constexpr PageLayout ErrorPage(PageGeneration g, uint32_t e, uint32_t i) {
  return g == PageGeneration::V1 ? PageLayout{e + 2 * i, e + 16 + 128 * i, 8}
                                 : PageLayout{e + 2 * i, e + 16 + 160 * i, 10};
}
constexpr PageLayout ErrorChannelPage(PageGeneration g, uint32_t e, uint32_t a, uint32_t b) {
  return g == PageGeneration::V1
             ? PageLayout{e + 1040 + 12 * a + 2 * b, e + 1136 + 768 * a + 128 * b, 8}
             : PageLayout{e + 1296 + 10 * a + 2 * b, e + 1376 + 800 * a + 160 * b, 10};
}
constexpr PageLayout EventPage(PageGeneration g, uint32_t v, uint32_t i) {
  return g == PageGeneration::V1 ? PageLayout{v + 2 * i, v + 16 + 256 * i, 16}
                                 : PageLayout{v + 2 * i, v + 16 + 288 * i, 18};
}

}  // namespace sim
