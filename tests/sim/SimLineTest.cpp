// The network on its own thread behind a pseudo-terminal or a socket pair: exchanges, pacing,
// delays and the modem.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const sim::Bytes kIdentify = Hex("07 01 0F F0 07 01");

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(SimLineTest, AnswersOnAPseudoTerminal) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  auto line = net.OpenPty();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Path().rfind("/dev/pts/", 0), 0u) << line->Path();
  sim::Port port = sim::Port::OpenTerminal(line->Path());
  ASSERT_TRUE(port.Valid());
  ASSERT_TRUE(port.Write(kIdentify));
  const sim::Bytes reply = port.Read(19, 2s);
  ASSERT_EQ(reply.size(), 19u);
  EXPECT_EQ(sim::GetLE(&Payload(reply)[8], 4), 55u);
}

TEST(SimLineTest, PseudoTerminalCanBeClosedAndOpenedAgain) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  auto line = net.OpenPty();
  ASSERT_TRUE(line);
  for (int round = 0; round < 3; ++round) {
    sim::Port port = sim::Port::OpenTerminal(line->Path());
    ASSERT_TRUE(port.Valid());
    ASSERT_TRUE(port.Write(kIdentify));
    EXPECT_EQ(port.Read(19, 2s).size(), 19u) << "round " << round;
  }
}

TEST(SimLineTest, AnswersOnASocketPairAndEchoesFrames) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  net.SetEcho(sim::Echo::Frames);
  auto line = net.OpenPair();
  ASSERT_TRUE(line);
  sim::Port port = line->TakeClient();
  ASSERT_TRUE(port.Write(Concat({{0x00}, kIdentify})));
  const sim::Bytes out = port.Read(25, 2s);
  ASSERT_EQ(out.size(), 25u);
  EXPECT_EQ(sim::Bytes(out.begin(), out.begin() + 6), kIdentify);
}

TEST(SimLineTest, PacingAt9600BaudMakesAHundredByteReplyTakeAbout104Milliseconds) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  net.SetBaud(9600);
  auto line = net.OpenPair();
  sim::Port port = line->TakeClient();
  const auto start = Clock::now();
  ASSERT_TRUE(port.Write(sim::BuildRequest(7, 0x31, Concat({LE(0x100, 4), {95}}))));
  ASSERT_EQ(port.Read(1, 2s).size(), 1u);
  const auto first = Clock::now();
  EXPECT_EQ(port.Read(99, 2s).size(), 99u);
  const double total = MillisecondsSince(start);
  const double reply = MillisecondsSince(first);
  // 100 bytes of 10 bits at 9600 Bd: 104 ms; the 11-byte request adds 11.5 ms before it.
  EXPECT_GE(total, 104.0);
  EXPECT_LT(total, 400.0);
  EXPECT_GT(reply, 90.0);
  EXPECT_LT(reply, 300.0);
}

TEST(SimLineTest, DelayFaultHoldsTheReply) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1001, 55);
  meter.AddFault(sim::Fault::Delay(150));
  auto line = net.OpenPair();
  sim::Port port = line->TakeClient();
  auto start = Clock::now();
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_TRUE(port.Read(1, 100ms).empty());
  EXPECT_EQ(port.Read(19, 2s).size(), 19u);
  EXPECT_GE(MillisecondsSince(start), 150.0);

  start = Clock::now();
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u);
  EXPECT_LT(MillisecondsSince(start), 140.0) << "the delay was for one reply";
}

TEST(SimLineTest, DropsAPartialFrameAfterAPause) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  auto line = net.OpenPair();
  sim::Port port = line->TakeClient();
  ASSERT_TRUE(port.Write(Hex("07 01 0F")));
  EXPECT_TRUE(port.Read(1, 150ms).empty());
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u) << "the stale bytes did not spoil the next frame";
}

TEST(SimLineTest, ModemDialsConnectsPassesFramesAndHangsUp) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  sim::Modem& modem = net.AddModem();
  modem.SetGuardTime(50ms);
  auto line = net.OpenPty();
  sim::Port port = sim::Port::OpenTerminal(line->Path());
  ASSERT_TRUE(port.Valid());

  ASSERT_TRUE(port.Write(Concat({{0x00}, Text("ATD 5551234\r")})));
  EXPECT_EQ(port.ReadUntilQuiet(150ms), Text("ATD 5551234\r\r\nCONNECT 9600\r\n"));
  EXPECT_EQ(modem.Dialed(), std::vector<std::string>{"5551234"});

  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u);

  std::this_thread::sleep_for(80ms);
  ASSERT_TRUE(port.Write(Text("+++")));
  EXPECT_EQ(port.ReadUntilQuiet(200ms), Text("\r\nOK\r\n"));
  ASSERT_TRUE(port.Write(Text("ATH\r")));
  EXPECT_EQ(port.ReadUntilQuiet(100ms), Text("ATH\r\r\nOK\r\n"));
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_TRUE(port.ReadUntilQuiet(100ms).empty()) << "hung up: frames no longer pass";

  ASSERT_TRUE(port.Write(Text("ATD1\r")));
  EXPECT_EQ(port.ReadUntilQuiet(150ms), Text("ATD1\r\r\nCONNECT 9600\r\n"));
  modem.HangUpRemote();
  EXPECT_EQ(port.ReadUntilQuiet(150ms), Text("\r\nNO CARRIER\r\n"));
  EXPECT_FALSE(modem.Online());
}

}  // namespace
