// The network on its own thread behind a pseudo-terminal or a socket pair: exchanges, pacing,
// delays and the modem.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/sim/SimTestHelpers.h"
#include "tests/support/TestSupport.h"

using namespace simtest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const sim::Bytes kIdentify = Hex("07 01 0F F0 07 01");

// The line answers `text`, however late it comes, and nothing follows right after it.
testing::AssertionResult Answers(sim::Port& port, const std::string& text) {
  // Reads as many bytes as expected, which may take up to 5 s, then listens until the line has
  // been quiet for 50 ms. Without the second read, surplus output would go unseen here and spoil
  // the next check on the same port.
  const sim::Bytes expected = Text(text);
  sim::Bytes got = port.Read(expected.size(), 5s);
  const sim::Bytes more = port.ReadUntilQuiet(50ms);
  got.insert(got.end(), more.begin(), more.end());
  if (got == expected) return testing::AssertionSuccess();
  std::string shown;
  // Shows carriage returns and line feeds as \r and \n, since modem answers differ mostly in
  // these.
  for (uint8_t b : got) {
    if (b == '\r') {
      shown += "\\r";
    } else if (b == '\n') {
      shown += "\\n";
    } else {
      shown += static_cast<char>(b);
    }
  }
  return testing::AssertionFailure() << "the line answered \"" << shown << "\"";
}

TEST(SimLineTest, AnswersOnAPseudoTerminal) {
  // Declared before the line so that it is destroyed after it: the line's thread works on this
  // network.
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
  // The port closes at the end of each round while the line stays open, so the line's thread must
  // outlive a terminal without a client and serve the next one under the same path.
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
  // The leading zero byte is not part of the frame and is not echoed, hence 6 + 19 = 25 bytes.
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
  // 95 data bytes and five bytes of framing make the 100-byte reply.
  const sim::Bytes request = sim::BuildRequest(7, 0x31, Concat({LE(0x100, 4), {95}}));
  ASSERT_EQ(request.size(), 11u);
  const auto start = Clock::now();
  ASSERT_TRUE(port.Write(request));
  ASSERT_EQ(port.Read(100, 2s).size(), 100u);
  // 10 bits a byte at 9600 Bd; the 11-byte request and the 100-byte reply cannot pass sooner.
  const auto byteTime = std::chrono::nanoseconds(10'000'000'000LL / 9600);
  // A byte takes 10 / 9600 s, about 1.04 ms, so 111 bytes need about 115.6 ms. Only a lower bound
  // is checked, because a busy machine may take longer.
  EXPECT_GE(Clock::now() - start, 111 * byteTime);

  // The line's own schedule: each request byte arrives one byte time after the one before, the
  // reply starts as the request is taken and goes one byte time a byte, none before its time.
  const std::vector<sim::LineByte> in = line->Received();
  const std::vector<sim::LineByte> out = line->Sent();
  ASSERT_EQ(in.size(), 11u);
  ASSERT_EQ(out.size(), 100u);
  // `due` is the planned time and `at` the actual one. Planned times can be compared exactly,
  // whatever the load of the machine.
  for (size_t i = 1; i < in.size(); ++i) EXPECT_EQ(in[i].due - in[i - 1].due, byteTime) << i;
  // The first reply byte is due one byte time after the last request byte was taken, the time it
  // needs to cross the line.
  EXPECT_EQ(out[0].due, in.back().at + byteTime);
  for (size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i].due - out[i - 1].due, byteTime) << i;
  for (const sim::LineByte& b : out) EXPECT_GE(b.at, b.due);
  // 100 bytes have 99 gaps between them.
  EXPECT_EQ(out.back().due - out.front().due, 99 * byteTime);
}

TEST(SimLineTest, DelayFaultHoldsTheReply) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1001, 55);
  meter.AddFault(sim::Fault::Delay(150));
  auto line = net.OpenPair();
  sim::Port port = line->TakeClient();
  const auto start = Clock::now();
  ASSERT_TRUE(port.Write(kIdentify));
  // Reading a single byte first measures when the reply begins, apart from how long it lasts.
  ASSERT_EQ(port.Read(1, 2s).size(), 1u);
  EXPECT_GE(Clock::now() - start, 150ms);
  EXPECT_EQ(port.Read(18, 2s).size(), 18u);
  ASSERT_EQ(line->Sent().size(), 19u);
  const sim::LineByte firstReply = line->Sent().front();
  // No baud rate is set, so no byte time is added and the reply is due exactly 150 ms after the
  // request.
  EXPECT_EQ(firstReply.due, line->Received().back().at + 150ms);
  EXPECT_GE(firstReply.at, firstReply.due);

  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u);
  ASSERT_EQ(line->Sent().size(), 38u);
  // Index 19 is the first byte of the second 19-byte reply.
  EXPECT_EQ(line->Sent()[19].due, line->Received().back().at) << "the delay was for one reply";
}

