// Archive ring reads, the analog FIFO and the 18xx reader against a scripted meter.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "MeterFixture.h"
#include "devcom/readers/NewNetGk_6x6_2618.h"
#include "devcom/VqLabel.h"

namespace {

using namespace testpeer;
using namespace std::chrono_literals;
using testsupport::WaitUntil;

// The lock lets captions arrive from another thread while the test looks at them. All hands out a
// copy, so a test compares the texts without holding the lock.
struct Captions {
  std::mutex mutex;
  std::vector<std::string> texts;
  void Take(int32_t, const char* text) {
    std::lock_guard lock(mutex);
    texts.emplace_back(text);
  }
  std::vector<std::string> All() {
    std::lock_guard lock(mutex);
    return texts;
  }
};

// TNewNetGk_6x6::FlashAddress is static and outlives any one reader, so the map is set to its
// defaults at both ends of a test. A map left behind by one test would otherwise shift the
// addresses of the next.
template <typename Reader>
class Ring : public MeterRig<Reader> {
 public:
  Ring() {
    label.OnText = TVqLabel::TTextEvent::Of<&Captions::Take>(&captions);
    this->Do([&](Reader& r) {
      r.SetFlashAddressDefault();
      r.StatusLabel = &label;
    });
  }
  // The body runs before label and captions are destroyed, and the rig with its reader goes after
  // them. The label has to be detached here, or the reader would hold a pointer to a dead object
  // in between.
  ~Ring() {
    this->Do([&](Reader& r) {
      r.StatusLabel = nullptr;
      r.SetFlashAddressDefault();
    });
  }
  // Ring element k holds k, at base + k x step.
  void FillRing(uint32_t base, uint32_t records, uint32_t step, uint32_t element) {
    for (uint32_t k = 0; k < records; ++k) {
      Bytes value(element, 0);
      // Little-endian: k = 0x0123 is stored as 23 01. A two-byte element keeps the low 16 bits of
      // k, and an eight-byte one has zeros above byte 3. Stopping at b = 4 also keeps the shift
      // below the 32 bits of k.
      for (uint32_t b = 0; b < element && b < 4; ++b) value[b] = static_cast<uint8_t>(k >> (8 * b));
      this->image.SetFlash(base + k * step, value);
    }
  }
  // Writes the reader's own counters directly, so a ring read can be planned without fetching them
  // first and the peer's frame list starts with the ring requests.
  void SetCounters(uint32_t hours, uint32_t days) {
    this->Do([&](Reader& r) {
      r.Arhives.Word[1] = hours;
      r.Arhives.Word[2] = days;
    });
  }

