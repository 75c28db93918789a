// Rings placed with a counter past their size, read back by raw frames in the order the
// master's ring read takes them: from the start index to the ring's end, then from element 0.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;

namespace {

// Everything the reading side must know about one ring. Without `archiveCommand` the stride must
// equal the element size, since that request carries just an address and a byte count and so
// fetches one unbroken run.
struct RingRead {
  uint8_t device;
  uint32_t base;
  uint32_t records;    // R
  uint32_t element;    // E
  uint32_t stride;     // S; equal to E for a contiguous ring
  bool archiveCommand;  // 0x90 (element size sent, one element per record) instead of 0x31
  bool oneLater;       // start one record later when the ring turned over and from is 0
};

// The master's ring read, in raw frames: start index, wrap split, chunks of at most 160 bytes.
std::vector<uint64_t> ReadRing(sim::Network& net, const RingRead& r, uint32_t counter,
                               uint32_t from) {
  // Keeps counter - from from wrapping below zero; a start past the counter then reads nothing.
  from = std::min(from, counter);
  // Record k sits in slot (k - 1) % R, so the record after `from` is in slot from % R: 2000 % 1080
  // = 920. When a full ring or more is wanted, the start is the oldest record held, in slot
  // counter % R: 2500 % 1080 = 340.
  uint32_t index = counter - from >= r.records ? counter % r.records : from % r.records;
  // Leaves out the oldest record: with counter 5000 the start moves from slot 680 to 681, and 1079
  // records are read.
  if (counter - from >= r.records && from == 0 && r.oneLater) ++index;
  uint64_t offset = uint64_t{index} * r.stride;
  uint64_t first = counter - from;
  uint64_t second = 0;
  const uint64_t ringBytes = uint64_t{r.records} * r.stride;
  // For counter 2500 and from 2000, 500 records from slot 920 would pass the end, so 160 are read
  // up to it and 340 from slot 0. The second part stops at counter % R, the slot after the newest
  // record, so no record is read twice.
  if (offset + first * r.stride > ringBytes) {
    first = (ringBytes - offset) / r.stride;
    second = std::min<uint64_t>(r.records - first, counter % r.records);
  }
  std::vector<uint64_t> values;
  while (first != 0) {
    // The limit of 160 is a multiple of both element sizes used here, 4 and 8, so a chunk holds
    // whole elements: 40 or 20 of them.
    const uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(160, first * r.element));
    const uint32_t address = static_cast<uint32_t>(r.base + offset);
    const sim::Bytes parameters = r.archiveCommand
                                      ? Concat({LE(address, 4), {static_cast<uint8_t>(chunk)},
                                                {static_cast<uint8_t>(r.element)}})
                                      : Concat({LE(address, 4), {static_cast<uint8_t>(chunk)}});
    const sim::Bytes payload =
        Payload(net.Feed(sim::BuildRequest(r.device, r.archiveCommand ? 0x90 : 0x31, parameters)));
    EXPECT_EQ(payload.size(), chunk);
    // The expectation above does not stop the function. Without this break a short reply would be
    // indexed past its end.
    if (payload.size() != chunk) break;
    const uint32_t n = chunk / r.element;
    // Elements lie packed in the payload whatever the stride; the stride counts only for the
    // address of the next chunk.
    for (uint32_t i = 0; i < n; ++i) values.push_back(sim::GetLE(&payload[i * r.element], r.element));
    first -= n;
    offset += uint64_t{n} * r.stride;
    // The part up to the ring's end is finished, so reading goes on at element 0. Clearing
    // `second` makes this happen once.
    if (first == 0 && second != 0) {
      first = second;
      second = 0;
      offset = 0;
    }
  }
  return values;
}

// Both ends are included, so 2001 to 2500 gives 500 values.
std::vector<uint64_t> Expected(uint32_t firstRecord, uint32_t lastRecord,
                               uint64_t (*value)(uint32_t)) {
  std::vector<uint64_t> out;
  for (uint32_t k = firstRecord; k <= lastRecord; ++k) out.push_back(value(k));
  return out;
}

