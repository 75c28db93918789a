// The adapter readers against the simulated logging adapter holding stored device images.
#include <gtest/gtest.h>

#include <memory>

#include "../meter/SimRig.h"
#include "AdapterFixture.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/readers/NewNetGk_L6x6_2618.h"
#include "tests/sim/Sim.h"

namespace {

using namespace std::chrono_literals;
using testpeer::ArraySink;
using testpeer::Fired;
using testpeer::RecordBytes;
using testpeer::Sink;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

// Builds the stored device that the tests put into a simulated adapter, with an ID derived from
// the serial so that the two can't be confused. A test first fills the adapter with images, rings
// or counters, then opens the reader and follows the data's own path: the pointer block at an
// image's PFlash yields the base and offsets from which structure and ring addresses are formed.
// Ring reads also need the archive counters fetched and handed to the reader beforehand. Results
// arrive through events into sinks, and several tests check the frames on the line as well.
sim::InfoBlock Device(uint16_t type, uint32_t serial) {
  sim::Identity id{type, 240, 0x01000000u + serial, serial, 0};
  return sim::DefaultInfoBlock(id);
}

// An adapter reader on a pseudo-terminal to a network holding one adapter.
template <typename Reader>
class OnSimAdapter : public testpeer::SimRig<Reader> {
 public:
  // The network belongs to the SimRig base, which is constructed first, so the adapter can be
  // added here and kept as a reference.
  OnSimAdapter() : adapter(this->net.AddAdapter()) {}
  void Open() { this->OpenReader(testpeer::kPatientTimeOut); }
  // The pointer block of the image at pFlash, as the reader delivered it.
  SPointerLoginFlash ReadPointerBlock(uint32_t pFlash) {
    Sink<SPointerLoginFlash> sink;
    this->Do([&](Reader& r) {
      r.OnPointerLoginFlash =
          TMethod<const SPointerLoginFlash*>::Of<&Sink<SPointerLoginFlash>::Take>(&sink);
      r.GetFPointerLoginFlash(pFlash);
    });
    // EXPECT is used because a googletest ASSERT can't return from a function with a result. On a
    // timeout the caller gets a value-initialized block and the test is already marked as failed.
    EXPECT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
    return sink.Count() ? sink.At(0) : SPointerLoginFlash{};
  }
  // Reads the device structure of the image at pFlash into `sink` and waits for it.
  void ReadDeviceStruct(uint32_t pFlash, RecordBytes& sink) {
    this->Do([&](Reader& r) {
      r.OnDeviceStruct =
          TMethod<const SDeviceStructFIFO*>::Of<&RecordBytes::Take<SDeviceStructFIFO>>(&sink);
      r.GetDeviceStruct(pFlash);
    });
    // Fatal here, but it only leaves this helper; the calling test goes on and reads the sink
    // itself.
    ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  }
  // Reads the image's archive counters and hands them to the ring reads, as a data reader does.
  void TakeCounters(uint32_t pFlash) {
    Sink<SArhives> sink;
    this->Do([&](Reader& r) {
      r.OnArhives = TMethod<const SArhives*>::Of<&Sink<SArhives>::Take>(&sink);
      r.GetCurrentInfoArhives(pFlash);
    });
    ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
    // The ring reads work out their start and length from ArhivesCounters, so this must happen
    // before a GetArray call. Receiving the event alone is not relied on to set them.
    this->Do([&](Reader& r) { r.ArhivesCounters = sink.At(0); });
  }

