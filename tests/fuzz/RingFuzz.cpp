// libFuzzer target: archive ring reads.
// - The chunk driver on its own: a ring, counter and read position from the input, the array
//   in a buffer of exactly its capacity. Replies either whole (every element carrying its ring
//   record number) or of a length the input gives. Checks: a plan never holds more records than
//   the ring; every request lies within the ring and within one chunk; whole replies give the
//   requests ChunkPlan lists and store every planned record, oldest first.
// - The meter reader's ring members on the packet port (PacketPort.h): the input picks the
//   member, counter and position, then gives the replies, either framed by the target around
//   the input's payload or as raw packets. Checks: the array event reports no more records than
//   the ring holds and every one of them can be read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "components/LittleEndian.h"
#include "devcom/protocol/NetFrame.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "devcom/readers/RingRead.h"
#include "tests/fuzz/PacketPort.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Reads the input front to back; zeros once it is used up.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Empty() const { return at >= size; }
  uint8_t U8() { return at < size ? data[at++] : 0; }
  uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
  uint32_t U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }
};

void StoreElement(uint8_t* p, uint32_t value, uint32_t size) {
  switch (size) {
    case 2: StoreLE16(p, static_cast<uint16_t>(value)); break;
    case 4: StoreLE32(p, value); break;
    case 8: StoreLE64(p, value); break;
    default: break;
  }
}

// Element k of an array of int16_t, int32_t or int64_t by `size`.
int64_t StoredElement(const std::vector<uint8_t>& array, uint32_t k, uint32_t size) {
  int16_t s;
  int32_t l;
  int64_t d = 0;
  switch (size) {
    case 2: std::memcpy(&s, array.data() + size_t{k} * 2, 2); return s;
    case 4: std::memcpy(&l, array.data() + size_t{k} * 4, 4); return l;
    default: std::memcpy(&d, array.data() + size_t{k} * 8, 8); return d;
  }
}

// Element k of a whole reply to `request`: the ring record number it belongs to.
void WholeReply(const RingSpec& spec, uint32_t base, const RingRequest& request, std::vector<uint8_t>& out) {
  out.assign(request.length, 0);
  const uint32_t first = (request.address - base) / spec.RecordBytes();
  for (uint32_t k = 0; k * spec.elementSize + spec.elementSize <= request.length; ++k)
    StoreElement(out.data() + k * spec.elementSize, first + k, spec.elementSize);
}

void FuzzDriver(Input& in) {
  RingSpec spec;
  spec.records = in.U16() % 4096;
  static constexpr uint32_t kSizes[] = {2, 4, 8, 0, 3};  // 0 and 3: no ring has them
  spec.elementSize = kSizes[in.U8() % 5];
  spec.layout = in.U8() % 2 ? RingLayout::Strided : RingLayout::Contiguous;
  spec.stride = in.U16() % 600;
  spec.start = in.U8() % 2 ? RingStart::OneLaterFromZero : RingStart::Oldest;
  const uint32_t counter = in.U32(), from = in.U32(), count = in.U16() % 8192;
  const uint32_t base = in.U32() % 0x1000000;
  const uint8_t mode = in.U8();
  const bool whole = mode & 1;

  const RingPlan plan = PlanRing(spec, counter, from, count);
  Check(plan.Total() <= spec.records);
  if (plan.Total() != 0) Check(plan.startIndex < spec.records);
  const uint32_t shortBy = static_cast<uint32_t>(mode >> 2);
  const uint32_t capacity = (mode & 2) ? plan.Total() - std::min(plan.Total(), shortBy) : plan.Total();
  std::vector<uint8_t> array(size_t{capacity} * (spec.elementSize ? spec.elementSize : 1));
  const uint64_t ringEnd = uint64_t{base} + uint64_t{spec.records} * spec.RecordBytes();

  RingChunkDriver driver;
  std::optional<RingRequest> next = driver.Start(spec, base, plan, RingArray{array.data(), capacity});
  std::vector<RingChunk> listed;
  if (whole && capacity == plan.Total()) listed = ChunkPlan(spec, base, plan);
  std::vector<uint8_t> reply;
  size_t asked = 0;
  // Whole replies take at least one record each. A read whose array is full before its plan
  // ends asks for the same chunk again (the readers' arrays hold every ring whole): bounded.
  const uint64_t maxSteps = uint64_t{plan.Total()} + 2;
  for (uint64_t steps = 0; next && (!whole || steps < maxSteps); ++steps) {
    Check(next->length > 0 && next->length <= kRingChunkBytes);
    Check(next->address >= base && next->address < ringEnd);
    if (!listed.empty()) Check(asked < listed.size() && listed[asked].request == *next);
    ++asked;
    if (whole) {
      WholeReply(spec, base, *next, reply);
    } else {
      if (in.Empty()) return;
      reply.assign(in.U8(), 0);
      for (uint8_t& b : reply) b = in.U8();
    }
    next = driver.Reply(reply.data(), reply.size()).next;
  }
  Check(driver.Total() <= capacity);
  if (!whole || capacity != plan.Total() || spec.elementSize == 3) return;
  Check(!next && asked == listed.size() && driver.Total() == plan.Total());
  for (uint32_t k = 0; k < plan.Total(); ++k) {
    const uint32_t record = k < plan.first ? plan.startIndex + k : k - plan.first;
    Check(StoredElement(array, k, spec.elementSize) == record);
  }
}