TEST(SimLineTest, DropsAPartialFrameAfterAPause) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  auto line = net.OpenPair();
  sim::Port port = line->TakeClient();
  ASSERT_TRUE(port.Write(Hex("07 01 0F")));
  // The 150 ms of silence make the line forget the three bytes. If they were kept, the next
  // request would be read as 07 01 0F 07 01 0F, with 07 where the master address belongs, and
  // would not be a valid frame.
  EXPECT_TRUE(port.Read(1, 150ms).empty());
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u) << "the stale bytes did not spoil the next frame";
}

TEST(SimLineTest, ModemDialsConnectsPassesFramesAndHangsUp) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  sim::Modem& modem = net.AddModem();
  // Shortens the silence that must surround the escape sequence, which keeps the test quick.
  modem.SetGuardTime(50ms);
  auto line = net.OpenPty();
  sim::Port port = sim::Port::OpenTerminal(line->Path());
  ASSERT_TRUE(port.Valid());

  // The expected echo starts at "ATD", so the modem drops the zero byte ahead of the command.
  ASSERT_TRUE(port.Write(Concat({{0x00}, Text("ATD 5551234\r")})));
  EXPECT_TRUE(Answers(port, "ATD 5551234\r\r\nCONNECT 9600\r\n"));
  EXPECT_EQ(modem.Dialed(), std::vector<std::string>{"5551234"});

  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u);

  // "+++" counts as an escape only after a silence longer than the guard time, here 80 ms against
  // 50 ms. Sent sooner it would be plain data for the devices.
  std::this_thread::sleep_for(80ms);
  ASSERT_TRUE(port.Write(Text("+++")));
  // Unlike the commands, the escape is not echoed, because the modem is still on line when it
  // arrives.
  EXPECT_TRUE(Answers(port, "\r\nOK\r\n"));
  ASSERT_TRUE(port.Write(Text("ATH\r")));
  EXPECT_TRUE(Answers(port, "ATH\r\r\nOK\r\n"));
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_TRUE(port.ReadUntilQuiet(100ms).empty()) << "hung up: frames no longer pass";

  ASSERT_TRUE(port.Write(Text("ATD1\r")));
  EXPECT_TRUE(Answers(port, "ATD1\r\r\nCONNECT 9600\r\n"));
  // The far side ends the call, so the modem reports the loss without having been sent a command.
  modem.HangUpRemote();
  EXPECT_TRUE(Answers(port, "\r\nNO CARRIER\r\n"));
  EXPECT_FALSE(modem.Online());
}

// Closing the port drops DTR: the modem hangs up, and the next one to open the line dials anew
// (a modem still on line would pass the dial command on to the devices).
TEST(SimLineTest, ModemHangsUpWhenThePortIsClosed) {
  sim::Network net;
  net.AddMeter(7, 0x1001, 55);
  sim::Modem& modem = net.AddModem();
  auto line = net.OpenPty();
  {
    // The inner scope closes the port at its end, and that is the event under test.
    sim::Port port = sim::Port::OpenTerminal(line->Path());
    ASSERT_TRUE(port.Valid());
    ASSERT_TRUE(port.Write(Text("ATD1\r")));
    EXPECT_TRUE(Answers(port, "ATD1\r\r\nCONNECT 9600\r\n"));
    EXPECT_TRUE(modem.Online());
  }
  // The line's thread notices the closed terminal a little later. Opening it again before the
  // modem has hung up could hide the change, so the test waits up to 2 s.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !modem.Online(); }, 2s));
  sim::Port port = sim::Port::OpenTerminal(line->Path());
  ASSERT_TRUE(port.Valid());
  ASSERT_TRUE(port.Write(Text("ATD2\r")));
  EXPECT_TRUE(Answers(port, "ATD2\r\r\nCONNECT 9600\r\n"));
  // Both numbers are on record in the order dialled, so the second ATD was taken as a command and
  // not as data.
  EXPECT_EQ(modem.Dialed(), (std::vector<std::string>{"1", "2"}));
  ASSERT_TRUE(port.Write(kIdentify));
  EXPECT_EQ(port.Read(19, 2s).size(), 19u);
}

}  // namespace
