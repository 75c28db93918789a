// The protocol components against the simulated device network on a pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>

#include "MeterFixture.h"
#include "SimRig.h"
#include "devcom/readers/NewNetGk_6x6_2618.h"
#include "tests/sim/Sim.h"

namespace {

using namespace std::chrono_literals;
using testpeer::ArraySink;
using testpeer::Fired;
using testpeer::Sink;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

// A meter reader on the simulated network holding one meter at address 7.
template <typename Reader>
class OnSim : public testpeer::SimRig<Reader> {
 public:
  explicit OnSim(uint16_t type, uint16_t version = 240)
      : meter(this->net.AddMeter(7, type, 123456, version)) {}
  // The default flash map is set before the first request, because the expected ring addresses are
  // taken from the default slots.
  void Open(int32_t timeOut = 200) {
    this->OpenReader(timeOut, [](Reader& r) { r.SetFlashAddressDefault(); });
  }
  // Reads the archive counters from the meter.
  void ReadCounters() {
    Sink<SArhives> sink;
    this->Do([&](Reader& r) {
      r.OnArhives = TMethod<const SArhives*>::Of<&Sink<SArhives>::Take>(&sink);
      r.GetFArhives();
    });
    ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  }

  sim::Meter& meter;
};

// Both ends are included. Record numbers count from 1, so record n sits at ring element (n - 1)
// mod the ring size.
std::vector<int64_t> Records(uint32_t first, uint32_t last) {  // record numbers first..last
  std::vector<int64_t> v;
  for (uint32_t k = first; k <= last; ++k) v.push_back(k);
  return v;
}

// With the echo on, the reader hears its own frames before the answer. SetReceiving_back has to be
// on so that they are not taken for the reply. The empty repetition list shows that the first
// attempt succeeded.
TEST(SimNetwork, IdentityOverAnEchoingLineWithTheWakeUpByte) {
  OnSim<TNewNetGk_6x6> rig(0x1405);
  rig.net.SetEcho(sim::Echo::Frames);
  rig.Open();
  Sink<SIDDevice> ids;
  rig.Do([&](TNewNetGk_6x6& r) {
    r.SetReceiving_back(true);
    // Opening the reader switched the wake-up byte off, so the test turns it on again.
    r.SendNullByte = true;
    r.OnReceivedIDDevice = TNewNetGk::TReceivedIDDeviceEvent::Of<&Sink<SIDDevice>::Take>(&ids);
    r.GetDeviceID();
  });
  ASSERT_TRUE(WaitUntil([&] { return ids.Count() == 1; }));
  EXPECT_EQ(ids.At(0).TypeDevice, 0x1405);
  EXPECT_EQ(ids.At(0).SerialDevice, 123456u);
  EXPECT_EQ(ids.At(0).Version, 240);
  EXPECT_TRUE(rig.fired.Repetitions().empty());
}

// Starting from 2000 means that 2000 records are already known, so the values run from record
// 2001, stored at element 920, to 2500.
TEST(SimNetwork, HourRingExampleOldestFirst) {
  OnSim<TNewNetGk_6x6> rig(0x1405);
  const uint32_t base = sim::DefaultFlashSlot(38);
  rig.meter.SetArchiveCounters(0, 2500, 0);
  rig.meter.PlaceRing(sim::ContiguousRing(base, 1080, 4), 2500, [](uint32_t k) { return k; });
  rig.Open();
  rig.ReadCounters();
  ArraySink<int32_t> sink;
  rig.Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLong(base, 2000, 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto values = sink.At(0);
  EXPECT_EQ(std::vector<int64_t>(values.begin(), values.end()), Records(2001, 2500));
  EXPECT_TRUE(rig.HandlerRestored());
}

// The ring holds records 3921 to 5000. A read from 0 starts one later, so 3922 comes first and
// 1079 values arrive.
TEST(SimNetwork, StridedV2HourRingFromZeroSkipsTheOldestRecord) {
  OnSim<TNewNetGk_6x6> rig(0x1405, 240);
  const sim::RingLayout ring = sim::V2HourRing(240, sim::V2FieldStop(0), 4);
  rig.meter.SetArchiveCounters(0, 5000, 0);
  rig.meter.PlaceRing(ring, 5000, [](uint32_t k) { return k; });
  rig.Open();
  rig.ReadCounters();
  ArraySink<int32_t> sink;
  rig.Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesV2HourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLongV2(ring.base, 0, static_cast<int32_t>(ring.stride), 0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto values = sink.At(0);
  EXPECT_EQ(std::vector<int64_t>(values.begin(), values.end()), Records(3922, 5000));
  EXPECT_TRUE(rig.HandlerRestored());
}

TEST(SimNetwork, WholeHourRingOfThe18xxGeneration) {
  OnSim<TNewNetGk_6x6_2618> rig(0x1801);
  const sim::RingLayout ring = sim::HourRing2618(sim::V2FieldEnergy(0), 8);
  rig.meter.SetArchiveCounters(0, 5000, 0);
  rig.meter.PlaceRing(ring, 5000, [](uint32_t k) { return 100000ull * k; });
  rig.Open();
  rig.ReadCounters();
  ArraySink<int64_t> sink;
  rig.Do([&](TNewNetGk_6x6_2618& r) {
    r.OnArhivesV2HourDLong = TNewNetGk_6x6::TDLongArrayEvent::Of<&ArraySink<int64_t>::Take>(&sink);
    r.GetArrayHourDLongV22618(ring.base, 0, static_cast<int32_t>(ring.stride), 0);
  });
  // Eight-byte elements go 20 to a request, so the 2160 records take 108 round trips.
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }, 10s));
  auto values = sink.At(0);
  ASSERT_EQ(values.size(), 2160u);
  // 5000 - 2160 + 1 = 2841 is the oldest record kept, and (2841 - 1) mod 2160 = 680 is its
  // element.
  EXPECT_EQ(values.front(), 100000ll * 2841);  // ring element 680
  EXPECT_EQ(values.back(), 100000ll * 5000);
  EXPECT_TRUE(rig.HandlerRestored());
}

