#pragma once
// Archive ring reads, shared by every ring member of the meter and adapter readers.
//
// A ring holds `records` records written one after the other, wrapping to record 0; the device
// counts every record it has written (the counter c). PlanRing works out which records a
// reader that already has `from` of them must fetch, oldest first: a first part from the start
// index towards the ring's end and, when the read wraps, a second part from record 0.
// RingChunkDriver fetches a plan in chunks of at most 160 bytes, stores the elements into the
// caller's array in order and says which request comes next and which caption to show.
//
// Pure values: any thread. The driver is owned by its component and used on its thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class RingLayout : uint8_t {
  Contiguous,  // an array of `records` elements
  Strided,     // one element per record of `stride` bytes
};
enum class RingStart : uint8_t {
  Oldest,            // more new records than the ring holds: start at the oldest one
  OneLaterFromZero,  // the same, but one record later when the caller has none yet
};

struct RingSpec {
  uint32_t records = 0;      // R
  uint32_t elementSize = 0;  // E: 2, 4 or 8
  uint32_t stride = 0;       // S (strided layout)
  RingLayout layout = RingLayout::Contiguous;
  RingStart start = RingStart::Oldest;

  // Bytes from one record's element to the next one's.
  uint32_t RecordBytes() const { return layout == RingLayout::Strided ? stride : elementSize; }
};

struct RingPlan {
  uint32_t startIndex = 0;  // ring index of the first record read
  uint32_t first = 0;       // records from startIndex on
  uint32_t second = 0;      // records from ring index 0 on (0: no wrap)
  uint32_t Total() const { return first + second; }
  bool operator==(const RingPlan&) const = default;
};

constexpr uint32_t kRingChunkBytes = 160;

// `count` 0 means every new record. A plan never holds more than `records` records. A spec the
// ring cannot have (no records, element size 0, stride below the element) plans nothing.
RingPlan PlanRing(const RingSpec& spec, uint32_t counter, uint32_t from, uint32_t count);

struct RingRequest {
  uint32_t address = 0;
  uint8_t length = 0;
  bool operator==(const RingRequest&) const = default;
};

// The requests and captions of a plan when every reply is whole (tests, benchmarks).
struct RingChunk {
  RingRequest request;
  std::optional<uint32_t> caption;  // shown before this request
  bool operator==(const RingChunk&) const = default;
};
std::vector<RingChunk> ChunkPlan(const RingSpec& spec, uint32_t base, const RingPlan& plan);

// Where the elements go: an array of int16_t, int32_t or int64_t (by the ring's element size).
struct RingArray {
  void* data = nullptr;
  uint32_t capacity = 0;  // elements
};

class RingChunkDriver {
 public:
  struct Step {
    std::optional<RingRequest> next;  // none: the read is complete
    std::optional<uint32_t> caption;  // records left, to show before `next`
  };

  // Starts a read of `plan` on the ring whose element 0 is at `base`. Returns the first
  // request, or none when nothing is to be read.
  std::optional<RingRequest> Start(const RingSpec& spec, uint32_t base, const RingPlan& plan,
                                   RingArray array);
  // One reply of `length` payload bytes: stores its whole elements (never more than the part
  // still wants) and advances by the elements taken.
  Step Reply(const uint8_t* payload, size_t length);

  uint32_t Total() const { return RingTotal; }

  // The read's state.
  uint32_t RingBase = 0;
  uint32_t RingOffset = 0;
  uint32_t RingFirst = 0;
  uint32_t RingSecond = 0;
  uint32_t RingTotal = 0;
  uint32_t RingChunk = 0;

 private:
  RingRequest Current() const;
  RingSpec spec_;
  RingArray array_;
};
