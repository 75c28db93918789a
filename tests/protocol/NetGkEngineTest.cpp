// The protocol engine and the base command set against a scripted device on a pseudo-terminal.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "devcom/port/VqRS232_Modem.h"
#include "devcom/protocol/NewNetGk.h"

namespace {

using testpeer::Bytes;
using testpeer::DataReply;
using testpeer::PeerSum;
using testpeer::Clock;
using testsupport::RunOnDevice;
using namespace std::chrono_literals;

// The frame with its sum appended (the peer's own sum).
Bytes WithSum(Bytes frame) {
  // The sum covers the whole frame so far, address and length included, and must be taken before
  // its own bytes are appended. For 07 01 08 F0 it is 0x0100, appended as 00 01.
  uint16_t sum = PeerSum(frame, frame.size());
  frame.push_back(static_cast<uint8_t>(sum & 0xFF));
  frame.push_back(static_cast<uint8_t>(sum >> 8));
  return frame;
}

// Completes a request that waits for a single acknowledgement byte, but not one that waits for a
// data reply.
Bytes Ack(const Bytes&) { return Bytes{0x06}; }

// A time-out no reply of a busy machine outlasts: for tests that count frames or repetitions
// of requests that are answered.
constexpr int32_t kPatientTimeOut = 5000;

// The base class opens the port and creates the component for each test, with a 150 ms time-out
// and no wake-up byte; tests that need other settings change them through Do before their request.
class Engine : public ::testing::Test, public testpeer::OnPeer<TNewNetGk> {};

struct FrameCase {
  const char* name;
  std::function<void(TNewNetGk&)> request;
  Bytes frame;
};

TEST_F(Engine, SendsEveryRequestOfTheBaseSetByteForByte) {
  const uint8_t two[] = {0xAA, 0xBB};
  const uint8_t one[] = {0x55};
  const FrameCase cases[] = {
      {"GetDeviceID", [](TNewNetGk& n) { n.GetDeviceID(); }, {0x07, 0x01, 0x0F, 0xF0, 0x07, 0x01}},
      {"ReadFlashLarge", [](TNewNetGk& n) { n.ReadFlashLarge(0x2900, 12); },
       {0x07, 0x06, 0x31, 0x00, 0x29, 0x00, 0x00, 0x0C, 0xF0, 0x63, 0x01}},
      {"ReadFlash", [](TNewNetGk& n) { n.ReadFlash(0x1234, 8); },
       WithSum({0x07, 0x04, 0x30, 0x34, 0x12, 0x08, 0xF0})},
      {"ReadRAM", [](TNewNetGk& n) { n.ReadRAM(0x0102, 16); },
       WithSum({0x07, 0x04, 0x10, 0x02, 0x01, 0x10, 0xF0})},
      {"WriteFlash", [&](TNewNetGk& n) { n.WriteFlash(0x0010, 2, two); },
       WithSum({0x07, 0x06, 0x40, 0x10, 0x00, 0x02, 0xAA, 0xBB, 0xF0})},
      {"WriteFlashLarge", [&](TNewNetGk& n) { n.WriteFlashLarge(0x12345, 1, one); },
       WithSum({0x07, 0x07, 0x41, 0x45, 0x23, 0x01, 0x00, 0x01, 0x55, 0xF0})},
      {"WriteRAM", [&](TNewNetGk& n) { n.WriteRAM(0x0200, 1, one); },
       WithSum({0x07, 0x05, 0x20, 0x00, 0x02, 0x01, 0x55, 0xF0})},
      {"WriteFlashF149 goes to 202 with the length first",
       [&](TNewNetGk& n) { n.WriteFlashF149(0x1000, 2, two); },
       WithSum({0xCA, 0x06, 0x5A, 0x02, 0x00, 0x10, 0xAA, 0xBB, 0xF0})},
      {"ClearFlashF149", [](TNewNetGk& n) { n.ClearFlashF149(); }, WithSum({0x07, 0x01, 0x55, 0xF0})},
      {"SetPassword", [](TNewNetGk& n) { n.SetPassword(0x11223344); },
       WithSum({0x07, 0x05, 0x50, 0x44, 0x33, 0x22, 0x11, 0xF0})},
      {"IDCOMAND", [](TNewNetGk& n) { n.IDCOMAND(0x11223344); },
       WithSum({0x07, 0x05, 0x50, 0x44, 0x33, 0x22, 0x11, 0xF0})},
      {"SetTime",
       [](TNewNetGk& n) {
         // Five 32-bit values go out low byte first, 20 bytes in all; with the code the length
         // byte becomes 0x15 = 21.
         SNextTime t{{1, 2, 3, 4, 0x05060708}};
         n.SetTime(&t);
       },
       WithSum({0x07, 0x15, 0x51, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 8, 7, 6, 5,
                0xF0})},
      {"KeyPress", [](TNewNetGk& n) { n.KeyPress(3); }, WithSum({0x07, 0x02, 0x53, 0x03, 0xF0})},
      {"GetDisplayData", [](TNewNetGk& n) { n.GetDisplayData(); }, WithSum({0x07, 0x01, 0x54, 0xF0})},
      {"GetCtrSUM", [](TNewNetGk& n) { n.GetCtrSUM(0xBEEF); },
       WithSum({0x07, 0x03, 0x07, 0xEF, 0xBE, 0xF0})},
      {"GetCtrSUM2618 sends three address bytes", [](TNewNetGk& n) { n.GetCtrSUM2618(0x12345678, 0x0102); },
       WithSum({0x07, 0x06, 0x0A, 0x78, 0x56, 0x34, 0x02, 0x01, 0xF0})},
      {"GetModuleCounter of a multi-module type", [](TNewNetGk& n) { n.GetModuleCounter(0x1400); },
       WithSum({0x07, 0x01, 0x08, 0xF0})},
  };
  peer.SetResponder(Ack);
  size_t sent = 0;
  for (const auto& c : cases) {
    Do([&](TNewNetGk& n) {
      // The one-byte answer leaves the read requests unfinished. Without this call the previous
      // request would still be waiting when the next one starts.
      n.BreakTransmit();
      // With the fixture's short time-out an unfinished read could be resent, and the frame count
      // below would no longer match the case.
      n.SetTimeOut(kPatientTimeOut);
      c.request(n);
    });
    ASSERT_TRUE(peer.WaitForFrames(++sent, 2s)) << c.name;
    EXPECT_EQ(peer.Frames().back(), c.frame) << c.name;
    // Leaves time for the acknowledgement to arrive before the next case starts its request.
    testsupport::Pump(20ms);
  }
}

TEST_F(Engine, TransmitpackageSendsTheCallersBytesAndTakesAnyByteAsTheAcknowledgement) {
  // The raw bytes carry no protocol header or sum, so the peer is told to take three bytes as one
  // frame.
  peer.SetRawFrameLength(3);
  peer.SetResponder([](const Bytes&) { return Bytes{0x42}; });
  const uint8_t raw[] = {0x01, 0x02, 0x03};
  Do([&](TNewNetGk& n) { n.Transmitpackage(3, raw); });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Replies().size() == 1; }));
  EXPECT_EQ(peer.Frames().at(0), (Bytes{0x01, 0x02, 0x03}));
  EXPECT_EQ(fired.Replies()[0], Bytes{0x42});
}

