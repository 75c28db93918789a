// The adapter readers' ring reads against a scripted logging adapter whose rings are
// contiguous: where they start, where they wrap, the chunks they ask for and what they deliver.
#include <gtest/gtest.h>

#include <numeric>

#include "AdapterFixture.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/readers/NewNetGk_L6x6_2618.h"
#include "devcom/VqLabel.h"

namespace {

using namespace testpeer;
using namespace std::chrono_literals;
using testsupport::WaitUntil;

// Fills flash from kBase with records that hold their own ring index, sets the reader's archive
// counters, starts one ring read and compares both the delivered values and the request frames
// with a worked-out result. RingCase rows drive RunCase, which picks the element width and ring
// size, binds the sinks in Arrays and goes through the Call overload of the reader under test.
// AdapterRingDetail reuses the same rig for what a table can't express: captions between chunks,
// the moment the caller's handler returns, and a reply cut short. Events must be bound and
// counters set before the read starts.
constexpr uint32_t kBase = 0x104000;

enum class Gen { L6x6, L2618 };

struct RingCase {
  const char* name;
  Gen gen;
  RingEventId ring;
  uint32_t counter;
  uint32_t from;
  int32_t count;
  uint32_t stride;  // record stride of the strided day short ring (0: contiguous)
  // Expected: first part from ring index `start`, then `second` records from index 0.
  uint32_t start, first, second;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

// Bytes per record, which also sets how many records fit one 160-byte chunk: 80 shorts, 40 longs
// or 20 double longs.
uint32_t ElementSize(RingEventId ring) {
  switch (ring) {
    case RingEventId::V2HourShort:
    case RingEventId::V2DayShort: return 2;
    case RingEventId::V2HourDLong:
    case RingEventId::V2DayDLong: return 8;
    default: return 4;
  }
}

// Ring capacity in records. The day short ring is tested first because it stays at 550 for both
// generations, while the other 2618 rings are twice the L6x6 size: 2160 against 1080 for hours,
// 1100 against 550 for days.
uint32_t RingRecords(Gen gen, RingEventId ring) {
  const bool hour = ring == RingEventId::V2HourLong || ring == RingEventId::V2HourDLong ||
                    ring == RingEventId::V2HourShort;
  if (ring == RingEventId::V2DayShort) return 550;
  if (gen == Gen::L2618) return hour ? 2160 : 1100;
  return hour ? 1080 : 550;
}

// Every ring event of either reader, widened.
struct Arrays {
  ArraySink<int16_t> shorts;
  ArraySink<int32_t> longs;
  ArraySink<int64_t> dlongs;
  // Totals all three widths, so waiting for 1 accepts the event whichever width the ring delivers.
  // An empty delivery counts too, which lets the cases that read nothing finish.
  size_t Count() { return shorts.Count() + longs.Count() + dlongs.Count(); }
  // Takes the first delivery of whichever sink has one and widens it to 64 bits for a common
  // comparison. Call it only once Count() is at least 1, since the last branch takes the double
  // long sink without checking it.
  std::vector<int64_t> Values() {
    if (shorts.Count()) { auto v = shorts.At(0); return {v.begin(), v.end()}; }
    if (longs.Count()) { auto v = longs.At(0); return {v.begin(), v.end()}; }
    return dlongs.At(0);
  }
  // The hour and day events of one width share a sink. The reader keeps pointers into this object,
  // so it has to stay alive while a read can still fire.
  void Bind(TAdapterReader& r) {
    auto s = TAdapterReader::TShortArrayEvent::Of<&ArraySink<int16_t>::Take>(&shorts);
    auto l = TAdapterReader::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&longs);
    auto d = TAdapterReader::TDLongArrayEvent::Of<&ArraySink<int64_t>::Take>(&dlongs);
    r.OnArhivesV2HourShort = s;
    r.OnArhivesV2DayShort = s;
    r.OnArhivesV2HourLong = l;
    r.OnArhivesV2DayLong = l;
    r.OnArhivesV2HourDLong = d;
    r.OnArhivesV2DayDLong = d;
  }
};

// Maps the ring to the reader method that serves it. The 2618 reader's methods have other names,
// so it has its own overload, and RunCase<Reader> selects between the two by argument type.
void Call(TNewNetGk_L6x6& r, RingEventId ring, uint32_t base, uint32_t from, int32_t stride,
          int32_t count) {
  switch (ring) {
    case RingEventId::V2HourLong: r.GetArrayHourLongV2(base, from, stride, count); break;
    case RingEventId::V2DayLong: r.GetArrayDayLongV2(base, from, stride, count); break;
    case RingEventId::V2HourDLong: r.GetArrayHourDLongV2(base, from, stride, count); break;
    case RingEventId::V2DayDLong: r.GetArrayDayDLongV2(base, from, stride, count); break;
    case RingEventId::V2HourShort: r.GetArrayHourShortV2(base, from, stride, count); break;
    case RingEventId::V2DayShort: r.GetArrayDayShortV2(base, from, stride, count); break;
    default: break;
  }
}

void Call(TNewNetGk_L6x6_2618& r, RingEventId ring, uint32_t base, uint32_t from,
          int32_t stride, int32_t count) {
  switch (ring) {
    case RingEventId::V2HourLong: r.GetArrayHourLongV22618(base, from, stride, count); break;
    case RingEventId::V2DayLong: r.GetArrayDayLongV22618(base, from, stride, count); break;
    case RingEventId::V2HourDLong: r.GetArrayHourDLongV22618(base, from, stride, count); break;
    case RingEventId::V2DayDLong: r.GetArrayDayDLongV22618(base, from, stride, count); break;
    case RingEventId::V2HourShort: r.GetArrayHourShortV22618(base, from, stride, count); break;
    case RingEventId::V2DayShort: r.GetArrayDayShortV22618(base, from, stride, count); break;
    default: break;
  }
}

// Since record k holds k, the expected values are the ring indexes in reading order. With start
// 420, first 660 and second 420 this gives 420 to 1079, then 0 to 419.
std::vector<int64_t> Expected(const RingCase& c) {
  std::vector<int64_t> v(c.first);
  std::iota(v.begin(), v.end(), c.start);
  for (uint32_t k = 0; k < c.second; ++k) v.push_back(k);
  return v;
}

// Number of 160-byte requests for one contiguous part, rounded up: 60 longs are 240 bytes and (240
// + 159) / 160 = 2. Zero records give 159 / 160 = 0, so an absent second part adds no frame.
uint32_t Chunks(uint32_t records, uint32_t element) {
  return (records * element + 159) / 160;
}

template <typename Reader>
void RunCase(const RingCase& c) {
  AdapterRig<Reader> rig;
  const uint32_t E = ElementSize(c.ring);
  const uint32_t R = RingRecords(c.gen, c.ring);
  // A stride of 0 in the table means the records lie side by side, so the image is laid out by
  // element size. The reader is still passed the 0 itself.
  const uint32_t step = c.stride ? c.stride : E;
  // Ring record k holds k; the 0x90 reads step by the record stride.
  for (uint32_t k = 0; k < R; ++k) rig.image.SetFlash(kBase + k * step, LE(k, E));
  rig.image.SetArchiveStride(step);
  Arrays arrays;
  rig.Do([&](Reader& r) {
    arrays.Bind(r);
    // Both words get the case's counter, so the same code serves hour and day rings.
    r.ArhivesCounters.Word[SArhives::kHourWord] = c.counter;
    r.ArhivesCounters.Word[SArhives::kDayWord] = c.counter;
    Call(r, c.ring, kBase, c.from, static_cast<int32_t>(c.stride), c.count);
  });
  // The long limit is for rings read in many round trips; the largest row takes 108.
  ASSERT_TRUE(WaitUntil([&] { return arrays.Count() == 1; }, 20s));
  EXPECT_EQ(arrays.Values(), Expected(c));

  const std::vector<Bytes> frames = rig.peer.Frames();
  const uint32_t firstChunks = Chunks(c.first, E);
  // The two parts are counted separately because a chunk must not run across the ring's end. For
  // 660 and 420 double longs that is 33 + 21 frames, and frame 33 is the first one after the wrap.
  ASSERT_EQ(frames.size(), firstChunks + Chunks(c.second, E));
  // Only two-byte rings are read with 0x90, which steps by the record stride; longs and double
  // longs go through 0x31.
  const bool shortRing = E == 2;
  for (const Bytes& f : frames) {
    EXPECT_EQ(f[0], kAdapter);
    EXPECT_EQ(f[2], shortRing ? 0x90 : 0x31);
    EXPECT_LE(f[7], 160);
    if (shortRing) {
      EXPECT_EQ(f[8], 2);
    }
  }
  // A case that reads nothing sends no frame, so there is no first address to check. Otherwise the
  // address advances by whole records: the strided day short case starts at kBase + 500 * 264.
  if (!frames.empty()) {
    EXPECT_EQ(FrameAddress32(frames[0]), kBase + c.start * step);
  }
  // Without a wrapped part, frames[firstChunks] would lie past the end of the vector. With one,
  // reading resumes exactly at the ring's base.
  if (c.second) {
    EXPECT_EQ(FrameAddress32(frames[firstChunks]), kBase);
  }
  EXPECT_TRUE(rig.HandlerRestored());
}

class AdapterRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(AdapterRing, ReadsTheNewRecordsOldestFirst) {
  const RingCase& c = GetParam();
  if (c.gen == Gen::L6x6)
    RunCase<TNewNetGk_L6x6>(c);
  else
    RunCase<TNewNetGk_L6x6_2618>(c);
}

constexpr auto HL = RingEventId::V2HourLong, DL = RingEventId::V2DayLong,
               HD = RingEventId::V2HourDLong, DD = RingEventId::V2DayDLong,
               HS = RingEventId::V2HourShort, DS = RingEventId::V2DayShort;

// A range older than the ring is cut to its newest records: counter 1500 on 1080 records starts at
// 1500 - 1080 = 420, reads 660 records to the end and 420 from index 0. A younger `from` is
// reduced by the ring size: 590 on a ring of 550 starts at 40 and reads 600 - 590 = 10. A nonzero
// count limits the read from its oldest end, so a count of 10 stops after indexes 420 to 429.
INSTANTIATE_TEST_SUITE_P(
    Rings, AdapterRing,
    ::testing::Values(
        // name, generation, ring, counter, from, count, stride, start, first, second
        RingCase{"HourLong100From40", Gen::L6x6, HL, 100, 40, 0, 0, 40, 60, 0},
        RingCase{"HourLongWholeRing", Gen::L6x6, HL, 1080, 0, 0, 0, 0, 1080, 0},
        RingCase{"HourLong1500From0", Gen::L6x6, HL, 1500, 0, 0, 0, 420, 660, 420},
        RingCase{"DayLong600From590", Gen::L6x6, DL, 600, 590, 0, 0, 40, 10, 0},
        RingCase{"FromAtCounterReadsNothing", Gen::L6x6, HL, 100, 100, 0, 0, 0, 0, 0},
        RingCase{"FromBeyondCounterReadsNothing", Gen::L6x6, DL, 100, 500, 0, 0, 0, 0, 0},
        RingCase{"CountOfTen", Gen::L6x6, HL, 1500, 0, 10, 0, 420, 10, 0},
        RingCase{"HourDLong1500From0", Gen::L6x6, HD, 1500, 0, 0, 0, 420, 660, 420},
        RingCase{"DayDLong600From500", Gen::L6x6, DD, 600, 500, 0, 0, 500, 50, 50},
        RingCase{"HourShortContiguous", Gen::L6x6, HS, 1500, 1000, 0, 0, 1000, 80, 420},
        RingCase{"DayShortStrided", Gen::L6x6, DS, 600, 500, 0, 264, 500, 50, 50},
        RingCase{"Hour2618C2500", Gen::L2618, HL, 2500, 0, 0, 0, 340, 1820, 340},
        RingCase{"Day2618C2000", Gen::L2618, DL, 2000, 0, 0, 0, 900, 200, 900},
        RingCase{"Day2618C1500", Gen::L2618, DL, 1500, 0, 0, 0, 400, 700, 400},
        RingCase{"HourDLong2618WholeRingIn108Chunks", Gen::L2618, HD, 2160, 0, 0, 0, 0, 2160, 0},
        RingCase{"HourShort2618RingOf2160", Gen::L2618, HS, 2500, 2100, 0, 0, 2100, 60, 340},
        RingCase{"DayShort2618KeepsRingOf550", Gen::L2618, DS, 600, 500, 0, 256, 500, 50, 50}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

class AdapterRingDetail : public ::testing::Test, public AdapterRig<TNewNetGk_L6x6> {
 protected:
  // Fills a whole hour ring of 1080 longs. The tests here therefore pass only four-byte rings at
  // kBase.
  AdapterRingDetail() {
    label.OnText = TVqLabel::TTextEvent::Of<&CaptionLog::Text>(&captions);
    for (uint32_t k = 0; k < 1080; ++k) image.SetFlash(kBase + 4 * k, LE(k, 4));
  }
  TVqLabel label;
  CaptionLog captions;
};

// 100 - 40 = 60 longs are 240 bytes, asked for as 160 and 80 from kBase + 40 * 4. The stride of
// 264 leaves these addresses unchanged, as long rings are read contiguously. The single caption,
// 20, equals the 60 records less the 40 of the first chunk.
TEST_F(AdapterRingDetail, HourLong100From40AsksTwoChunksWithACaptionBetween) {
  Arrays arrays;
  Do([&](TNewNetGk_L6x6& r) {
    arrays.Bind(r);
    r.StatusLabel = &label;
    r.ArhivesCounters.Word[SArhives::kHourWord] = 100;
    r.GetArrayHourLongV2(kBase, 40, 264, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return arrays.Count() == 1; }));
  // The label is a member of the derived fixture and is destroyed before the rig that holds the
  // reader, so the reader must let go of it first.
  Do([](TNewNetGk_L6x6& r) { r.StatusLabel = nullptr; });
  EXPECT_EQ(peer.Frames(),
            (std::vector<Bytes>{ReadFrame31(kBase + 160, 160), ReadFrame31(kBase + 320, 80)}));
  EXPECT_EQ(captions.Count(), 1u);
  EXPECT_EQ(captions.At(0), "20");
  EXPECT_EQ(arrays.Values().size(), 60u);
}

TEST_F(AdapterRingDetail, ArrayEventFiresBeforeTheCallersHandlerIsBack) {
  // Compares the reader's current handler with the caller's from inside the array event, the only
  // moment at which the order of the two steps can be seen.
  struct Check {
    TNewNetGk_L6x6* reader;
    TNewNetGk::TReceiveExecutedEvent caller;
    Sink<bool>* restored;
    void Take(int32_t, const int32_t*) { restored->TakeValue(reader->OnReceiveExecuted == caller); }
  };
  Sink<bool> restoredDuringEvent;
  Check check{net.get(), callerHandler, &restoredDuringEvent};
  Do([&](TNewNetGk_L6x6& r) {
    r.OnArhivesV2DayLong = TAdapterReader::TLongArrayEvent::Of<&Check::Take>(&check);
    r.ArhivesCounters.Word[SArhives::kDayWord] = 30;
    r.GetArrayDayLongV2(kBase, 0, 0, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return restoredDuringEvent.Count() == 1; }));
  EXPECT_FALSE(restoredDuringEvent.At(0));
  EXPECT_TRUE(HandlerRestored());
  // An empty read fires at once, the same way round.
  Do([&](TNewNetGk_L6x6& r) { r.GetArrayDayLongV2(kBase, 30, 0, 0); });
  // Checked without waiting, because a read with `from` equal to the counter of 30 has no reply to
  // wait for.
  ASSERT_EQ(restoredDuringEvent.Count(), 2u);
  EXPECT_FALSE(restoredDuringEvent.At(1));
  EXPECT_TRUE(HandlerRestored());
}

// The 157 bytes hold 39 whole longs, 156 bytes, and the odd byte is dropped. The next request
// starts at kBase + 156 and asks for the remaining 240 - 156 = 84 bytes, so the 60 values arrive
// without a gap or a repeat.
TEST_F(AdapterRingDetail, ShortChunkIsTakenAsReceivedAndTheNextContinuesAfterIt) {
  image.ShortenNextReads(1, 3);  // 157 of 160 bytes: 39 whole elements and a broken one
  Arrays arrays;
  Do([&](TNewNetGk_L6x6& r) {
    arrays.Bind(r);
    r.ArhivesCounters.Word[SArhives::kHourWord] = 60;
    r.GetArrayHourLongV2(kBase, 0, 0, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return arrays.Count() == 1; }));
  std::vector<int64_t> expected(60);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(arrays.Values(), expected);
  EXPECT_EQ(peer.Frames(),
            (std::vector<Bytes>{ReadFrame31(kBase, 160), ReadFrame31(kBase + 156, 84)}));
}

}  // namespace
