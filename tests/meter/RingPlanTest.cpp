// The ring planner and the chunk driver, without a device.
#include <gtest/gtest.h>

#include <vector>

#include "components/LittleEndian.h"
#include "devcom/readers/RingRead.h"

namespace {

// The numbers are records in the ring, bytes per element and bytes per record. A contiguous ring
// packs its elements, so its stride takes no part in the addresses.
constexpr RingSpec kHourLong{1080, 4, 0, RingLayout::Contiguous, RingStart::Oldest};
constexpr RingSpec kDayShort{550, 2, 0, RingLayout::Contiguous, RingStart::Oldest};
constexpr RingSpec kHourShortV2{1080, 2, 264, RingLayout::Contiguous, RingStart::Oldest};
// OneLaterFromZero moves the start on by one record when the read begins at 0 and the ring has
// already been overwritten.
constexpr RingSpec kHourLongV2{1080, 4, 264, RingLayout::Strided, RingStart::OneLaterFromZero};
constexpr RingSpec kHourDLongV2{1080, 8, 256, RingLayout::Strided, RingStart::OneLaterFromZero};
constexpr RingSpec kHourLong2618{2160, 4, 264, RingLayout::Strided, RingStart::Oldest};
constexpr RingSpec kDayLong2618{1100, 4, 256, RingLayout::Strided, RingStart::Oldest};

struct PlanCase {
  const char* name;
  RingSpec spec;
  uint32_t counter, from, count;
  RingPlan plan;
};

// A plan is the start element, the records up to the ring's end and the records from element 0. A
// count of 0 means everything up to the counter. For 2500 and 2000, 2000 mod 1080 = 920, then 1080
// - 920 = 160, then 500 - 160 = 340. With counter 2159 the oldest element is 1079, and one later
// wraps to 0, leaving 1079 records in one part.
const PlanCase kPlans[] = {
    {"wraps into a second part", kHourLong, 2500, 2000, 0, {920, 160, 340}},
    {"more new than the ring: oldest first", kHourLong, 5000, 3500, 0, {680, 400, 680}},
    {"exactly one ring of new records", kHourLong, 2160, 1080, 0, {0, 1080, 0}},
    {"ends at the ring's end without wrapping", kHourLong, 1080, 1000, 0, {1000, 80, 0}},
    {"nothing new", kHourLong, 700, 700, 0, {700, 0, 0}},
    {"from beyond the counter counts as the counter", kHourLong, 700, 900, 0, {700, 0, 0}},
    {"day ring of two-byte values", kDayShort, 600, 500, 0, {500, 50, 50}},
    {"count inside one part", kHourLong, 2000, 1070, 10, {1070, 10, 0}},
    {"count across the end", kHourLong, 2000, 1078, 10, {1078, 2, 920}},
    {"one record later from zero", kHourLongV2, 5000, 0, 0, {681, 399, 680}},
    {"from one starts at the oldest", kHourLongV2, 5000, 1, 0, {680, 400, 680}},
    {"one later from the last record goes on from record 0", kHourLongV2, 2159, 0, 0,
     {0, 1079, 0}},
    {"18xx hour ring without the one-later rule", kHourLong2618, 5000, 0, 0, {680, 1480, 680}},
    {"18xx day ring inside one part", kDayLong2618, 100, 40, 0, {40, 60, 0}},
    {"a stride below the element plans nothing", {1080, 4, 2, RingLayout::Strided}, 10, 0, 0,
     {0, 0, 0}},
};

TEST(RingPlan, TableOfCases) {
  for (const auto& c : kPlans) {
    RingPlan plan = PlanRing(c.spec, c.counter, c.from, c.count);
    EXPECT_EQ(plan.first, c.plan.first) << c.name;
    EXPECT_EQ(plan.second, c.plan.second) << c.name;
    // An empty plan reads nothing, so its start index carries no meaning and is not compared.
    if (plan.Total() != 0) {
      EXPECT_EQ(plan.startIndex, c.plan.startIndex) << c.name;
    }
  }
}

// The same 500 records as in the reader's hour test, here checked as plain data: a request and a
// caption for each of the 13 chunks.
TEST(RingPlan, HourExampleChunksAndCaptions) {
  const uint32_t base = 0x7BC0;
  auto chunks = ChunkPlan(kHourLong, base, PlanRing(kHourLong, 2500, 2000, 0));
  ASSERT_EQ(chunks.size(), 13u);
  std::vector<RingChunk> expected;
  // The first part has four full chunks from element 920, at byte offset 3680. The opening one has
  // no caption, and the others show 120, 80 and 40.
  for (uint32_t k = 0; k < 4; ++k)
    expected.push_back({{base + 3680 + 160 * k, 160},
                        k == 0 ? std::nullopt : std::optional<uint32_t>(160 - 40 * k)});
  // The second part starts again at the base and has a caption on its first chunk too. Its ninth
  // chunk holds the last 20 elements, 80 bytes.
  const uint32_t second[] = {340, 300, 260, 220, 180, 140, 100, 60, 20};
  for (uint32_t k = 0; k < 9; ++k)
    expected.push_back({{base + 160 * k, static_cast<uint8_t>(k == 8 ? 80 : 160)}, second[k]});
  EXPECT_EQ(chunks, expected);
}

// The 1000 is element 500 x 2 bytes, and each part is 50 x 2 = 100 bytes.
TEST(RingPlan, DayShortExampleOneChunkPerPart) {
  auto chunks = ChunkPlan(kDayShort, 0x44940, PlanRing(kDayShort, 600, 500, 0));
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0], (RingChunk{{0x44940 + 1000, 100}, std::nullopt}));
  EXPECT_EQ(chunks[1], (RingChunk{{0x44940, 100}, 50u}));
}