TEST_F(Engine, SingleModuleTypeAnswersZeroInsideTheCallWithoutSending) {
  std::vector<int32_t> counters;
  Do([&](TNewNetGk& n) {
    struct Sink {
      std::vector<int32_t>* out;
      void Take(int32_t v) { out->push_back(v); }
    };
    // The component keeps the handler after this lambda returns, so the object it is bound to must
    // outlive the lambda.
    static Sink sink;
    sink.out = &counters;
    n.OnReceiveModuleCounter = TMethod<int32_t>::Of<&Sink::Take>(&sink);
    n.GetModuleCounter(0x1800);
    // Checked before the lambda ends, which proves that the handler ran inside GetModuleCounter
    // and not later from the device thread's loop.
    EXPECT_EQ(counters, std::vector<int32_t>{0});
  });
  // A frame sent by mistake would need time to reach the peer; without the wait the count below
  // could pass too early.
  testsupport::Pump(100ms);
  EXPECT_EQ(peer.FrameCount(), 0u);
}

// Take runs on the device thread while the test's thread polls Values, so both lock, and Values
// returns a copy.
struct Counter {
  std::mutex mutex;
  std::vector<int32_t> values;
  void Take(int32_t v) {
    std::lock_guard lock(mutex);
    values.push_back(v);
  }
  std::vector<int32_t> Values() {
    std::lock_guard lock(mutex);
    return values;
  }
};