struct Sink {
  int32_t records = -1;
  template <typename T>
  void Take(int32_t count, const T* values) {
    Check(count >= 0 && count <= TRingReader::kArraySize);
    volatile T touched = 0;
    for (int32_t k = 0; k < count; ++k) touched = touched ^ values[k];
    records = count;
  }
};

// One reply framed as the meter sends it: [master][N][N payload bytes][summed byte][sum].
std::vector<uint8_t> Frame(uint8_t master, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> frame{master, static_cast<uint8_t>(payload.size())};
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.push_back(0);
  const uint16_t sum = netframe::Sum(frame.data(), frame.size());
  frame.push_back(static_cast<uint8_t>(sum));
  frame.push_back(static_cast<uint8_t>(sum >> 8));
  return frame;
}

void FuzzReader(Input& in) {
  static TNewDevCom port;
  Sink sink;
  auto reader = std::make_unique<fuzzport::SentEngine<TNewNetGk_6x6>>();
  reader->SetTimeOut(0);
  reader->SetTimePackage(0);
  reader->SendNullByte = false;
  reader->SetDeviceComm(&port);
  using Long = TRingReader::TLongArrayEvent;
  using Short = TRingReader::TShortArrayEvent;
  using DLong = TRingReader::TDLongArrayEvent;
  reader->OnArhivesHourLong = reader->OnArhivesDayLong = reader->OnArhivesV2HourLong =
      reader->OnArhivesV2DayLong = Long::Of<&Sink::Take<int32_t>>(&sink);
  reader->OnArhivesHourShort = reader->OnArhivesDayShort = reader->OnArhivesV2HourShort =
      reader->OnArhivesV2DayShort = Short::Of<&Sink::Take<int16_t>>(&sink);
  reader->OnArhivesV2HourDLong = reader->OnArhivesV2DayDLong = DLong::Of<&Sink::Take<int64_t>>(&sink);

  reader->Arhives.Word[SArhives::kHourWord] = in.U32();
  reader->Arhives.Word[SArhives::kDayWord] = in.U32();
  const uint8_t member = in.U8();
  const uint32_t base = in.U16(), from = in.U32();
  const int32_t stride = static_cast<int16_t>(in.U16()), count = static_cast<int16_t>(in.U16());
  switch (member % 10) {
    case 0: reader->GetArrayHourLong(base, from, count); break;
    case 1: reader->GetArrayDayLong(base, from, count); break;
    case 2: reader->GetArrayHourShort(base, from, count); break;
    case 3: reader->GetArrayDayShort(base, from, count); break;
    case 4: reader->GetArrayHourShortV2(base, from, stride, count); break;
    case 5: reader->GetArrayDayShortV2(base, from, stride, count); break;
    case 6: reader->GetArrayHourLongV2(base, from, stride, count); break;
    case 7: reader->GetArrayDayLongV2(base, from, stride, count); break;
    case 8: reader->GetArrayHourDLongV2(base, from, stride, count); break;
    default: reader->GetArrayDayDLongV2(base, from, stride, count); break;
  }
  // Replies until the input ends: framed (the length asked, or one the input gives) or raw.
  while (!in.Empty() && sink.records < 0) {
    const uint8_t kind = in.U8();
    std::vector<uint8_t> bytes;
    if (kind & 0x80) {
      bytes.assign(in.U8(), 0);
      for (uint8_t& b : bytes) b = in.U8();
    } else {
      std::vector<uint8_t> payload((kind & 0x40) ? in.U8() % (netframe::kMaxReplyPayload + 1)
                                                 : reader->Ring.RingChunk);
      for (uint8_t& b : payload) b = in.U8();
      bytes = Frame(240, payload);
    }
    size_t at = 0;
    while (fuzzport::Deliver(*reader, port, bytes.data(), bytes.size(), at)) {
    }
  }
  reader.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Input in{data + 1, size - 1};
  if (data[0] & 1) FuzzDriver(in);
  else FuzzReader(in);
  return 0;
}
