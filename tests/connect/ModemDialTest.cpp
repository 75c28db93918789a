// The modem dial thread against the simulated Hayes modem on a pseudo-terminal.
#include <thread>

#include "app/connect/VqModemConnectThr.h"
#include "platform/WindowThread.h"
#include "tests/connect/ConnectFixture.h"

namespace connecttest {
namespace {

using namespace std::chrono_literals;

// Records the end handler's call.
struct DialEnd {
  bool called = false;
  bool onWindowThread = false;
  uint8_t connect = 0, noCarrier = 0, noDialTone = 0, busy = 0, error = 0, noAnswer = 0;
  void OnTerminate(void* sender) {
    // The flags are copied out of the thread here, inside its end handler, so the tests judge the
    // copies and need not touch the thread object afterwards.
    auto* thread = static_cast<TVqModemConnectThr*>(sender);
    called = true;
    onWindowThread = platform::OnWindowThread();
    connect = thread->Connect;
    noCarrier = thread->NoCarrier;
    noDialTone = thread->NoDialTone;
    busy = thread->Busy;
    error = thread->Error;
    noAnswer = thread->NoAnswer;
  }
};

// The handler bound before the dial; it must see the replies too and be bound again after.
struct EarlierHandler {
  // Atomic because the test body reads the count directly, without going through RunOnDevice.
  std::atomic<int> blocks{0};
  void Received(const uint8_t*, uint32_t) { ++blocks; }
};

class ModemDialTest : public ConnectFixture {
 protected:
  // Opens a line to the network in slot 0, dials and pumps until the end handler has run, for at
  // most 10 s. The line stays in the fixture, so a test can still look at the port's handlers
  // after this returns.
  DialEnd Dial(sim::Network& net, const std::string& number, EarlierHandler* earlier = nullptr) {
    line = net.OpenPty();
    OpenPort(line->Path(), 0);
    // Done before StartDial, so that the dial finds the earlier handler already bound and has
    // something to hand replies on to and put back.
    RunOnDevice([this, earlier] {
      port->SetReceiveType(rtAll);
      if (earlier)
        port->OnAllReceive =
            TNewDevCom::TAllReceiveEvent::Of<&EarlierHandler::Received>(earlier);
    });
    DialEnd end;
    StartDial(port, number, TNotifyEvent::Of<&DialEnd::OnTerminate>(&end));
    EXPECT_TRUE(WaitUntil([&end] { return end.called; }, 10s));
    return end;
  }
  sim::Network net;
  // Declared after the network it was opened from, so it is destroyed before it.
  std::unique_ptr<sim::Line> line;
};

struct DialCase {
  const char* name;
  sim::Modem::Outcome outcome;
  // A pointer to member lets one test body check a different flag for each outcome.
  uint8_t DialEnd::*flag;
};

class DialOutcomeTest : public ModemDialTest, public testing::WithParamInterface<DialCase> {};

TEST_P(DialOutcomeTest, SetsItsFlagAndEndsOnTheWindowThread) {
  net.AddModem().SetOutcome(GetParam().outcome);
  const DialEnd end = Dial(net, "123");
  EXPECT_TRUE(end.onWindowThread);
  EXPECT_EQ(end.*(GetParam().flag), 1);
  // The check above shows that the expected flag is 1. A sum of 1 over unsigned flags then proves
  // the other five are 0, so a reply counted under two outcomes fails here.
  const int flags = end.connect + end.noCarrier + end.noDialTone + end.busy + end.error + end.noAnswer;
  EXPECT_EQ(flags, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DialOutcomeTest,
    testing::Values(DialCase{"Connect", sim::Modem::Outcome::Connect, &DialEnd::connect},
                    DialCase{"Busy", sim::Modem::Outcome::Busy, &DialEnd::busy},
                    DialCase{"NoCarrier", sim::Modem::Outcome::NoCarrier, &DialEnd::noCarrier},
                    DialCase{"NoDialtone", sim::Modem::Outcome::NoDialtone, &DialEnd::noDialTone},
                    DialCase{"NoAnswer", sim::Modem::Outcome::NoAnswer, &DialEnd::noAnswer}),
    [](const testing::TestParamInfo<DialCase>& info) { return info.param.name; });

TEST_F(ModemDialTest, SendsTheDialCommandOnly) {
  sim::Modem& modem = net.AddModem();
  Dial(net, "5551234");
  // The whole list is compared, so a setup command sent before or after the dial would fail the
  // test as well.
  EXPECT_EQ(modem.Commands(), std::vector<std::string>{"ATD5551234"});
}

TEST_F(ModemDialTest, HandsRepliesOnAndPutsTheEarlierHandlerBack) {
  net.AddModem();
  EarlierHandler earlier;
  Dial(net, "1", &earlier);
  EXPECT_GT(earlier.blocks.load(), 0);
  bool restored = false;
  RunOnDevice([&] {
    restored = port->OnAllReceive ==
               TNewDevCom::TAllReceiveEvent::Of<&EarlierHandler::Received>(&earlier);
  });
  EXPECT_TRUE(restored);
}

TEST(DialReplyTest, ClassifiesTheGatheredReply) {
  struct Case {
    std::vector<std::string> blocks;
    uint8_t TVqModemConnectThr::*flag;
  };
  // Replies come in pieces and with other text around them. Neither "CONN" nor "ECT 9600" holds
  // the word CONNECT, so the blocks have to be joined, while ERROR must be found behind the echoed
  // "ATD1" and NO CARRIER behind an earlier OK.
  const Case cases[] = {
      {{"CONN", "ECT 9600\r\n"}, &TVqModemConnectThr::Connect},
      {{"ATD1\r\r\nERROR\r\n"}, &TVqModemConnectThr::Error},
      {{"\r\nNO ANSWER\r\n"}, &TVqModemConnectThr::NoAnswer},
      {{"\r\nNO DIAL", "TONE\r\n"}, &TVqModemConnectThr::NoDialTone},
      {{"\r\nOK\r\n", "\r\nNO CARRIER\r\n"}, &TVqModemConnectThr::NoCarrier},
  };
  for (const Case& c : cases) {
    TVqModemConnectThr thread(true);
    RunOnDevice([&] {
      for (const std::string& block : c.blocks) {
        // The zero lies just past the counted bytes: for "CONN" the buffer holds five bytes and
        // the count passed is 4.
        std::string withZero = block + '\0';
        thread.DialReplyReceived(reinterpret_cast<const uint8_t*>(withZero.data()),
                                 static_cast<uint32_t>(block.size()));
      }
    });
    EXPECT_EQ(thread.*(c.flag), 1) << c.blocks.back();
    EXPECT_EQ(thread.Connect + thread.NoCarrier + thread.NoDialTone + thread.Busy + thread.Error +
                  thread.NoAnswer,
              1)
        << c.blocks.back();
  }
}

TEST_F(ModemDialTest, SettingTheEventEndsTheWaitWithoutAFlag) {
  net.AddModem().SetOutcome(sim::Modem::Outcome::Silent);
  line = net.OpenPty();
  OpenPort(line->Path(), 0);
  DialEnd end;
  TVqModemConnectThr* const thread = StartDial(port, "9", TNotifyEvent::Of<&DialEnd::OnTerminate>(&end));
  // Gives the thread time to dial and begin waiting; the silent modem will not end that wait.
  std::this_thread::sleep_for(50ms);
  // Terminate comes before the event, so the request is already in place when the wait wakes.
  thread->Terminate();
  thread->SetReplyEvent();
  ASSERT_TRUE(WaitUntil([&end] { return end.called; }, 5s));
  EXPECT_EQ(end.connect + end.noCarrier + end.noDialTone + end.busy + end.error + end.noAnswer, 0);
}

// With no port there is nothing to dial on, yet the end handler must still be called, or whoever
// waits for the dial's end would wait for good.
TEST_F(ModemDialTest, WithoutAPortEndsAtOnce) {
  DialEnd end;
  StartDial(nullptr, "", TNotifyEvent::Of<&DialEnd::OnTerminate>(&end));
  ASSERT_TRUE(WaitUntil([&end] { return end.called; }, 5s));
  EXPECT_EQ(end.connect, 0);
}

}  // namespace
}  // namespace connecttest
