/*
 * Turns a device's record counter into the exact requests that fetch an archive ring, oldest
 * record first. PlanRing computes a start index and up to two parts, and RingChunkDriver walks
 * them, one request per reply, storing elements as they come. The driver relies on PlanRing never
 * leaving the first part empty while the second is not. ChunkPlan runs the same driver on made-up
 * replies to list its requests.
 */
#include "devcom/readers/RingRead.h"

#include <algorithm>

#include "components/LittleEndian.h"

RingPlan PlanRing(const RingSpec& spec, uint32_t counter, uint32_t from, uint32_t count) {
  // 64-bit arithmetic keeps the byte offsets and sums below from wrapping at 32 bits.
  const uint64_t R = spec.records;
  const uint64_t E = spec.elementSize;
  const uint64_t recordBytes = spec.RecordBytes();
  if (R == 0 || E == 0 || recordBytes < E) return {};
  // A caller claiming more records than the counter shows has nothing new to fetch; without the
  // clamp the subtraction would wrap to a huge number.
  from = std::min(from, counter);
  const uint64_t fresh = counter - from;
  uint64_t index;
  if (fresh >= R) {
    // The ring has been filled since the caller's last read, so the slot to be written next holds
    // the oldest record. With 2160 records and counter 2500 that is index 340.
    index = counter % R;
    if (spec.start == RingStart::OneLaterFromZero && from == 0) index += 1;
  } else {
    index = from % R;
  }
  const uint64_t ringBytes = R * recordBytes;
  const uint64_t offset = index * recordBytes;
  uint64_t first = count != 0 ? count : fresh;
  uint64_t second = 0;
  if (offset + first * recordBytes > ringBytes) {
    first = (ringBytes - offset) / recordBytes;
    // The second part is what was written since the last wrap, capped so that no slot is read
    // twice. With 1080 records, counter 1090, from 1070 and count 0, the start is 1070, the first
    // part 10 and the second 10.
    second = std::min<uint64_t>(R - first, counter % R);
  }
  RingPlan plan{static_cast<uint32_t>(index), static_cast<uint32_t>(first),
                static_cast<uint32_t>(second)};
  // Starting one record later from the ring's last record leaves the first part empty: the
  // read goes on with the part from record 0.
  if (plan.first == 0 && plan.second != 0) plan = RingPlan{0, plan.second, 0};
  return plan;
}

std::optional<RingRequest> RingChunkDriver::Start(const RingSpec& spec, uint32_t base,
                                                  const RingPlan& plan, RingArray array) {
  spec_ = spec;
  array_ = array;
  RingTotal = 0;
  RingBase = base;
  RingOffset = plan.startIndex * spec.RecordBytes();
  RingFirst = plan.first;
  RingSecond = plan.second;
  // The length counts element bytes, not strides: 160 bytes hold 40 four-byte elements, even when
  // these lie a stride apart in the ring.
  RingChunk = std::min<uint64_t>(kRingChunkBytes, uint64_t{RingFirst} * spec.elementSize);
  if (RingChunk == 0) return std::nullopt;
  return Current();
}

RingRequest RingChunkDriver::Current() const {
  return RingRequest{RingBase + RingOffset, static_cast<uint8_t>(RingChunk)};
}

RingChunkDriver::Step RingChunkDriver::Reply(const uint8_t* payload, size_t length) {
  const uint32_t E = spec_.elementSize;
  // A reference, so that the subtraction below shrinks whichever part is being read.
  uint32_t& part = RingFirst != 0 ? RingFirst : RingSecond;
  // A trailing fraction of an element is dropped. The offset moves on only by the elements taken,
  // so the next request begins at the first one still wanted.
  uint32_t n = static_cast<uint32_t>(std::min<size_t>(length / E, part));
  n = std::min(n, array_.capacity - std::min(array_.capacity, RingTotal));
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* p = payload + size_t{i} * E;
    uint32_t at = RingTotal + i;
    switch (E) {
      case 2: static_cast<int16_t*>(array_.data)[at] = static_cast<int16_t>(LoadLE16(p)); break;
      case 4: static_cast<int32_t*>(array_.data)[at] = static_cast<int32_t>(LoadLE32(p)); break;
      case 8: static_cast<int64_t*>(array_.data)[at] = static_cast<int64_t>(LoadLE64(p)); break;
      default: break;
    }
  }
  RingTotal += n;
  part -= n;
  Step step;
  if (RingFirst != 0) {
    // Counts the current part only: with parts of 1820 and 340 the caption falls to 20, then shows
    // 340.
    step.caption = RingFirst;
    RingChunk = std::min<uint64_t>(kRingChunkBytes, uint64_t{RingFirst} * E);
    RingOffset += n * spec_.RecordBytes();
    step.next = Current();
  } else if (RingSecond != 0) {
    step.caption = RingSecond;
    // The chunk must be sized before RingSecond is moved into RingFirst and cleared.
    RingChunk = std::min<uint64_t>(kRingChunkBytes, uint64_t{RingSecond} * E);
    RingOffset = 0;
    RingFirst = RingSecond;
    RingSecond = 0;
    step.next = Current();
  }
  return step;
}

std::vector<RingChunk> ChunkPlan(const RingSpec& spec, uint32_t base, const RingPlan& plan) {
  std::vector<RingChunk> chunks;
  std::vector<uint8_t> scratch(spec.elementSize * 2 * (plan.Total() + 1));
  RingChunkDriver driver;
  // The capacity equals the plan's total, so it never cuts a reply short and the loop ends.
  RingArray sink{scratch.data(), plan.Total()};
  std::vector<uint8_t> zeros(kRingChunkBytes);
  std::optional<RingRequest> next = driver.Start(spec, base, plan, sink);
  std::optional<uint32_t> caption;
  while (next) {
    chunks.push_back(RingChunk{*next, caption});
    RingChunkDriver::Step step = driver.Reply(zeros.data(), next->length);
    next = step.next;
    caption = step.caption;
  }
  return chunks;
}