struct FaultCase {
  const char* name;
  sim::Fault fault;
};

// Every case gets a new rig, so no fault, counter or repetition carries over to the next. Each
// fault spoils a single reply, which must cost exactly one resend and leave the 152 bytes intact.
TEST(SimNetwork, FaultyRepliesAreResentAndTheRecordArrivesWhole) {
  const FaultCase cases[] = {
      {"silent", sim::Fault::Silent(1)},
      {"corrupt sum", sim::Fault::CorruptSum(1)},
      {"foreign header", sim::Fault::ForeignHeader(0xF1)},
      {"short payload", sim::Fault::ShortenPayload(10)},
  };
  testpeer::Bytes last(152);
  for (size_t i = 0; i < last.size(); ++i) last[i] = static_cast<uint8_t>(i * 5 + 1);
  for (const auto& c : cases) {
    OnSim<TNewNetGk_6x6> rig(0x1405);
    rig.meter.SetLastMeasure(last);
    rig.Open();
    Sink<SPointerRAM> pointers;
    rig.Do([&](TNewNetGk_6x6& r) {
      r.OnPointerRAM = TMethod<const SPointerRAM*>::Of<&Sink<SPointerRAM>::Take>(&pointers);
      r.GetFPointerRAM(0);
    });
    // The pointer read has to be finished before the fault is added; otherwise the fault could hit
    // that reply instead of the one to GetLast.
    ASSERT_TRUE(WaitUntil([&] { return pointers.Count() == 1; })) << c.name;
    rig.meter.AddFault(c.fault);
    Sink<SLastMeasure> sink;
    rig.Do([&](TNewNetGk_6x6& r) {
      r.OnLast = TMethod<const SLastMeasure*>::Of<&Sink<SLastMeasure>::Take>(&sink);
      r.GetLast();
    });
    ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; })) << c.name;
    EXPECT_EQ(testpeer::BytesOf(sink.At(0), 152), last) << c.name;
    EXPECT_EQ(rig.fired.Repetitions().size(), 1u) << c.name;
    EXPECT_TRUE(rig.HandlerRestored()) << c.name;
  }
}

TEST(SimNetwork, ALateReplyIsNeverTakenForALaterRequestOfARingRead) {
  // At 9600 Bd a 160-byte chunk takes 172 ms on the line. One request is answered 1300 ms
  // late: after its resend (600 ms time-out, 500 ms clear-out) has gone out, and before the
  // resend's time-out; the resend's own answer follows right behind it.
  OnSim<TNewNetGk_6x6> rig(0x1405);
  rig.net.SetBaud(9600);
  const uint32_t base = sim::DefaultFlashSlot(38);
  constexpr uint32_t kCounter = 2500;
  rig.meter.SetArchiveCounters(0, kCounter, 0);
  rig.meter.PlaceRing(sim::ContiguousRing(base, sim::kHourRecords, 4), kCounter,
                      [](uint32_t k) { return k; });
  rig.Open(600);
  rig.ReadCounters();
  // Forgets the requests made for the counters, so that the count below covers the ring read
  // alone.
  rig.meter.ClearReceived();
  ArraySink<int32_t> sink;
  rig.Do([&](TNewNetGk_6x6& r) {
    r.OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&ArraySink<int32_t>::Take>(&sink);
    r.GetArrayHourLong(base, 0, 0);
  });
  // Waits until the read is well under way, so the delayed answer falls between chunks that look
  // alike.
  ASSERT_TRUE(WaitUntil([&] { return rig.meter.Received().size() >= 5; }));
  rig.meter.AddFault(sim::Fault::Delay(1300));
  // The 1080 records take 28 chunks, 19 before the wrap and 9 after it, which is nearly five
  // seconds on the line even without the delay.
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }, 30s));
  const auto values = sink.At(0);
  // A late chunk taken for a later request would put 40 wrong values into the array, so the full
  // comparison would show it.
  EXPECT_EQ(std::vector<int64_t>(values.begin(), values.end()),
            Records(kCounter - sim::kHourRecords + 1, kCounter));
  // Confirms that the delay really caused a resend; without one the test would prove nothing.
  EXPECT_FALSE(rig.fired.Repetitions().empty());
  EXPECT_TRUE(rig.HandlerRestored());
}

}  // namespace