// Each record gets a different value, so a start wrong by one slot shows up. The 64-bit values
// also have a filled upper half, which a four-byte read would miss.
uint64_t Value32(uint32_t k) { return 0x10000000u + k * 7u; }
uint64_t Value64(uint32_t k) { return 0x1122334400000000ull + k; }

TEST(SimRingTest, ContiguousHourRingIsReadOldestFirstAfterTheWrap) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(5, 0x1001, 1);
  const sim::RingLayout layout = sim::Meter::SlotRing(40, sim::kHourRecords, 4);
  ASSERT_EQ(layout.base, 0x7BC0u + 2 * 4488u);
  meter.PlaceRing(layout, 2500, Value32);
  const RingRead read{5, layout.base, 1080, 4, 4, false, false};
  // From the worked example: elements 920..1079, then 0..339: records 2001..2500.
  EXPECT_EQ(ReadRing(net, read, 2500, 2000), Expected(2001, 2500, Value32));
  // The whole ring, from the oldest record still held (element 340 = record 1421).
  EXPECT_EQ(ReadRing(net, read, 2500, 0), Expected(1421, 2500, Value32));
  // Record 1421 is in slot 1420 % 1080 = 340, checked directly in flash without the ring read.
  EXPECT_EQ(meter.GetFlash(layout.base + 340 * 4, 4), Value32(1421));
}

TEST(SimRingTest, StridedV2HourRingIsReadOldestFirstAfterTheWrap) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1405, 1, 239);
  const sim::RingLayout layout = meter.HourRing(sim::V2FieldTemperature(1), 4);
  ASSERT_EQ(layout.base, 0x3180u + 224u);
  ASSERT_EQ(layout.stride, 264u);
  meter.PlaceRing(layout, 5000, Value32);
  meter.PlaceRing(sim::V2HourRing(239, sim::V2FieldDate(), 4), 5000, [](uint32_t k) { return uint64_t{k}; });
  const RingRead read{7, layout.base, 1080, 4, 264, true, true};
  // Starting from 1 still asks for more than a full ring, so the read begins at the oldest record,
  // 5000 - 1079 = 3921. Since `from` is not 0, `oneLater` has no effect here; the next line shows
  // it.
  EXPECT_EQ(ReadRing(net, read, 5000, 1), Expected(3921, 5000, Value32)) << "from element 680";
  EXPECT_EQ(ReadRing(net, read, 5000, 0), Expected(3922, 5000, Value32)) << "one record later";
  // Ten records from slot 4990 % 1080 = 670 to slot 679 need no wrap.
  EXPECT_EQ(ReadRing(net, read, 5000, 4990), Expected(4991, 5000, Value32));
}

TEST(SimRingTest, DoubleLongDayRingOf2618GenerationWrapsAtElevenHundred) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(9, 0x1801, 1, 480);
  const sim::RingLayout layout = meter.DayRing(sim::V2FieldEnergy(2), 8);
  ASSERT_EQ(layout.base, 0x90000u + 44u);
  ASSERT_EQ(layout.records, 1100u);
  meter.PlaceRing(layout, 2000, Value64);
  const RingRead read{9, layout.base, 1100, 8, 256, true, false};
  // 2000 % 1100 = 900, the slot of record 901: 200 records run to the ring's end and 900 follow
  // from slot 0.
  EXPECT_EQ(ReadRing(net, read, 2000, 0), Expected(901, 2000, Value64));
}

TEST(SimRingTest, AdapterImageRingsAreContiguousArrays) {
  sim::Network net;
  sim::Adapter& adapter = net.AddAdapter();
  sim::AdapterImage& image = adapter.AddImage(sim::InfoBlock{});
  const sim::RingLayout layout = image.Ring(2, 1, sim::AdapterImage::kHourStep8, sim::kHourRecords, 8);
  EXPECT_EQ(layout.base, image.PFlash() + 0x4000 + 2 * 0x40000 + 8976);
  adapter.PlaceRing(layout, 1500, Value64);
  // Frames for the adapter go to address 203. Its values are contiguous, so the plain 0x31 read is
  // enough.
  const RingRead read{203, layout.base, 1080, 8, 8, false, false};
  EXPECT_EQ(ReadRing(net, read, 1500, 0), Expected(421, 1500, Value64));
}

