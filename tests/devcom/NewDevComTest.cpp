// The device-port component on the fake line: reception assemblers, infrared switching and
// echo test with their line sequence and periods, modem command pass-through, open and close.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "devcom/port/NewDevCom.h"
#include "devcom/port/VqRS232_Modem.h"
#include "tests/fakeline/FakeLine.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;
using fakeline::Clock;
using fakeline::Describe;
using fakeline::Op;
using testsupport::Messages;
using testsupport::Pump;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;
using Bytes = std::vector<uint8_t>;

namespace {

// Everything the component delivers, each delivery as its bytes (least significant first).
struct Deliveries {
  // Set by the fixture before any handler runs, because OnPacket gets a bare pointer and takes the
  // size from this object.
  TNewDevCom* dev = nullptr;
  // Guards items, which handlers fill during reception while the test reads them through Items().
  std::mutex mutex;
  std::vector<Bytes> items;
  std::optional<int32_t> changeLengthTo;  // set LengthPacket to this in the first delivery
  std::atomic<int> events{0};
  // The handler Receive() found on the port. OnData calls it, so it must be set before OnData is
  // bound there.
  TVqCustomComm::TDataEvent assembler;

  void Add(const void* p, size_t n) {
    std::lock_guard lock(mutex);
    const auto* b = static_cast<const uint8_t*>(p);
    items.emplace_back(b, b + n);
  }
  void OnChar(char c) { Add(&c, 1); }
  // The value's memory is copied as it lies, which is least significant byte first on a
  // little-endian host: 0x1234 is stored as {0x34, 0x12}.
  void OnShort(int16_t v) { Add(&v, 2); }
  void OnLong(int32_t v) { Add(&v, 4); }
  void OnFloat(float v) { Add(&v, 4); }
  void OnPacket(const uint8_t* p) {
    // The packet is recorded with the length in force at its delivery; the change below counts
    // from the next packet on. Swapping the two steps would read the new length from a packet that
    // still has the old one.
    Add(p, static_cast<size_t>(dev->LengthPacket));
    if (changeLengthTo) {
      dev->LengthPacket = *changeLengthTo;
      // Emptied after use, so later packets leave the length alone.
      changeLengthTo.reset();
    }
  }
  void OnAll(const uint8_t* p, uint32_t n) {
    // The component puts a zero behind the n bytes, so the buffer must be readable up to p[n].
    EXPECT_EQ(p[n], 0);
    EXPECT_LE(n, 1000u);
    Add(p, n);
  }
  // Counts the port's receive events and passes them to the component's assembler.
  void OnData(void* sender, uint32_t received) {
    // The assembler runs before the count rises. When Feed() sees the new count, the deliveries of
    // that event are already in items.
    assembler(sender, received);
    ++events;
  }
  std::vector<Bytes> Items() {
    // A copy is returned under the lock, so the caller can compare it while further deliveries
    // arrive.
    std::lock_guard lock(mutex);
    return items;
  }
};

class DevComTest : public testing::Test {
 protected:
  void SetUp() override {
    line = fakeline::FakeLine::Create("fake-devcom");
    dev = std::make_unique<TNewDevCom>();
    // The opener and the name must be in place before Open(), so that opening reaches the fake
    // line and not a real device.
    dev->GetComm()->SetLineOpener(line->Opener());
    dev->SetCommNet("fake-devcom");
    got.dev = dev.get();
    dev->OnReceiveChar = TNewDevCom::TReceiveCharEvent::Of<&Deliveries::OnChar>(&got);
    dev->OnReceiveShort = TNewDevCom::TReceiveShortEvent::Of<&Deliveries::OnShort>(&got);
    dev->OnReceiveLong = TNewDevCom::TReceiveLongEvent::Of<&Deliveries::OnLong>(&got);
    dev->OnReceiveFloat = TNewDevCom::TReceiveFloatEvent::Of<&Deliveries::OnFloat>(&got);
    dev->OnReceivePacket = TNewDevCom::TReceivePacketEvent::Of<&Deliveries::OnPacket>(&got);
    dev->OnAllReceive = TNewDevCom::TAllReceiveEvent::Of<&Deliveries::OnAll>(&got);
  }
  void TearDown() override {
    // The component goes away on the device thread, where its handlers run, and before got is
    // destroyed. Left to the member destructors, got would go first, being declared last, while
    // the handlers still point at it.
    RunOnDevice([&] { dev.reset(); });
  }
  void Open() {
    // A failed ASSERT in a helper leaves the helper, not the test that called it; the test goes on
    // with the failure recorded.
    RunOnDevice([&] { dev->SetOpen(true); });
    ASSERT_TRUE(line->IsOpen());
  }
  // Chooses the reception mode and puts the event counter in front of the assembler.
  void Receive(TReceiveType type) {
    RunOnDevice([&] {
      // The mode is set first because that installs the matching assembler in OnData, which is
      // then saved and replaced. A second call works for the same reason: if SetReceiveType left
      // the counting handler there, it would be saved as its own assembler and call itself without
      // end.
      dev->SetReceiveType(type);
      got.assembler = dev->GetComm()->OnData;
      dev->GetComm()->OnData = TVqCustomComm::TDataEvent::Of<&Deliveries::OnData>(&got);
    });
  }
  // One receive event carrying `bytes`.
  void Feed(const Bytes& bytes) {
    // Read before the write, since the event can arrive at once. The wait asks for more than
    // before rather than exactly one more, so it also ends if the line splits the bytes into
    // several events; in that case it returns after the first.
    int before = got.events;
    line->PeerWrite(bytes);
    ASSERT_TRUE(WaitUntil([&] { return got.events > before; }));
  }
  // The component's public flags are device-thread state: read them there.
  bool Flag(bool TNewDevCom::*flag) {
    bool value = false;
    // unique_ptr has no ->* operator, hence the raw pointer. RunOnDevice returns after the lambda
    // has run, so value is set when it is returned.
    RunOnDevice([&] { value = dev.get()->*flag; });
    return value;
  }
  // The default time point is the clock's epoch, so a call without an argument takes the whole
  // log.
  std::vector<std::string> Sequence(Clock::time_point from = {}) {
    std::vector<std::string> out;
    for (const auto& e : line->Log())
      if (e.at >= from) out.push_back(Describe(e));
    return out;
  }