// 100 eight-byte elements at 20 per chunk give five chunks, and the second lies 20 records of 256
// bytes further on. The ring is not yet full at 100 records, so the one-later rule does not apply
// and the read starts at element 0.
TEST(RingPlan, StridedReadsAdvanceByRecords) {
  auto chunks = ChunkPlan(kHourDLongV2, 0x1000, PlanRing(kHourDLongV2, 100, 0, 0));
  ASSERT_EQ(chunks.size(), 5u);
  EXPECT_EQ(chunks[1].request, (RingRequest{0x1000 + 20 * 256, 160}));
  EXPECT_EQ(chunks[1].caption, 80u);
}

// 200 two-byte elements are 400 bytes, split into 160 + 160 + 80. The addresses follow the bytes
// read, although the spec names a stride of 264.
TEST(RingPlan, ContiguousV2IgnoresTheStride) {
  auto chunks = ChunkPlan(kHourShortV2, 0x2000, PlanRing(kHourShortV2, 200, 0, 0));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[1].request, (RingRequest{0x2000 + 160, 160}));
  EXPECT_EQ(chunks[2].request, (RingRequest{0x2000 + 320, 80}));
}

// Plays the device in a loop: each request is answered with its own ring indexes, and Reply gives
// the next request until none is left.
TEST(RingChunkDriver, StoresOldestFirstAcrossTheWrap) {
  std::vector<int32_t> out(1080);
  RingChunkDriver driver;
  auto next = driver.Start(kHourLong, 0, PlanRing(kHourLong, 2500, 2000, 0),
                           RingArray{out.data(), 1080});
  std::vector<uint8_t> reply(160);
  while (next) {
    // The base is 0, so the address divided by the element size is the ring index.
    uint32_t firstIndex = next->address / 4;
    for (uint32_t i = 0; i < next->length / 4u; ++i) StoreLE32(reply.data() + 4 * i, firstIndex + i);
    next = driver.Reply(reply.data(), next->length).next;
  }
  ASSERT_EQ(driver.Total(), 500u);
  EXPECT_EQ(out[0], 920);
  EXPECT_EQ(out[159], 1079);
  // Ring element 0 lands right behind element 1079: the output is in record order, not in ring
  // order.
  EXPECT_EQ(out[160], 0);
  EXPECT_EQ(out[499], 339);
}

TEST(RingChunkDriver, ShortReplyContinuesAfterTheElementsReceived) {
  std::vector<int32_t> out(1080);
  RingChunkDriver driver;
  auto first = driver.Start(kHourLong, 0x100, PlanRing(kHourLong, 50, 0, 0),
                            RingArray{out.data(), 1080});
  ASSERT_TRUE(first);
  std::vector<uint8_t> reply(160, 1);
  // 7 bytes hold one whole element: the read advances by that element only.
  auto step = driver.Reply(reply.data(), 7);
  // The three spare bytes are dropped and requested again. 49 elements remain, so the next request
  // is a full 160 bytes from element 1.
  ASSERT_TRUE(step.next);
  EXPECT_EQ(step.next->address, 0x100u + 4);
  EXPECT_EQ(step.next->length, 160);
  EXPECT_EQ(step.caption, 49u);
}

// Three outstanding elements ask for 6 bytes, but the reply holds 20 elements. Storing stops at
// the third, and the -1 behind it shows that nothing was written past the plan.
TEST(RingChunkDriver, ReplyWithMoreElementsThanOutstandingIsClamped) {
  std::vector<int16_t> out(550, -1);
  RingChunkDriver driver;
  auto first = driver.Start(kDayShort, 0, PlanRing(kDayShort, 3, 0, 0), RingArray{out.data(), 550});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->length, 6);
  std::vector<uint8_t> reply(40, 2);
  auto step = driver.Reply(reply.data(), reply.size());
  EXPECT_FALSE(step.next);
  EXPECT_EQ(driver.Total(), 3u);
  EXPECT_EQ(out[3], -1);
}

}  // namespace