TEST_F(Engine, ModuleCounterReplyIsASignedByte) {
  Counter counter;
  // The third byte is the count: 0xFF must arrive as -1, not 255.
  peer.SetResponder([](const Bytes&) { return Bytes{0xF0, 0x01, 0xFF, 0x00, 0x00, 0x00}; });
  Do([&](TNewNetGk& n) {
    n.OnReceiveModuleCounter = TMethod<int32_t>::Of<&Counter::Take>(&counter);
    // 0x1000 is a multi-module type, so a request really goes out; 0x1800 would be answered with
    // zero and never reach the responder.
    n.GetModuleCounter(0x1000);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !counter.Values().empty(); }));
  EXPECT_EQ(counter.Values(), std::vector<int32_t>{-1});
}

struct IdentitySink {
  std::mutex mutex;
  std::vector<SIDDevice> ids;
  // Copies the record, so the test does not depend on how long the pointer stays valid after the
  // handler returns.
  void Take(const SIDDevice* id) {
    std::lock_guard lock(mutex);
    ids.push_back(*id);
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return ids.size();
  }
};

// Address 240, length 14, the 14 identity bytes, one more zero byte, then the sum over all 17
// bytes before it. The serial bytes 15 CD 5B 07 read as 0x075BCD15 = 123456789.
Bytes IdentityReply() {
  Bytes reply{0xF0, 14, 0x0A, 0x14, 0x2C, 0x01, 0x78, 0x56, 0x34, 0x12,
              0x15, 0xCD, 0x5B, 0x07, 0x00, 0x02, 0x00};
  uint16_t sum = PeerSum(reply, reply.size());
  reply.push_back(static_cast<uint8_t>(sum & 0xFF));
  reply.push_back(static_cast<uint8_t>(sum >> 8));
  return reply;
}

TEST_F(Engine, WakeUpByteBeforeTheFirstFrameAfterIdleTimeOnly) {
  // The second request follows the first reply well inside the idle time, the third comes
  // after it.
  constexpr auto kIdleTime = 1000ms;
  IdentitySink sink;
  peer.SetResponder([](const Bytes&) { return IdentityReply(); });
  // Taken before the request is made, so the measured time contains the whole pause; a late start
  // of the device thread can only lengthen it.
  const auto asked = testpeer::Clock::now();
  Do([&](TNewNetGk& n) {
    n.SendNullByte = true;
    n.NullByteTime = static_cast<uint32_t>(kIdleTime.count());
    n.SetTimeOut(kPatientTimeOut);
    EXPECT_FALSE(n.Initialization());  // port open: only the idle time is taken
    n.OnReceivedIDDevice = TNewNetGk::TReceivedIDDeviceEvent::Of<&IdentitySink::Take>(&sink);
    n.GetDeviceID();
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return sink.Count() == 1; }));
  Do([](TNewNetGk& n) { n.GetDeviceID(); });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return sink.Count() == 2; }));
  // 1500 ms of silence exceed the 1000 ms idle time, so the third request must be preceded by a
  // wake-up byte again.
  testsupport::Pump(kIdleTime + 500ms);
  const auto askedAfterIdle = testpeer::Clock::now();
  Do([](TNewNetGk& n) { n.GetDeviceID(); });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return sink.Count() == 3; }));

  auto events = peer.Events();
  // Wake-up, frame, frame, wake-up, frame: three requests, of which only the second follows
  // closely enough to need no wake-up byte.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_TRUE(events[0].wakeUp);
  EXPECT_FALSE(events[1].wakeUp);
  // The pause after the wake-up byte: the frame comes no sooner than that after the request.
  EXPECT_GE(events[1].at - asked, 90ms);
  EXPECT_FALSE(events[2].wakeUp);
  EXPECT_TRUE(events[3].wakeUp);
  EXPECT_FALSE(events[4].wakeUp);
  EXPECT_GE(events[4].at - askedAfterIdle, 90ms);

  // The records are read directly here, so the lock is held to the end of the test. Count locks
  // the same mutex and must not be called from here on.
  std::lock_guard lock(sink.mutex);
  EXPECT_EQ(sink.ids[0].TypeDevice, 0x140A);
  EXPECT_EQ(sink.ids[0].Version, 300);
  EXPECT_EQ(sink.ids[0].IDDevice, 0x12345678u);
  EXPECT_EQ(sink.ids[0].SerialDevice, 123456789u);
  EXPECT_EQ(sink.ids[0].Condition, 0x0200);
}

