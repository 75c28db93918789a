// The serial driver on real pseudo-terminals and on the fake line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <numeric>
#include <vector>

#include "devcom/serial/VqComErr.h"
#include "devcom/serial/VqCustomComm.h"
#include "platform/DeviceThread.h"
#include "tests/devcom/PtyPair.h"
#include "tests/fakeline/FakeLine.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;
using testsupport::Messages;
using testsupport::Pump;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

namespace {

// Records the port's received-data events.
struct DataEvents {
  // Guards counts, which the port's event fills on the device thread while the test reads it from
  // its own thread.
  std::mutex mutex;
  std::vector<uint32_t> counts;
  std::atomic<bool> allOnDevice{true};
  void OnData(void*, uint32_t received) {
    // The new check is ANDed with the old value, so a single event off the device thread leaves
    // the flag false for the rest of the test.
    allOnDevice = allOnDevice && platform::OnDeviceThread();
    std::lock_guard lock(mutex);
    counts.push_back(received);
  }
  // Returns a copy made under the lock, so callers can index the result while further events
  // arrive.
  std::vector<uint32_t> Counts() {
    std::lock_guard lock(mutex);
    return counts;
  }
};

class PtyPortTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Ok());
    port = std::make_unique<TVqCustomComm>();
    port->SetDeviceName(pty.SlavePath());
  }
  // The port is destroyed on the device thread, where its events run. The pseudo-terminal is a
  // member and is still alive at this point, so the port never outlives its other end.
  void TearDown() override {
    RunOnDevice([&] { port.reset(); });
  }
  // A failed ASSERT here returns from this helper only. It marks the test as failed, but the test
  // body still carries on after the call.
  void Open() {
    bool opened = false;
    RunOnDevice([&] { opened = port->OpenDevice(); });
    ASSERT_TRUE(opened);
  }

  PtyPair pty;
  std::unique_ptr<TVqCustomComm> port;
};

TEST_F(PtyPortTest, BytesSentArriveExactly) {
  Open();
  // The block holds each byte value from 0 to 255 once, so a line that translates or swallows
  // control characters, such as 0x0A, 0x0D or 0x11, would fail the comparison.
  std::vector<uint8_t> block(256);
  std::iota(block.begin(), block.end(), 0);
  uint32_t sent = 0;
  RunOnDevice([&] { sent = port->SendData(block.data(), static_cast<uint32_t>(block.size())); });
  EXPECT_EQ(sent, 256u);
  EXPECT_EQ(pty.Read(256), block);
}

TEST_F(PtyPortTest, ReceivedDataEventFiresOnDeviceThreadForNewBytesOnly) {
  DataEvents events;
  port->OnData = TVqCustomComm::TDataEvent::Of<&DataEvents::OnData>(&events);
  Open();
  pty.Write("12345");
  ASSERT_TRUE(WaitUntil([&] { return events.Counts().size() == 1; }));
  EXPECT_EQ(events.Counts()[0], 5u);
  Pump(150ms);  // the bytes stay unread: no further event
  EXPECT_EQ(events.Counts().size(), 1u);
  pty.Write("678");
  ASSERT_TRUE(WaitUntil([&] { return events.Counts().size() == 2; }));
  // The count is the total waiting, not the growth: 5 unread bytes plus 3 new ones give 8.
  EXPECT_EQ(events.Counts()[1], 8u);  // all bytes waiting
  EXPECT_TRUE(events.allOnDevice);
  std::vector<uint8_t> got(8);
  uint32_t n = 0;
  RunOnDevice([&] { n = port->ReadData(got.data(), 8); });
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(std::string(got.begin(), got.end()), "12345678");
}

TEST_F(PtyPortTest, ReadDataReturnsWhatCameAfterTheInputTimeout) {
  Open();
  pty.Write(std::vector<uint8_t>(10, 0xAA));
  uint32_t n = 0;
  std::vector<uint8_t> buffer(400);
  auto start = std::chrono::steady_clock::now();
  // Only 10 of the 400 requested bytes exist, so the read cannot be satisfied and has to end by
  // its timeout. The lower bound leaves 50 ms of slack, and the upper one only catches a read that
  // hangs.
  RunOnDevice([&] { n = port->ReadData(buffer.data(), 400); });
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(n, 10u);
  EXPECT_GE(took, 450ms);  // InputTimeout is 500 ms
  EXPECT_LT(took, 5s);
}