TEST(SimRingTest, WholeRecordsAndFieldsShareOneStride) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1405, 1, 240);
  const sim::RingLayout records{0x3100, sim::kHourRecords, 256, 256};
  meter.PlaceRecords(records, 1085, [](uint32_t k) {
    sim::Bytes record(256, 0);
    sim::PutLE(&record[0], k, 4);
    sim::PutLE(&record[sim::V2FieldStop(3)], k * 2, 4);
    return record;
  });
  // Whole records were written, but one 4-byte field is read, by moving the base to the field and
  // keeping the 256-byte stride. Starting from 1080 gives slot 0, where record 1081 has replaced
  // record 1.
  const RingRead read{7, 0x3100 + sim::V2FieldStop(3), 1080, 4, 256, true, false};
  EXPECT_EQ(ReadRing(net, read, 1085, 1080),
            Expected(1081, 1085, [](uint32_t k) { return uint64_t{k} * 2; }));
}

TEST(SimRingTest, PagesHoldTheLastSixteenRecordsInSlotKModSixteen) {
  sim::Network net;
  sim::Meter& m14 = net.AddMeter(7, 0x1405, 1);
  sim::Meter& m18 = net.AddMeter(9, 0x1801, 2);
  struct Case {
    sim::Meter* meter;
    sim::PageLayout layout;
    uint32_t head, page, entry;
  };
  using G = sim::PageGeneration;
  // A page has 16 entries and a head two bytes. Index 3 therefore has its head at + 6 and its page
  // 3 * 16 * 8 = 384 bytes after the first, or 480 with 10-byte entries.
  const Case cases[] = {
      {&m14, m14.ErrorPageAt(G::V1, 3), 0x72568 + 6, 0x72568 + 16 + 384, 8},
      {&m14, m14.ErrorPageAt(G::V2, 3), 0x72568 + 6, 0x72568 + 16 + 480, 10},
      {&m14, m14.ErrorChannelPageAt(G::V1, 2, 5), 0x72568 + 1040 + 24 + 10, 0x72568 + 1136 + 1536 + 640, 8},
      {&m18, m18.ErrorChannelPageAt(G::V2, 2, 4), 0xD5000 + 1296 + 20 + 8, 0xD5000 + 3616, 10},
      {&m14, m14.EventPageAt(G::V1, 3), 0x74458 + 6, 0x74458 + 784, 16},
      {&m18, m18.EventPageAt(G::V2, 1), 0xE0000 + 2, 0xE0000 + 16 + 288, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(c.layout.head, c.head);
    EXPECT_EQ(c.layout.page, c.page);
    EXPECT_EQ(c.layout.entrySize, c.entry);
    // Each page must be checked before the next case is placed, because the V1 and V2 error pages
    // on m14 overlap.
    c.meter->PlacePage(c.layout, 65540, [&c](uint32_t k) {
      sim::Bytes entry(c.entry, 0);
      sim::PutLE(entry.data(), k, 4);
      return entry;
    });
    EXPECT_EQ(c.meter->GetFlash(c.head, 2), 4u) << "65540 mod 65536";
    // Page entries count from 0, unlike the ring records: a count of 65540 makes 65539 the newest,
    // in slot 65539 % 16 = 3. The oldest of the last 16 is 65524, in slot 4.
    EXPECT_EQ(c.meter->GetFlash(c.page + 3 * c.entry, 4), 65539u) << "newest in slot 3";
    EXPECT_EQ(c.meter->GetFlash(c.page + 4 * c.entry, 4), 65524u) << "oldest in slot 4";
  }
}

}  // namespace