// With OnReceivedIDDevice unset even a correct reply does not finish the request: it times out and
// the frame goes out a second time.
TEST_F(Engine, IdentityReplyWithoutAHandlerIsIgnoredAndResent) {
  peer.SetResponder([](const Bytes&) { return IdentityReply(); });
  Do([](TNewNetGk& n) { n.GetDeviceID(); });
  ASSERT_TRUE(peer.WaitForFrames(2, 3s));
  // The request would otherwise go on repeating, since no reply can finish it.
  Do([](TNewNetGk& n) { n.BreakTransmit(); });
}

TEST_F(Engine, DataReplyDeliversThePayload) {
  peer.SetResponder([](const Bytes&) { return DataReply(0xF0, {1, 2, 3, 4}); });
  Do([](TNewNetGk& n) {
    n.SetTimeOut(kPatientTimeOut);
    n.ReadRAM(0x10, 4);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Replies().size() == 1; }));
  EXPECT_EQ(fired.Replies()[0], (Bytes{1, 2, 3, 4}));
  // No repetition means that the reply to the first frame was the one delivered.
  EXPECT_TRUE(fired.Repetitions().empty());
}

// The acknowledgement's value is not judged but handed on, so the handler sees whatever byte the
// device sent.
TEST_F(Engine, AcknowledgementDeliversTheByte) {
  peer.SetResponder([](const Bytes&) { return Bytes{0x5C}; });
  const uint8_t data[] = {9};
  Do([&](TNewNetGk& n) { n.WriteRAM(0x200, 1, data); });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Replies().size() == 1; }));
  EXPECT_EQ(fired.Replies()[0], Bytes{0x5C});
}

struct BadReplyCase {
  const char* name;
  Bytes reply;
};

TEST_F(Engine, UnusableRepliesAreDroppedAndTheFrameIsResent) {
  Bytes badSum = DataReply(0xF0, {1, 2, 3, 4});
  // One changed bit in the last byte is enough to make the sum disagree with the contents.
  badSum.back() ^= 0x01;
  // The component's own address is 240 (0xF0), so a reply that names 0xF1 is not for it.
  Bytes foreign = DataReply(0xF1, {1, 2, 3, 4});
  // 253 is one above the longest length a reply may announce.
  Bytes tooLong{0xF0, 253, 0, 0, 0, 0};
  const BadReplyCase cases[] = {
      {"bad sum", badSum}, {"foreign address", foreign}, {"header above 252", tooLong}};
  for (const auto& c : cases) {
    // A separate peer and component for each case start the frame, reply and repetition counts
    // from zero; the fixture's own pair stays idle.
    testpeer::OnPeer<TNewNetGk> rig;
    std::mutex m;
    int frames = 0;
    rig.peer.SetResponder([&](const Bytes&) {
      std::lock_guard lock(m);
      // Only the first frame gets the unusable reply. The resent one gets {5, 6}, so a delivery of
      // anything else would show that the bad reply was accepted.
      return ++frames == 1 ? c.reply : DataReply(0xF0, {5, 6});
    });
    rig.Do([](TNewNetGk& n) {
      n.SetTimeOut(500);  // the unusable reply waits it out once; the good one comes sooner
      n.ReadRAM(0x10, 2);
    });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return rig.fired.Replies().size() == 1; }, 5s))
        << c.name;
    EXPECT_EQ(rig.fired.Replies()[0], (Bytes{5, 6})) << c.name;
    EXPECT_EQ(rig.peer.FrameCount(), 2u) << c.name;
    // Two frames but one repetition: the counter reports time-outs, not frames sent.
    EXPECT_EQ(rig.fired.Repetitions(), std::vector<int32_t>{1}) << c.name;
  }
}