  TVqLabel label;
  Captions captions;
};

// Needs from <= to, because the unsigned difference would otherwise wrap to a huge size.
std::vector<int64_t> Indexes(uint32_t from, uint32_t to) {  // [from, to)
  std::vector<int64_t> v(to - from);
  std::iota(v.begin(), v.end(), from);
  return v;
}

// Brings 16-bit and 32-bit results to the element type of Indexes, so that EXPECT_EQ can compare
// the two vectors.
template <typename E>
std::vector<int64_t> Widen(const std::vector<E>& in) {
  return std::vector<int64_t>(in.begin(), in.end());
}

class RingRead6x6 : public ::testing::Test, public Ring<TNewNetGk_6x6> {};

// 2500 - 2000 = 500 new records start at element 2000 mod 1080 = 920. That leaves 160 up to the
// ring's end and 340 from element 0. At 40 four-byte elements per 160-byte request, this makes 4 +
// 9 = 13 frames.
TEST_F(RingRead6x6, HourLongExampleWrapsWithCountdownCaptions) {
  const uint32_t base = 0x7BC0;
  FillRing(base, 1080, 4, 4);
  SetCounters(2500, 0);
  ArraySink<int32_t> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLong(static_cast<uint32_t>(TNewNetGk_6x6::FlashAddress[38]), 2000, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto frames = peer.Frames();
  ASSERT_EQ(frames.size(), 13u);
  // Element 920 x 4 bytes = 3680.
  EXPECT_EQ(FrameAddress32(frames[0]), base + 3680);
  EXPECT_EQ(FrameAddress32(frames[4]), base);
  // The last request covers the remaining 20 elements, 20 x 4 = 80 bytes.
  EXPECT_EQ(frames[12][7], 80);
  // A caption is the number of elements still outstanding in the current part when a request goes
  // out. The very first request sets none, so 160 is absent, while the second part does announce
  // its full 340.
  EXPECT_EQ(captions.All(), (std::vector<std::string>{"120", "80", "40", "340", "300", "260", "220",
                                                      "180", "140", "100", "60", "20"}));
  std::vector<int64_t> expected = Indexes(920, 1080);
  auto tail = Indexes(0, 340);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Widen(sink.At(0)), expected);
  EXPECT_TRUE(HandlerRestored());
}

// Element 500 of 550 leaves 50 records before the wrap and 600 - 550 = 50 after it. Each part is
// 100 bytes and fits one request, so the start of the second part gives the single caption.
TEST_F(RingRead6x6, DayShortReadsBothPartsInOneChunkEach) {
  const uint32_t base = static_cast<uint32_t>(TNewNetGk_6x6::FlashAddress[98]);
  FillRing(base, 550, 2, 2);
  SetCounters(0, 600);
  ArraySink<int16_t> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesDayShort = TNewNetGk_6x6::TShortArrayEvent::Of<&ArraySink<int16_t>::Take>(&sink);
    r.GetArrayDayShort(base, 500, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  ASSERT_EQ(peer.FrameCount(), 2u);
  EXPECT_EQ(captions.All(), std::vector<std::string>{"50"});
  std::vector<int64_t> expected = Indexes(500, 550);
  auto tail = Indexes(0, 50);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Widen(sink.At(0)), expected);
  EXPECT_TRUE(HandlerRestored());
}

// With 5000 records the oldest one kept is at element 5000 mod 1080 = 680. A read from 0 begins
// one later, at 681, and so returns 399 + 680 = 1079 values instead of 1080.
TEST_F(RingRead6x6, StridedV2ReadStartsOneRecordLaterFromZero) {
  const uint32_t base = 0x100000 + 8;  // the field at offset 8 of record 0
  // The image, the filled ring and the read call have to agree on 264 bytes per record.
  image.SetArchiveStride(264);
  FillRing(base, 1080, 264, 4);
  SetCounters(5000, 0);
  ArraySink<int32_t> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesV2HourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLongV2(base, 0, 264, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto frames = peer.Frames();
  EXPECT_EQ(frames[0][2], 0x90);
  EXPECT_EQ(FrameAddress32(frames[0]), base + 681 * 264);
  EXPECT_EQ(frames[0][7], 160);
  EXPECT_EQ(frames[0][8], 4);
  // A strided request still carries 40 elements, but the address moves on by 40 whole records, not
  // by the 160 bytes received.
  EXPECT_EQ(FrameAddress32(frames[1]), base + (681 + 40) * 264);
  std::vector<int64_t> expected = Indexes(681, 1080);
  auto tail = Indexes(0, 680);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Widen(sink.At(0)), expected);
  EXPECT_TRUE(HandlerRestored());
}

// A start of 800 lies beyond the counter of 700, so there is nothing to fetch. The event still
// comes, with an empty array, so a caller waiting for it is not left hanging.
TEST_F(RingRead6x6, NothingNewFiresAtOnceWithoutARequest) {
  SetCounters(700, 0);
  ArraySink<int32_t> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLong(0x7BC0, 800, 0);
    // Checked inside Do, before control goes back to the test, to show that the event fires during
    // the call itself.
    EXPECT_EQ(sink.Count(), 1u);
  });
  testsupport::Pump(50ms);
  EXPECT_EQ(peer.FrameCount(), 0u);
  EXPECT_TRUE(sink.At(0).empty());
  EXPECT_TRUE(captions.All().empty());
  EXPECT_TRUE(HandlerRestored());
}