  sim::Adapter& adapter;
};

// 200 is above 127, so a byte taken as signed would show up as -56. The expected frame ends in the
// sum of the bytes before it, low byte first: CB + 01 + 80 + F0 = 0x023C.
TEST(SimAdapter, ModuleCounterOf200ReadsAs200) {
  OnSimAdapter<TNewNetGk_L6x6> rig;
  rig.adapter.SetModuleCounter(200);
  rig.Open();
  Sink<int32_t> counts;
  rig.Do([&](TNewNetGk_L6x6& r) {
    r.OnReceiveModuleCounter = TMethod<int32_t>::Of<&Sink<int32_t>::TakeValue>(&counts);
    r.ReadModuleCouter();
  });
  ASSERT_TRUE(WaitUntil([&] { return counts.Count() == 1; }));
  EXPECT_EQ(counts.At(0), 200);
  ASSERT_EQ(rig.net.Frames().size(), 1u);
  EXPECT_EQ(rig.net.Frames()[0], (sim::Bytes{0xCB, 0x01, 0x80, 0xF0, 0x3C, 0x02}));
}

// The serials lie above the signed 32-bit range, so a signed conversion would be noticed. Six
// images fill slots 0 to 5, and slot 5 holds serial 3000000005.
TEST(SimAdapter, SlotRecordOfSlot5GivesIdentitySerialAndPFlash) {
  OnSimAdapter<TNewNetGk_L6x6> rig;
  for (uint32_t k = 0; k < 6; ++k) rig.adapter.AddImage(Device(0x1405, 3000000000u + k));
  rig.Open();
  Sink<SModuleInfoRAM> slots;
  rig.Do([&](TNewNetGk_L6x6& r) {
    r.OnModuleInfoRAM = TMethod<const SModuleInfoRAM*>::Of<&Sink<SModuleInfoRAM>::Take>(&slots);
    r.GetModuleInfoRAM(5);
  });
  ASSERT_TRUE(WaitUntil([&] { return slots.Count() == 1; }));
  EXPECT_EQ(rig.net.Frames().at(0), (sim::Bytes{0xCB, 0x02, 0x81, 0x05, 0xF0, 0x43, 0x02}));
  EXPECT_EQ(slots.At(0).SerialDevice(), 3000000005u);
  EXPECT_EQ(slots.At(0).IDDevice(), 0x01000000u + 3000000005u);
  EXPECT_EQ(slots.At(0).PFlash(), rig.adapter.Image(5).PFlash());
  EXPECT_TRUE(rig.HandlerRestored());
  // A slot nobody filled reads as empty.
  rig.Do([](TNewNetGk_L6x6& r) { r.GetModuleInfoRAM(9); });
  ASSERT_TRUE(WaitUntil([&] { return slots.Count() == 2; }));
  EXPECT_TRUE(slots.At(1).Empty());
}

// The structure takes 402 bytes in two requests, the second starting 200 bytes after the first.
// Frame 0 is the pointer block request, hence three frames in all.
TEST(SimAdapter, DeviceStructIs200Then202BytesAtTheOffsetOfThePointerBlock) {
  OnSimAdapter<TNewNetGk_L6x6> rig;
  const sim::InfoBlock block = Device(0x1405, 777);
  const uint32_t pFlash = rig.adapter.AddImage(block).PFlash();
  rig.Open();
  const SPointerLoginFlash pointers = rig.ReadPointerBlock(pFlash);
  const uint16_t offset = pointers.Offset(SPointerLoginFlash::kOffDeviceStruct);
  // The readers' own reading of the same address: base (byte 104) plus the offset.
  EXPECT_EQ(pointers.Base() + offset, pFlash + offset);
  RecordBytes sink;
  rig.ReadDeviceStruct(pFlash, sink);
  const std::vector<sim::Bytes> frames = rig.net.Frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(testpeer::FrameAddress32(frames[1]), pFlash + offset);
  EXPECT_EQ(frames[1][7], 200);
  EXPECT_EQ(testpeer::FrameAddress32(frames[2]), pFlash + offset + 200);
  EXPECT_EQ(frames[2][7], 202);
  EXPECT_EQ(sink.At(0), block.Encode(false));
  EXPECT_TRUE(rig.HandlerRestored());
}

TEST(SimAdapter, ShortStructureReplyIsResentNeverStored) {
  OnSimAdapter<TNewNetGk_L6x6> rig;
  const sim::InfoBlock block = Device(0x1405, 778);
  const uint32_t pFlash = rig.adapter.AddImage(block).PFlash();
  rig.Open();
  rig.ReadPointerBlock(pFlash);
  // Added after the pointer block has been read, so that it hits the first structure chunk. As the
  // sum is correct, only the length reveals the bad reply.
  rig.adapter.AddFault(sim::Fault::ShortenPayload(1));  // 199 of 200 bytes, sum correct
  RecordBytes sink;
  rig.ReadDeviceStruct(pFlash, sink);
  const std::vector<sim::Bytes> frames = rig.net.Frames();
  // Pointer block, first chunk, its identical resend, then the second chunk. The sink still fires
  // once, with the complete structure.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[1], frames[2]);
  EXPECT_EQ(rig.fired.Repetitions().size(), 1u);
  EXPECT_EQ(sink.Count(), 1u);
  EXPECT_EQ(sink.At(0), block.Encode(false));
}

TEST(SimAdapter, HourRingOfA14xxDeviceFromCounter1500) {
  OnSimAdapter<TNewNetGk_L6x6> rig;
  sim::AdapterImage& image = rig.adapter.AddImage(Device(0x1405, 779));
  constexpr int kGroup = 2;
  // The lambda gets the record's running number, which starts at 1, so the last of 1500 records
  // holds 101500.
  rig.adapter.PlaceRing(image.Ring(kGroup, 1, sim::AdapterImage::kHourStep4, 1080, 4), 1500,
                        [](uint32_t k) { return 100000 + k; });
  image.SetArchiveCounters(0, 1500, 0);
  rig.Open();
  const SPointerLoginFlash pointers = rig.ReadPointerBlock(image.PFlash());
  rig.TakeCounters(image.PFlash());
  ArraySink<int32_t> sink;
  rig.Do([&](TNewNetGk_L6x6& r) {
    r.OnArhivesV2HourLong = TAdapterReader::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    // The ring's address is the block's base plus the group's offset plus the hour step, the same
    // place PlaceRing filled. Starting from 0 asks for more than the ring holds, so the whole ring
    // is delivered.
    r.GetArrayHourLongV2(pointers.Base() + pointers.W(kGroup) + sim::AdapterImage::kHourStep4, 0,
                         256, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }, 20s));
  const std::vector<int32_t> values = sink.At(0);
  ASSERT_EQ(values.size(), 1080u);
  // The oldest of the 1080 records kept is number 1500 - 1080 + 1 = 421, so the values run from
  // 100421 to 101500.
  for (uint32_t i = 0; i < 1080; ++i) ASSERT_EQ(values[i], static_cast<int32_t>(100000 + 421 + i));
  EXPECT_TRUE(rig.HandlerRestored());
}

TEST(SimAdapter, DayRingOfAn18xxDeviceFromCounter2000) {
  OnSimAdapter<TNewNetGk_L6x6_2618> rig;
  sim::AdapterImage& image = rig.adapter.AddImage(Device(0x1805, 780));
  constexpr int kGroup = 15;
  // Values above 2^40 don't fit 32 bits, so a reader that lost the upper half of the eight-byte
  // records would fail.
  rig.adapter.PlaceRing(image.Ring(kGroup, 0, 2 * sim::AdapterImage::kDayStep4, 1100, 8), 2000,
                        [](uint32_t k) { return (uint64_t{1} << 40) + k; });
  image.SetArchiveCounters(0, 0, 2000);
  rig.Open();
  const SPointerLoginFlash pointers = rig.ReadPointerBlock(image.PFlash());
  rig.TakeCounters(image.PFlash());
  ArraySink<int64_t> sink;
  rig.Do([&](TNewNetGk_L6x6_2618& r) {
    r.OnArhivesV2DayDLong =
        TAdapterReader::TDLongArrayEvent::Of<&ArraySink<int64_t>::Take>(&sink);
    r.GetArrayDayDLongV22618(pointers.Base() + pointers.W(kGroup), 0, 256, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }, 20s));
  const std::vector<int64_t> values = sink.At(0);
  ASSERT_EQ(values.size(), 1100u);
  // Of 2000 day records the ring keeps the last 1100, so the oldest is number 2000 - 1100 + 1 =
  // 901.
  for (uint32_t i = 0; i < 1100; ++i) ASSERT_EQ(values[i], (int64_t{1} << 40) + 901 + i);
}

}  // namespace