TEST_F(Engine, EchoedFramesAreTakenBeforeTheReply) {
  peer.SetEcho(true);
  peer.SetResponder([](const Bytes&) { return DataReply(0xF0, {7, 8, 9}); });
  Do([](TNewNetGk& n) {
    // Must match the echoing peer: the component then takes its own bytes off the line first,
    // instead of reading them as the start of the reply.
    n.SetReceiving_back(true);
    n.SetTimeOut(kPatientTimeOut);
    n.SendNullByte = true;  // the wake-up byte is echoed too
    n.ReadFlashLarge(0x100, 3);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Replies().size() == 1; }));
  EXPECT_EQ(fired.Replies()[0], (Bytes{7, 8, 9}));
  EXPECT_TRUE(fired.Repetitions().empty());
}

// With a limit of 3, each of three frames times out and raises OnRepetition with 1, 2 and 3; the
// third also raises OnTimeOut, and no fourth frame follows.
TEST_F(Engine, SilentDeviceGivesUpAtTheRepetitionLimit) {
  Do([](TNewNetGk& n) {
    n.RepetitionLimit = 3;
    n.ReadRAM(0x10, 2);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.TimeOuts() == 1; }, 10s));
  // Longer than two time-outs, so a further frame or a second OnTimeOut would have shown up.
  testsupport::Pump(400ms);
  EXPECT_EQ(peer.FrameCount(), 3u);
  EXPECT_EQ(fired.Repetitions(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(fired.TimeOuts(), 1);
}

// With repetition off, the first time-out raises OnTimeOut at once and OnRepetition stays silent.
TEST_F(Engine, WithoutRepetitionOneFrameAndTheTimeOut) {
  Do([](TNewNetGk& n) {
    n.SetRepetition(false);
    n.ReadRAM(0x10, 2);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.TimeOuts() == 1; }, 5s));
  testsupport::Pump(400ms);
  EXPECT_EQ(peer.FrameCount(), 1u);
  EXPECT_TRUE(fired.Repetitions().empty());
}

TEST_F(Engine, BreakTransmitBetweenTimeOutAndResendStopsBoth) {
  Do([](TNewNetGk& n) {
    // The first time-out comes after 150 ms and the resend is due 300 ms later; the break has to
    // fall into that gap.
    n.SetTimePackage(300);  // room between the time-out and the resend
    n.ReadRAM(0x10, 2);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Repetitions().size() == 1; }, 5s));
  Do([](TNewNetGk& n) { n.BreakTransmit(); });
  // Outlasts both the pause before the resend and another time-out, so a timer left running would
  // be noticed.
  testsupport::Pump(1000ms);
  EXPECT_EQ(peer.FrameCount(), 1u);
  EXPECT_EQ(fired.Repetitions().size(), 1u);
  EXPECT_EQ(fired.TimeOuts(), 0);
}

// BreakTransmit ends the request but keeps the count of time-outs in a row. The first request
// reaches 2, so the first time-out of the next one counts as 3 and meets the limit straight away.
TEST_F(Engine, ConsecutiveTimeOutsCarryOverIntoTheNextRequest) {
  Do([](TNewNetGk& n) { n.ReadRAM(0x10, 2); });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Repetitions().size() == 2; }, 5s));
  Do([](TNewNetGk& n) {
    n.BreakTransmit();
    n.RepetitionLimit = 3;
    n.ReadRAM(0x20, 2);
  });
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.TimeOuts() == 1; }, 5s));
  EXPECT_EQ(fired.Repetitions(), (std::vector<int32_t>{1, 2, 3}));
}