class Reader2618 : public ::testing::Test, public Ring<TNewNetGk_6x6_2618> {};

// 5000 mod 2160 = 680 is the oldest element, and here a read from 0 starts exactly there. The
// result is the whole ring, 1480 + 680 records, unlike the 6x6 V2 read, which leaves one out.
TEST_F(Reader2618, HourRingOf2160FromTheOldestRecord) {
  const uint32_t base = 0x200000;
  image.SetArchiveStride(264);
  FillRing(base, 2160, 264, 4);
  SetCounters(5000, 0);
  ArraySink<int32_t> sink;
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnArhivesV2HourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLongV22618(base, 0, 264, 0);
  });
  // 2160 elements at 40 per request take 54 round trips, hence the longer wait.
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }, 10s));
  EXPECT_EQ(FrameAddress32(peer.Frames()[0]), base + 680 * 264);
  std::vector<int64_t> expected = Indexes(680, 2160);
  auto tail = Indexes(0, 680);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(Widen(sink.At(0)), expected);
  EXPECT_TRUE(HandlerRestored());
}

// Records 40 to 99 lie in one part. Eight-byte elements go 20 to a request, so 60 of them take
// three requests, and the captions 40 and 20 belong to the second and third.
TEST_F(Reader2618, DayRingInsideOnePartCountsDown) {
  const uint32_t base = 0x300000;
  image.SetArchiveStride(256);
  FillRing(base, 1100, 256, 8);
  SetCounters(0, 100);
  ArraySink<int64_t> sink;
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnArhivesV2DayDLong = TNewNetGk_6x6::TDLongArrayEvent::Of<&ArraySink<int64_t>::Take>(&sink);
    r.GetArrayDayDLongV22618(base, 40, 256, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  EXPECT_EQ(sink.At(0), Indexes(40, 100));
  EXPECT_EQ(captions.All(), (std::vector<std::string>{"40", "20"}));
}

// GetEVh takes its RAM address from word 15 of the pointer block, so a pointer read has to
// complete before it. The waits between the calls keep that order.
TEST_F(Reader2618, FixedPointerBlockAndEVh) {
  Bytes block(94);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i + 1);
  block[30] = 0x00; block[31] = 0x07;  // word 15: EVh at 0x0700
  image.SetFlash(0x10, block);
  Bytes evh(48);
  for (size_t i = 0; i < evh.size(); ++i) evh[i] = static_cast<uint8_t>(200 - i);
  image.SetRAM(0x0700, evh);
  Sink<SPointerRAM> pointers;
  Sink<SPointerRAM_2618> whole;
  Sink<int32_t> values;
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnPointerRAM = TMethod<const SPointerRAM*>::Of<&Sink<SPointerRAM>::Take>(&pointers);
    r.OnPointerRAM_2618 =
        TMethod<const SPointerRAM_2618*>::Of<&Sink<SPointerRAM_2618>::Take>(&whole);
    r.OnReceiveEVh = TMethod<const int32_t*>::Of<&Sink<int32_t>::Take>(&values);
    r.GetFPointerRAM(0);
  });
  ASSERT_TRUE(WaitUntil([&] { return pointers.Count() == 1; }));
  Do([](TNewNetGk_6x6_2618& r) { r.GetPointerRAM_2618(); });
  ASSERT_TRUE(WaitUntil([&] { return whole.Count() == 1; }));
  Do([](TNewNetGk_6x6_2618& r) { r.GetEVh(); });
  ASSERT_TRUE(WaitUntil([&] { return values.Count() == 1; }));
  auto frames = peer.Frames();
  EXPECT_EQ(frames[0][7], 38);
  EXPECT_EQ(frames[1][7], 94);
  EXPECT_EQ(FrameAddress16(frames[2]), 0x0700);
  EXPECT_EQ(frames[2][5], 48);
  EXPECT_EQ(pointers.At(0).Word(16), block[32] | (block[33] << 8));
  // Word 17 is nonzero in the flash block, so a zero here shows that the copy stopped after 34
  // bytes although the request asked for 38.
  EXPECT_EQ(pointers.At(0).Word(17), 0);  // exactly the 17 words
  EXPECT_EQ(BytesOf(whole.At(0), 94), block);
  EXPECT_EQ(values.At(0), static_cast<int32_t>(LoadLE32(evh.data())));
  EXPECT_TRUE(HandlerRestored());
}