TEST_F(PtyPortTest, ClosedPortSendShowsBoxAndSendsNothing) {
  Messages::Expect();
  // Starts at 1 so that the expected 0 can only come from SendData.
  uint32_t sent = 1;
  RunOnDevice([&] { sent = port->SendData("x", 1); });
  EXPECT_EQ(sent, 0u);
  // An ASSERT, because the next lines index the first shown message and need it to exist.
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Устройство не открыто. " + pty.SlavePath());
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Erroro");
  EXPECT_TRUE(pty.Read(1, 50ms).empty());
}

TEST_F(PtyPortTest, OpeningAMissingDeviceRaisesTheOpenError) {
  port->SetDeviceName("/dev/no-such-tty-here");
  int code = 0;
  std::string text;
  // The exception is caught inside the lambda, on the thread that raised it, and its details leave
  // through the captured locals.
  RunOnDevice([&] {
    try {
      port->OpenDevice();
    } catch (const EVqDeviceError& e) {
      code = e.ErrorCode;
      text = e.what();
    }
  });
  EXPECT_EQ(code, 0xFFFF);
  EXPECT_EQ(text, "Не возможно открыть устройство /dev/no-such-tty-here");
  EXPECT_FALSE(port->GetOpened());
}

TEST_F(PtyPortTest, OperationsOnAClosedPortRaiseCodeOne) {
  // Starts at 0, so a call that raises nothing fails the check as clearly as one that raises
  // another code.
  int code = 0;
  RunOnDevice([&] {
    try {
      port->GetCount(0);
    } catch (const EVqDeviceError& e) {
      code = e.ErrorCode;
    }
  });
  EXPECT_EQ(code, 1);
}

TEST_F(PtyPortTest, PseudoTerminalReportsNoModemLinesAndCarriesOn) {
  Open();
  bool supported = true;
  uint32_t sent = 0;
  // An exception from a toggle or from the rate change would skip SendData, so the 2 bytes sent
  // also prove that those calls returned normally.
  RunOnDevice([&] {
    supported = port->ModemLinesSupported();
    port->ToggleDTR(brSet);
    port->ToggleRTS(brSet);
    port->SetBaudRate(br115200);  // any rate goes
    sent = port->SendData("ok", 2);
  });
  EXPECT_FALSE(supported);
  EXPECT_EQ(sent, 2u);
  EXPECT_EQ(pty.Read(2), (std::vector<uint8_t>{'o', 'k'}));
  // Starts at a rate other than the expected one, so the match has to come from the port, which
  // must remember the rate.
  TBaudRate rate = br110;
  RunOnDevice([&] { rate = port->GetBaudRate(); });
  EXPECT_EQ(rate, br115200);
}

TEST_F(PtyPortTest, WaitForStringFindsEitherStringAfterOtherText) {
  Open();
  const std::vector<std::string> answers = {"OK\r", "\r0\r"};
  struct Case {
    std::string reply;
    bool found;
  };
  // "noise\r0\r" contains "\r0\r" at offset 5, and "AT\rOK\r" contains "OK\r" at offset 3.
  // "ERROR\r" contains neither string, so that wait has to give up.
  for (const Case& c : {Case{"noise\r0\r", true}, Case{"AT\rOK\r", true}, Case{"ERROR\r", false}}) {
    pty.Write(c.reply);
    // Starts as the opposite of the expected result, so only the call itself can make the check
    // pass.
    bool found = !c.found;
    RunOnDevice([&] { found = port->WaitForString(answers, 1, 300); });
    EXPECT_EQ(found, c.found) << c.reply;
    // Drops whatever the wait left unread, so that the next reply is not matched against old
    // bytes.
    RunOnDevice([&] { port->PurgeIn(); });
  }
}