// Reads are bounded by the 252 bytes a reply can hold, writes by the 249 parameter bytes of a
// frame. WriteFlash adds an address of two bytes and a count to the data, so 247 + 3 = 250 is
// refused; WriteFlashLarge adds five bytes, so 245 is refused and 244 fits.
TEST_F(Engine, RefusesLengthsNoFrameOrReplyCanCarry) {
  // Static, so that the lambdas can use it without capturing it.
  static uint8_t data[260] = {};
  Do([](TNewNetGk& n) {
    EXPECT_FALSE(n.ReadFlashLarge(0, 253));
    EXPECT_FALSE(n.ReadFlash(0, 253));
    EXPECT_FALSE(n.ReadRAM(0, 255));
    EXPECT_FALSE(n.WriteFlash(0, 247, data));
    EXPECT_FALSE(n.WriteRAM(0, 247, data));
    EXPECT_FALSE(n.WriteFlashF149(0, 247, data));
    EXPECT_FALSE(n.WriteFlashLarge(0, 245, data));
  });
  testsupport::Pump(100ms);
  EXPECT_EQ(peer.FrameCount(), 0u);
  peer.SetResponder(Ack);
  Do([](TNewNetGk& n) { EXPECT_TRUE(n.WriteFlashLarge(0x10, 244, data)); });
  ASSERT_TRUE(peer.WaitForFrames(1, 2s));
  // 244 data bytes, five parameter bytes before them and six bytes of framing make 255.
  EXPECT_EQ(peer.Frames()[0].size(), 255u);
}

// Choosing another work type does not reach a port that is already open: Initialization returns
// false and the speed stays as the fixture set it.
TEST_F(Engine, InitializationLeavesAnOpenPortAlone) {
  Do([&](TNewNetGk& n) {
    n.SetWorkType(wtNet4800);
    EXPECT_FALSE(n.Initialization());
    EXPECT_EQ(port->GetBaudRate(), br115200);
  });
}

TEST(EngineAddresses, OutOfRangeAddressesAreIgnored) {
  TNewNetGk n;
  // 239 is the first address above the accepted range and 238, set below, the last one within it.
  // A refused value leaves the earlier address in place, with no error reported.
  for (uint8_t a : {0, 239, 255}) {
    n.SetSlaveNetAddress(a);
    EXPECT_EQ(n.GetSlaveNetAddress(), 7);
  }
  n.SetSlaveNetAddress(238);
  EXPECT_EQ(n.GetSlaveNetAddress(), 238);
  n.SetMasterNetAddress(0);
  n.SetMasterNetAddress(255);
  EXPECT_EQ(n.GetMasterNetAddress(), 240);
}

}  // namespace

namespace {

// Where the infrared switching holds a request's frame back when BreakTransmit comes.
enum class HeldBack { EchoTest, SwitchBeforeTheFrame };

// Runs once per holding point. The two differ only in whether the port counts as tested already,
// which decides if the echo test byte is part of the switching.
class BreakWhileHeldBack : public Engine, public testing::WithParamInterface<HeldBack> {};

// The cancelled frame and the rest of the switching are not sent, DTR is on again (the
// switching had dropped it), and the next request goes out whole.
TEST_P(BreakWhileHeldBack, SendsNothingMoreAndLeavesDtrOn) {
  peer.SetRawFrameLength(1);  // the switching sends single bytes
  const HeldBack held = GetParam();
  Do([&](TNewNetGk& n) {
    // DTR starts switched on, so that its drop during switching and its return after the break can
    // both be seen.
    port->SetDTR(true);
    port->SetIrda(true);
    // Marking the port as tested skips the echo test, so the break catches the frame at the later
    // holding point.
    port->IrdaTested = held == HeldBack::SwitchBeforeTheFrame;
    n.ReadRAM(0x10, 2);
  });
  // The port belongs to the device thread, so both values are read there, in one visit, and
  // describe the same moment.
  const auto portState = [&](bool& dtr, TBaudRate& baud) {
    RunOnDevice([&] {
      dtr = port->GetDTR();
      baud = port->GetBaudRate();
    });
  };
  // The first rows have switched the port to 9600 Bd and dropped DTR; the switching byte
  // comes about 200 ms on.
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    bool dtr = true;
    TBaudRate baud = br115200;
    portState(dtr, baud);
    return baud == br9600 && !dtr;
  }));
  Do([](TNewNetGk& n) { n.BreakTransmit(); });
  testsupport::Pump(1000ms);
  // Not even the first switching byte went out, so the break came before it and also stopped the
  // rows after it.
  EXPECT_TRUE(peer.Frames().empty());
  bool dtr = false;
  TBaudRate baud{};
  portState(dtr, baud);
  EXPECT_TRUE(dtr);

  Do([](TNewNetGk& n) { n.ReadRAM(0x10, 2); });
  // The next request runs the switching from its beginning: 0x10, then 0x5A if the echo test is
  // still due, then 0x07, the destination byte that opens the frame.
  std::vector<Bytes> expected{Bytes{0x10}};
  if (held == HeldBack::EchoTest) expected.push_back(Bytes{0x5A});
  expected.push_back(Bytes{0x07});
  ASSERT_TRUE(peer.WaitForFrames(expected.size(), 5s));
  const auto frames = peer.Frames();
  // Only the beginning is compared, because the remaining bytes of the frame also arrive one by
  // one and their number at this moment is not fixed.
  EXPECT_EQ(std::vector<Bytes>(frames.begin(), frames.begin() + static_cast<ptrdiff_t>(expected.size())),
            expected);
  // The peer never answers here, so the request has to be stopped by hand.
  Do([](TNewNetGk& n) { n.BreakTransmit(); });
}