  std::shared_ptr<fakeline::FakeLine> line;
  std::unique_ptr<TNewDevCom> dev;
  Deliveries got;
};

struct AssemblerCase {
  const char* name;
  TReceiveType type;
  // Matters to the rtPacket cases; the other modes leave it at 0.
  int32_t length;
  std::optional<int32_t> changeLengthTo;
  std::vector<Bytes> feeds;  // one receive event each
  std::vector<Bytes> deliveries;
};

class AssemblerTest : public DevComTest, public testing::WithParamInterface<AssemblerCase> {};

TEST_P(AssemblerTest, DeliversWholeElementsAcrossReceiveEvents) {
  const AssemblerCase& c = GetParam();
  Open();
  // The field is written directly, past SetLengthPacket, so 0 and 5000 reach the component
  // uncorrected. It is set before the mode because choosing packet mode turns 0 into 1.
  RunOnDevice([&] { dev->LengthPacket = c.length; });
  got.changeLengthTo = c.changeLengthTo;
  Receive(c.type);
  // Feed waits for its event before the next one is written, so the feeds are not joined, and an
  // element cut between two of them must be kept by the assembler.
  for (const Bytes& feed : c.feeds) Feed(feed);
  EXPECT_EQ(got.Items(), c.deliveries);
}

// Counts upwards and wraps after 255: Range(6, 4) is {6, 7, 8, 9}.
Bytes Range(uint8_t from, size_t count) {
  Bytes b(count);
  for (size_t i = 0; i < count; ++i) b[i] = static_cast<uint8_t>(from + i);
  return b;
}

Bytes FloatBytes(float f) {
  Bytes b(4);
  std::memcpy(b.data(), &f, 4);
  return b;
}

// In HandlerLengthensThePacket the first event holds 1 to 5: {1, 2} is delivered, the handler sets
// the length to 7, and 3, 4, 5 wait. The second event adds 6 to 9, which makes the seven bytes 3
// to 9. The case names become parts of test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssemblerTest,
    testing::Values(
        AssemblerCase{"ShortsAcrossEvents", rtShort, 0, {}, {{0x34}, {0x12}, {0x78}, {0x56}},
                      {{0x34, 0x12}, {0x78, 0x56}}},
        AssemblerCase{"LongAndRest", rtLong, 0, {}, {{1, 2, 3, 4, 5}, {6, 7, 8}},
                      {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        AssemblerCase{"Chars", rtChar, 0, {}, {{'a', 'b'}}, {{'a'}, {'b'}}},
        AssemblerCase{"Float", rtFloat, 0, {}, {FloatBytes(1.5f)}, {FloatBytes(1.5f)}},
        AssemblerCase{"TwoPacketsAndARest", rtPacket, 2, {}, {Range(1, 5), {6}},
                      {{1, 2}, {3, 4}, {5, 6}}},
        AssemblerCase{"HandlerLengthensThePacket", rtPacket, 2, 7, {Range(1, 5), Range(6, 4)},
                      {{1, 2}, Range(3, 7)}},
        AssemblerCase{"LengthZeroIsOne", rtPacket, 0, {}, {{9, 8}}, {{9}, {8}}},
        AssemblerCase{"LengthAboveTheBufferIsClamped", rtPacket, 5000, {},
                      {Range(0, 200), Bytes(801, 7)},
                      {[] {
                        // 200 + 801 = 1001 bytes, the length that 5000 is clamped to. The first
                        // event alone is too short and delivers nothing.
                        Bytes b = Range(0, 200);
                        b.insert(b.end(), 801, 7);
                        return b;
                      }()}},
        AssemblerCase{"AllInPiecesOfAtMost1000", rtAll, 0, {}, {Bytes(2500, 0x55)},
                      {Bytes(1000, 0x55), Bytes(1000, 0x55), Bytes(500, 0x55)}}),
    [](const testing::TestParamInfo<AssemblerCase>& info) { return info.param.name; });

TEST_F(DevComTest, PacketModeWithLengthZeroSetsOne) {
  // Written past the setter, so the change to 1 can be put down to SetReceiveType.
  dev->LengthPacket = 0;
  RunOnDevice([&] { dev->SetReceiveType(rtPacket); });
  EXPECT_EQ(dev->GetLengthPacket(), 1);
  // The setter clamps by itself, with no change of mode.
  dev->SetLengthPacket(2000);
  EXPECT_EQ(dev->GetLengthPacket(), 1001);
}

TEST_F(DevComTest, TransmitFamilySendsLeastSignificantByteFirst) {
  Open();
  RunOnDevice([&] {
    dev->Transmit_Byte(0xA5);
    dev->Transmit_Short(0x1234);
    dev->Transmit_Long(0x0A0B0C0D);
    dev->Transmit_Float(1.5f);
  });
  // 1 + 2 + 4 + 4 = 11 bytes are read back as one stream, which checks the order of the calls as
  // well as the order inside each value.
  Bytes expected = {0xA5, 0x34, 0x12, 0x0D, 0x0C, 0x0B, 0x0A};
  Bytes f = FloatBytes(1.5f);
  expected.insert(expected.end(), f.begin(), f.end());
  EXPECT_EQ(line->PeerRead(expected.size()), expected);
}

TEST_F(DevComTest, ClearBufDropsWhatWaitsAndWhatComesDuringTheClearOutWithoutWaiting) {
  // Must outlast the Feed and the checks made during the clear-out, or the ASSERT on clearing()
  // fails.
  constexpr uint16_t kClearOutMs = 1000;
  Open();
  Receive(rtShort);
  Feed({0x01});  // half a short pending
  // Whole-buffer mode without a handler leaves what comes in the queue.
  RunOnDevice([&] {
    // Unbound before the mode changes, so whole-buffer mode has nobody to deliver to from its
    // first event.
    dev->OnAllReceive = {};
    dev->SetReceiveType(rtAll);
  });
  line->PeerWrite(Bytes(450, 0xEE));
  // Asks on the device thread for the number of bytes in the input queue.
  auto waiting = [&] {
    uint32_t n = 0;
    RunOnDevice([&] { n = dev->GetComm()->GetCount(0); });
    return n;
  };
  auto clearing = [&] {
    uint32_t left = 0;
    RunOnDevice([&] { left = dev->ClearOutLeft(); });
    return left > 0;
  };
  ASSERT_TRUE(WaitUntil([&] { return waiting() == 450; }));
  Clock::duration took{};
  Clock::time_point cleared;
  RunOnDevice([&] {
    // ClearBuf takes the clear-out time from InputTimeout, so it is set first. The time is noted
    // before the call, so the wait measured from it cannot come out shorter than the real one.
    dev->GetComm()->GetBuffers()->InputTimeout = kClearOutMs;
    cleared = Clock::now();
    dev->ClearBuf();
    took = Clock::now() - cleared;
  });
  EXPECT_LT(took, 50ms);  // nothing waits on the device thread
  EXPECT_EQ(waiting(), 0u);
  Receive(rtShort);
  // During the clear-out what comes is dropped, and a send waits for its end.
  Feed({0x33, 0x44});
  // If the clear-out were already over, the two checks below would say nothing about dropping.
  // Feed got its event even so: the port still reports the bytes and the component discards them.
  ASSERT_TRUE(clearing());
  EXPECT_TRUE(got.Items().empty());
  EXPECT_EQ(waiting(), 0u);
  // Emptied before the send, so that any entry found later comes from that send.
  line->ClearLog();
  RunOnDevice([&] { dev->Transmit_Byte(0x42); });
  ASSERT_TRUE(WaitUntil([&] { return !clearing(); }, 3s));
  EXPECT_EQ(line->PeerRead(1), Bytes{0x42});
  // The line notes the write once it has made it.
  ASSERT_TRUE(WaitUntil([&] { return !line->Log().empty(); }));
  auto log = line->Log();
  EXPECT_EQ(Describe(log.back()), "Write 42");
  // Uses the time noted by the line, not the time of this check, which may be much later.
  EXPECT_GE(log.back().at - cleared, std::chrono::milliseconds(kClearOutMs));
  // After it, what comes is delivered again.
  Feed({0x11, 0x22});
  // Had the early 0x01 survived, the first short would be {0x01, 0x11}; had 0x33 and 0x44
  // survived, they would stand in front.
  EXPECT_EQ(got.Items(), (std::vector<Bytes>{{0x11, 0x22}}));
}

// A block waiting for the clear-out time is not sent once its request is cancelled.
TEST_F(DevComTest, CancelTransmitDropsABlockWaitingForTheClearOut) {
  Open();
  RunOnDevice([&] {
    dev->GetComm()->GetBuffers()->InputTimeout = 300;
    dev->ClearBuf();
    line->ClearLog();
    dev->Transmit_Byte(0x42);
    // Sent and cancelled in one run on the device thread, so the clear-out cannot end between the
    // two calls.
    dev->CancelTransmit();
  });
  // Twice the 300 ms clear-out, enough for a block still held to show up in the log.
  Pump(600ms);
  EXPECT_TRUE(line->Log().empty());
  RunOnDevice([&] { dev->Transmit_Byte(0x43); });
  // Reading 0x43 first shows that cancelling left sending usable and that 0x42 was not put in
  // front.
  EXPECT_EQ(line->PeerRead(1), Bytes{0x43});
}

// The infrared switching: rows, their periods, and the block at 115200 Bd.
const std::vector<std::string> kSwitching = {
    "RTS 0", "DTR 0", "RTS 1", "RTS 1", "DTR 1", "DTR 0", "RTS 1", "Write 10",
    "RTS 0", "DTR 1", "Configure 115200 8N1 DTR0 RTS0", "DTR 1"};

TEST_F(DevComTest, InfraredSwitchingRunsTheTableThenSendsTheBlockAt115200) {
  Open();
  // Static storage keeps the bytes valid through the switching, whenever the component reads them.
  static const uint8_t block[] = {0x07, 0x01, 0x0F, 0xF0, 0x07, 0x01};
  Clock::time_point start;
  RunOnDevice([&] {
    dev->SetIrda(true);
    // Removes what SetIrda itself may have done on the line, so the log starts with the first row.
    line->ClearLog();
    start = Clock::now();
    dev->Transmit_Packed(block, sizeof block);
  });
  EXPECT_TRUE(line->Log().empty());  // nothing at once
  // Twelve switching entries and the block make 13.
  ASSERT_TRUE(WaitUntil([&] { return line->Log().size() == kSwitching.size() + 1; }));
  std::vector<std::string> expected = kSwitching;
  expected.push_back("Write 07 01 0F F0 07 01");
  EXPECT_EQ(Sequence(), expected);
  auto log = line->Log();
  // Entry 7 is "Write 10", made before the Configure of entry 10, so it still goes out at the old
  // rate.
  EXPECT_EQ(log[7].baud, 9600u);
  EXPECT_EQ(log.back().baud, 115200u);
  EXPECT_TRUE(Flag(&TNewDevCom::IrdaReady));
  // Periods (lower bounds; timers never run early). A row that sets the period restarts the
  // timer; rows that leave it follow at whole periods from that restart. Rows 1..8 start at
  // log entries 0, 2, 3, 4, 5, 7, 8, 10; the block follows row 8 by two 1 ms ticks.
  auto at = [&](size_t i) { return log[i].at; };
  EXPECT_GE(at(0) - start, 11ms);
  EXPECT_GE(at(2) - start, 21ms);
  EXPECT_GE(at(3) - at(2), 100ms);
  EXPECT_GE(at(4) - at(3), 1ms);
  EXPECT_GE(at(5) - at(4), 100ms);
  // Entries 7, 8 and 10 are measured from the restart at entry 5, not from each other: a tick that
  // fires late shortens the gap to the next one, but none can come before its multiple of 10 ms.
  EXPECT_GE(at(7) - at(5), 10ms);
  EXPECT_GE(at(8) - at(5), 20ms);
  EXPECT_GE(at(10) - at(5), 30ms);
  EXPECT_GE(log.back().at - at(10), 2ms);
  // The bounds above add up to 21 + 100 + 1 + 100 + 30 + 2 = 254 ms.
  EXPECT_GE(log.back().at - start, 250ms);  // about 254 ms
  EXPECT_LT(log.back().at - start, 2s);
  // Ready: the next block goes at once.
  line->ClearLog();
  // The log is read without waiting, so this passes when the write is made inside the call.
  RunOnDevice([&] { dev->Transmit_Byte(0x55); });
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Write 55"}));
}

TEST_F(DevComTest, SecondBlockDuringSwitchingReplacesTheFirst) {
  Open();
  static const uint8_t first[] = {0x01, 0x02};
  static const uint8_t second[] = {0x03, 0x04, 0x05};
  RunOnDevice([&] {
    dev->SetIrda(true);
    line->ClearLog();
    dev->Transmit_Packed(first, sizeof first);
  });
  // The third entry is the start of row 2 and the fourth follows at least 100 ms later, which
  // leaves time to hand over the second block.
  ASSERT_TRUE(WaitUntil([&] { return line->Log().size() >= 3; }));  // inside row 2's period
  RunOnDevice([&] { dev->Transmit_Packed(second, sizeof second); });
  ASSERT_TRUE(WaitUntil([&] { return Flag(&TNewDevCom::IrdaReady) && line->Log().back().op == Op::Write &&
                                     line->Log().back().bytes.size() == 3; }));
  // Gives a first block that was still queued time to appear.
  Pump(30ms);
  std::vector<std::string> writes;
  for (const auto& e : line->Log())
    if (e.op == Op::Write) writes.push_back(Describe(e));
  // A single "Write 10" also shows that the second block did not start the table again.
  EXPECT_EQ(writes, (std::vector<std::string>{"Write 10", "Write 03 04 05"}));
}

// Echoes every byte it reads, as an infrared adapter does.
class EchoPeer {
 public:
  explicit EchoPeer(std::shared_ptr<fakeline::FakeLine> line) : line_(std::move(line)) {
    // Started in the constructor body, when line_ and stop_ are already initialised.
    thread_ = std::thread([this] {
      while (!stop_) {
        // The short timeout makes the loop look at stop_ again even when nothing is sent, which
        // bounds the wait in the destructor.
        Bytes b = line_->PeerRead(1, 5ms);
        if (!b.empty()) line_->PeerWrite(b);
      }
    });
  }
  ~EchoPeer() {
    // Must come before the join, which would otherwise wait forever; a thread left unjoined would
    // end the program.
    stop_ = true;
    thread_.join();
  }

 private:
  std::shared_ptr<fakeline::FakeLine> line_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(DevComTest, EchoTestSetsIrdaEchoWhenTheByteComesBack) {
  Open();
  Receive(rtChar);
  {
    // Running before the test starts, so it also returns the 10 that the table writes. It ends
    // with this block, before the log is compared.
    EchoPeer echo(line);
    RunOnDevice([&] {
      dev->SetIrda(true);
      line->ClearLog();
      dev->IrDA_TestReceiving();
    });
    // IrdaTested rises with or without an echo, as the next test shows, so it marks the moment
    // from which IrdaEcho can be read.
    ASSERT_TRUE(WaitUntil([&] { return Flag(&TNewDevCom::IrdaTested); }));
  }
  EXPECT_TRUE(Flag(&TNewDevCom::IrdaEcho));
  EXPECT_TRUE(Flag(&TNewDevCom::IrdaReady));
  std::vector<std::string> expected = kSwitching;
  expected.push_back("Write 5A");
  EXPECT_EQ(Sequence(), expected);
  // The component's own handler is back: the echoed bytes wait, a new byte delivers them.
  Feed({'z'});
  EXPECT_FALSE(got.Items().empty());
}

TEST_F(DevComTest, EchoTestWithoutEchoLeavesIrdaEchoFalse) {
  Open();
  RunOnDevice([&] {
    dev->SetIrda(true);
    dev->IrDA_TestReceiving();
  });
  // With no peer answering, the wait covers the switching and the time the component listens for
  // the echo.
  ASSERT_TRUE(WaitUntil([&] { return Flag(&TNewDevCom::IrdaTested); }));
  EXPECT_FALSE(Flag(&TNewDevCom::IrdaEcho));
}

// Counts calls of a notify event. The count is atomic because the event is raised on the device
// thread and read by the test.
struct EnabledEvents {
  std::atomic<int> count{0};
  void OnTransmitEnabled(void*) { ++count; }
};

TEST_F(DevComTest, ModemCommandWaitsForTransmitEnabled) {
  EnabledEvents enabled;
  dev->OnTransmitEnabled = TNotifyEvent::Of<&EnabledEvents::OnTransmitEnabled>(&enabled);
  Open();
  line->ClearLog();
  // With transmission off the command raises OnTransmitEnabled and writes nothing, yet it already
  // switches reception to rtAll.
  RunOnDevice([&] { dev->ModemCommand("ATDT123"); });
  EXPECT_EQ(enabled.count, 1);
  EXPECT_TRUE(line->Log().empty());
  EXPECT_EQ(dev->GetReceiveType(), rtAll);
  // Switching transmission on raises the event again, hence 2; the command that follows raises
  // none.
  RunOnDevice([&] { dev->SetTransmitEnabled(true); });
  EXPECT_EQ(enabled.count, 2);
  RunOnDevice([&] { dev->ModemCommand("ATDT123"); });
  EXPECT_EQ(enabled.count, 2);
  // The seven characters and a carriage return. One write shows that the first command was not
  // kept and sent later.
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Write 41 54 44 54 31 32 33 0D"}));
}

TEST_F(DevComTest, ModemCommandBindsTheCarrierEvents) {
  EnabledEvents connects;
  dev->OnModemConnect = TNotifyEvent::Of<&EnabledEvents::OnTransmitEnabled>(&connects);
  Open();
  // Transmission is off here too, so the binding does not depend on the command being sent.
  RunOnDevice([&] { dev->ModemCommand("AT"); });
  line->SetDCD(true);
  ASSERT_TRUE(WaitUntil([&] { return connects.count == 1; }));
}

TEST_F(DevComTest, FailedOpenShowsTheBoxAndStaysClosed) {
  line->SetOpenFails(true);
  Messages::Expect();
  RunOnDevice([&] {
    dev->SetOpen(true);
    // On a port that failed to open this must leave the flag down, which GetDTR confirms below.
    dev->SetDTR(true);
  });
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Can not open port fake-devcom");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Errof.");
  EXPECT_FALSE(dev->GetOpen());
  EXPECT_FALSE(dev->GetDTR());
}

TEST_F(DevComTest, LinesFollowTheFlagsAndClosingDropsThem) {
  Open();
  RunOnDevice([&] {
    dev->SetDTR(true);
    dev->SetRTS(true);
  });
  // line shows what reached the wires, while GetDTR and GetRTS show the component's own flags;
  // closing has to drop the flags too.
  EXPECT_TRUE(line->DTR());
  EXPECT_TRUE(line->RTS());
  EXPECT_TRUE(dev->GetDTR());
  RunOnDevice([&] { dev->SetOpen(false); });
  EXPECT_FALSE(line->IsOpen());
  EXPECT_FALSE(dev->GetDTR());
  EXPECT_FALSE(dev->GetRTS());
  // Closing a closed port shows nothing and keeps the flags down.
  RunOnDevice([&] { dev->SetOpen(false); });
  EXPECT_FALSE(dev->GetDTR());
}

}  // namespace