TEST_F(PtyPortTest, WaitForStringKeepsDataEventsSilent) {
  DataEvents events;
  port->OnData = TVqCustomComm::TDataEvent::Of<&DataEvents::OnData>(&events);
  Open();
  bool found = false;
  RunOnDevice([&] {
    // Written from the device thread, which stays busy in this lambda until the wait begins. A
    // data event for these bytes therefore has no chance to run before WaitForString.
    pty.Write("xxOK\r");
    found = port->WaitForString({"OK\r"}, 0, 1000);
  });
  EXPECT_TRUE(found);
  // Gives a late event time to show up before its absence is checked.
  Pump(50ms);
  EXPECT_TRUE(events.Counts().empty());
}

// A handler that closes its own port: the watch stops first, the descriptor goes after the
// event returns.
struct Closer {
  TVqCustomComm* port = nullptr;
  std::atomic<int> calls{0};
  void OnData(void*, uint32_t) {
    ++calls;
    port->CloseDevice();
  }
};

TEST_F(PtyPortTest, ClosingFromInsideItsOwnEventIsSafe) {
  Closer closer{port.get()};
  port->OnData = TVqCustomComm::TDataEvent::Of<&Closer::OnData>(&closer);
  Open();
  pty.Write("abc");
  ASSERT_TRUE(WaitUntil([&] { return closer.calls == 1; }));
  bool open = true;
  // The query runs on the device thread, so it follows the handler's CloseDevice even though the
  // handler raises its counter before closing.
  RunOnDevice([&] { open = port->GetOpened(); });
  EXPECT_FALSE(open);
  pty.Write("more");
  Pump(50ms);
  EXPECT_EQ(closer.calls, 1);
}

TEST(FakeLinePortTest, RateChangeWhileOpenWritesTheBlockWithDtrAndRtsDropped) {
  auto line = fakeline::FakeLine::Create("fake-rate");
  TVqCustomComm port;
  port.SetLineOpener(line->Opener());
  port.SetDeviceName("fake-rate");
  RunOnDevice([&] {
    port.OpenDevice();
    port.ToggleDTR(brSet);
    port.ToggleRTS(brSet);
  });
  EXPECT_TRUE(line->DTR());
  EXPECT_TRUE(line->RTS());
  // Drops the entries made by opening and by the two toggles, so the single entry expected below
  // belongs to the rate change.
  line->ClearLog();
  RunOnDevice([&] { port.SetBaudRate(br115200); });
  auto log = line->Log();
  ASSERT_EQ(log.size(), 1u);
  // 8O1 means eight data bits, odd parity and one stop bit, which the port uses here without being
  // told. Both lines were up a moment ago, and the block takes them down.
  EXPECT_EQ(fakeline::Describe(log[0]), "Configure 115200 8O1 DTR0 RTS0");
  EXPECT_FALSE(line->DTR());
  EXPECT_FALSE(line->RTS());
  RunOnDevice([&] { port.CloseDevice(); });
  EXPECT_FALSE(line->IsOpen());
}

TEST(FakeLinePortTest, UpdatingDefersTheBlockUntilEndUpdate) {
  auto line = fakeline::FakeLine::Create("fake-update");
  TVqCustomComm port;
  port.SetLineOpener(line->Opener());
  port.SetDeviceName("fake-update");
  RunOnDevice([&] {
    port.OpenDevice();
    port.BeginUpdate();
  });
  line->ClearLog();
  RunOnDevice([&] {
    // Two settings change while the update is held. The first entry after EndUpdate must carry
    // both, 19200 and even parity, which shows they were not written one by one.
    port.SetBaudRate(br19200);
    port.GetDataControl()->SetParity(paEven);
  });
  EXPECT_TRUE(line->Log().empty());
  RunOnDevice([&] { port.EndUpdate(); });
  auto log = line->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(fakeline::Describe(log[0]), "Configure 19200 8E1 DTR0 RTS0");
  RunOnDevice([&] { port.CloseDevice(); });
}

}  // namespace