// The error archive address is followed through three states of the map: the defaults, a map
// loaded from a device record, and the defaults again.
TEST_F(Reader2618, ArchivesUseTheirOwnMapSlots) {
  image.SetFlash(0xD5000 + 1376 + 800 + 320, Bytes(160, 3));
  Sink<SErrorRecordV2> blocks;
  Sink<SHead> heads;
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnError6V2 = TMethod<const SErrorRecordV2*>::Of<&Sink<SErrorRecordV2>::Take>(&blocks);
    r.OnErrorH1V2 = TMethod<const SHead*>::Of<&Sink<SHead>::Take>(&heads);
    r.GetErr6V2(1, 2);
  });
  ASSERT_TRUE(WaitUntil([&] { return blocks.Count() == 1; }));
  SDevR88 d;
  // The slot is the sum of the record's base and its archive offset: 0x40000 + 0x200 = 0x40200.
  StoreLE32(d.Bytes + SDevR88::kOffBase, 0x40000);
  StoreLE16(d.Bytes + SDevR88::kOffErrorArchive, 0x200);
  Do([&](TNewNetGk_6x6_2618& r) {
    r.SetFlashAddress(&d);
    r.GetErrorH1V2();
  });
  ASSERT_TRUE(WaitUntil([&] { return heads.Count() == 1; }));
  Do([&](TNewNetGk_6x6_2618& r) {
    r.SetFlashAddressDefault();
    r.GetErrorH1V2();
  });
  ASSERT_TRUE(WaitUntil([&] { return heads.Count() == 2; }));
  auto frames = peer.Frames();
  EXPECT_EQ(FrameAddress32(frames[0]), 0xD5000u + 1376 + 800 + 320);
  EXPECT_EQ(FrameAddress32(frames[1]), 0x40200u);
  EXPECT_EQ(FrameAddress32(frames[2]), 0xD5000u);
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[174], 0x72568);  // the 14xx map is not touched
}