INSTANTIATE_TEST_SUITE_P(Engine, BreakWhileHeldBack,
                         testing::Values(HeldBack::EchoTest, HeldBack::SwitchBeforeTheFrame),
                         [](const testing::TestParamInfo<HeldBack>& info) {
                           return info.param == HeldBack::EchoTest ? "EchoTest"
                                                                   : "SwitchBeforeTheFrame";
                         });

TEST_F(Engine, AReplyThatComesBeforeTheFrameIsSentIsNotTaken) {
  peer.SetResponder([](const Bytes&) { return DataReply(0xF0, {5, 6}); });
  Do([](TNewNetGk& n) {
    n.SetTimePackage(1000);  // the stale reply surely comes before the frame goes out
    n.SetTimeOut(kPatientTimeOut);
    n.ReadRAM(0x10, 2);
  });
  // Sent unasked during the pause before the frame. It is well formed and correctly addressed, so
  // only its early arrival can be the reason for not taking it.
  peer.Send(DataReply(0xF0, {1, 2}));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fired.Replies().size() == 1; }));
  // Time for a second delivery or a resend to show before the exact counts are checked.
  testsupport::Pump(200ms);
  EXPECT_EQ(fired.Replies(), (std::vector<Bytes>{{5, 6}}));
  EXPECT_EQ(peer.FrameCount(), 1u);
  EXPECT_TRUE(fired.Repetitions().empty());
}

// ModemCommand must return at once although the wake-up byte is followed by a pause of about 100
// ms. Commands given meanwhile queue behind it and share the one wake-up byte.
TEST_F(Engine, ModemLineFollowsTheWakeUpByteWithoutHoldingTheDeviceThread) {
  peer.SetRawFrameLength(1);
  Clock::duration took{};
  Do([&](TNewNetGk& n) {
    port->SetTransmitEnabled(true);
    n.SendNullByte = true;
    const auto start = Clock::now();
    n.ModemCommand("AT");
    n.ModemCommand("H");  // asked for during the pause: follows in order
    // Measured on the device thread around both calls, so waiting for that thread to become free
    // is not counted.
    took = Clock::now() - start;
  });
  EXPECT_LT(took, 50ms);
  // One wake-up byte, "AT" and "H", each command with a carriage return added, make six
  // single-byte frames.
  ASSERT_TRUE(peer.WaitForFrames(6, 3s));
  auto events = peer.Events();
  std::vector<Bytes> frames;
  for (const auto& e : events) frames.push_back(e.frame);
  EXPECT_EQ(frames, (std::vector<Bytes>{{0x00}, {'A'}, {'T'}, {'\r'}, {'H'}, {'\r'}}));
  EXPECT_GE(events[1].at - events[0].at, 90ms);
}

}  // namespace