// The sequence is a pointer read, the parameter write to the address found there, a start command,
// the signal in pieces, and a closing command. It borrows the reader's events on the way and has
// to put the caller's back.
TEST_F(Reader2618, GetSignalFifoSequence) {
  Bytes pointers(70, 0);
  pointers[16] = 0x00; pointers[17] = 0x09;  // word 8: parameters at 0x0900
  image.SetFlash(0x10, pointers);
  Bytes signal(33);
  for (size_t i = 0; i < signal.size(); ++i) signal[i] = static_cast<uint8_t>(i * 3);
  image.SetSignal(signal);
  Sink<SPointerRAM> pointerSink;
  struct SignalSink {
    std::mutex mutex;
    std::vector<Bytes> captured;
    // The bytes are copied during the call, so the test does not depend on how long the reader
    // keeps its buffer.
    void Take(const uint8_t* data, int16_t length) {
      std::lock_guard lock(mutex);
      captured.emplace_back(data, data + length);
    }
  } captured;
  SAnalogParametrFifo params;
  for (size_t i = 0; i < params.kSize; ++i) params.Bytes[i] = static_cast<uint8_t>(i);
  TMethod<const SPointerRAM*> callerPointer =
      TMethod<const SPointerRAM*>::Of<&Sink<SPointerRAM>::Take>(&pointerSink);
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnPointerRAM = callerPointer;
    r.GetFPointerRAM(0);
  });
  ASSERT_TRUE(WaitUntil([&] { return pointerSink.Count() == 1; }));
  // The earlier pointer read has already left frames at the peer. Counting from here keeps them
  // out of the six that are checked.
  size_t before = peer.FrameCount();
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnGetSignal = TNetVq_FIFO::TGetSignalEvent::Of<&SignalSink::Take>(&captured);
    r.GetSignalFifo(&params, 33);
  });
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard lock(captured.mutex);
    return captured.captured.size() == 1;
  }));
  auto frames = FramesFrom(before);
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[0][2], 0x31);
  EXPECT_EQ(frames[0][7], 4);
  EXPECT_EQ(frames[1][2], 0x20);
  EXPECT_EQ(FrameAddress16(frames[1]), 0x0900);
  EXPECT_EQ(frames[1][5], 44);
  EXPECT_EQ(Bytes(frames[1].begin() + 6, frames[1].begin() + 50), Bytes(params.Bytes, params.Bytes + 44));
  // The last two bytes are the sum of those before them, low byte first: 07 + 02 + 81 + 00 + F0 =
  // 0x17A.
  EXPECT_EQ(frames[2], (Bytes{0x07, 0x02, 0x81, 0x00, 0xF0, 0x7A, 0x01}));
  EXPECT_EQ(frames[3][2], 0x82);
  // The 33 signal bytes are fetched as 32 + 1, and the event then delivers them joined.
  EXPECT_EQ(frames[3][5], 32);
  EXPECT_EQ(frames[4][5], 1);
  EXPECT_EQ(frames[5][2], 0x83);
  EXPECT_EQ(captured.captured[0], signal);
  EXPECT_EQ(pointerSink.Count(), 1u);  // the pointer read of the sequence did not reach it
  EXPECT_TRUE(HandlerRestored());
  Do([&](TNewNetGk_6x6_2618& r) { EXPECT_TRUE(r.OnPointerRAM == callerPointer); });
}

// The 35 writes are one at the archive start, 33 from offset 1040 in steps of 12 bytes (frames 1
// to 33), and one of 16 bytes at 0xE0000. The event fires once, after the last of them.
TEST_F(Reader2618, ClearHead2618Writes35TimesAndFiresZero) {
  Sink<uint8_t> sink;
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnClearHead_2618 = TMethod<uint8_t>::Of<&Sink<uint8_t>::TakeValue>(&sink);
    r.ClearHead_2618();
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto frames = peer.Frames();
  ASSERT_EQ(frames.size(), 35u);
  EXPECT_EQ(FrameAddress32(frames[0]), 0xD5000u);
  EXPECT_EQ(FrameAddress32(frames[1]), 0xD5000u + 1040);
  EXPECT_EQ(FrameAddress32(frames[33]), 0xD5000u + 1040 + 12 * 32);
  EXPECT_EQ(FrameAddress32(frames[34]), 0xE0000u);
  EXPECT_EQ(frames[34][7], 16);
  EXPECT_EQ(sink.At(0), 0);
  EXPECT_TRUE(HandlerRestored());
}

TEST_F(Reader2618, AnalogCommandAnswersThroughItsOwnEvent) {
  Sink<uint8_t> sink;
  Do([&](TNewNetGk_6x6_2618& r) {
    r.OnAnalogCommand = TMethod<uint8_t>::Of<&Sink<uint8_t>::TakeValue>(&sink);
    r.AnalogCommand(5);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  EXPECT_EQ(peer.Frames()[0], (Bytes{0x07, 0x02, 0x86, 0x05, 0xF0, 0x84, 0x01}));
  EXPECT_EQ(sink.At(0), 0x01);
  // The answer goes to OnAnalogCommand alone; the general reply handler must not see it as well.
  EXPECT_TRUE(fired.Replies().empty());
}

}  // namespace
