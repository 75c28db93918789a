// The Hayes modem's command state, without a thread.

#include <gtest/gtest.h>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;

namespace {

// GoogleTest builds a fresh fixture for each test, so echo setting, dial outcomes and connection
// do not carry over. `net` must stay the first member, because `meter` and `modem` are references
// obtained from it.
class SimModemTest : public ::testing::Test {
 protected:
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1001, 55);
  sim::Modem& modem = net.AddModem();
};

TEST_F(SimModemTest, EchoesCommandLinesAndAnswersOk) {
  // The first \r is the echoed end of the command; the answer itself is \r\nOK\r\n.
  EXPECT_EQ(net.Feed(Text("ATZ\r")), Text("ATZ\r\r\nOK\r\n"));
  EXPECT_EQ(net.Feed(Text("ATX&C1&D2&K3M0\r")), Text("ATX&C1&D2&K3M0\r\r\nOK\r\n"))
      << "&D2 is no dial command";
  // ATE0 is itself still echoed; the command after it is the first without echo.
  EXPECT_EQ(net.Feed(Text("ATE0\r")), Text("ATE0\r\r\nOK\r\n"));
  EXPECT_EQ(net.Feed(Text("AT\r")), Text("\r\nOK\r\n")) << "echo off";
  EXPECT_TRUE(modem.Dialed().empty());
}

TEST_F(SimModemTest, IgnoresBytesOutsideACommandLine) {
  EXPECT_EQ(net.Feed(Concat({{0x00, 0x0A}, Text("AT\r")})), Text("AT\r\r\nOK\r\n"));
}

TEST_F(SimModemTest, FramesPassOnlyWhileConnected) {
  // Address 7, length 1, function 0x0F, one data byte 0xF0, then the sum 07 + 01 + 0F + F0 =
  // 0x0107, low byte first.
  const sim::Bytes identify = Hex("07 01 0F F0 07 01");
  EXPECT_TRUE(net.Feed(identify).empty());
  EXPECT_EQ(net.Feed(Text("ATDT123\r")), Text("ATDT123\r\r\nCONNECT 9600\r\n"));
  EXPECT_TRUE(modem.Online());
  EXPECT_EQ(net.Feed(identify).size(), 19u);
}

TEST_F(SimModemTest, DialOutcomesAnswerWithTheirWords) {
  struct Case {
    sim::Modem::Outcome outcome;
    const char* word;
  };
  const Case cases[] = {{sim::Modem::Outcome::Busy, "BUSY"},
                        {sim::Modem::Outcome::NoCarrier, "NO CARRIER"},
                        {sim::Modem::Outcome::NoDialtone, "NO DIALTONE"},
                        {sim::Modem::Outcome::NoAnswer, "NO ANSWER"}};
  for (const Case& c : cases) {
    // A failed dial leaves the modem in command state, so the next ATD5 is read as a command
    // again.
    modem.SetOutcome(c.outcome);
    EXPECT_EQ(net.Feed(Text("ATD5\r")), Text(std::string("ATD5\r\r\n") + c.word + "\r\n"));
    EXPECT_FALSE(modem.Online());
  }
  modem.SetOutcome(sim::Modem::Outcome::Busy);
  // The outcome set for one number wins over the general one, so 77 connects while Busy is still
  // set.
  modem.SetOutcomeFor("77", sim::Modem::Outcome::Connect);
  modem.SetConnectText("CONNECT 4800");
  EXPECT_EQ(net.Feed(Text("ATD77\r")), Text("ATD77\r\r\nCONNECT 4800\r\n"));
}

TEST_F(SimModemTest, EscapeHoldsTheConnectionUntilHangUpOrOnline) {
  // With no guard time, +++ counts as the escape without a pause around it.
  modem.SetGuardTime(std::chrono::milliseconds(0));
  net.Feed(Text("ATD1\r"));
  EXPECT_EQ(net.Feed(Text("+++")), Text("\r\nOK\r\n"));
  EXPECT_FALSE(modem.Online());
  EXPECT_EQ(net.Feed(Text("ATO\r")), Text("ATO\r\r\nCONNECT 9600\r\n"));
  EXPECT_TRUE(modem.Online());
  EXPECT_EQ(net.Feed(Text("+++")), Text("\r\nOK\r\n"));
  EXPECT_EQ(net.Feed(Text("ATH\r")), Text("ATH\r\r\nOK\r\n"));
  // ATH has dropped the held connection, so ATO has nothing to return to.
  EXPECT_EQ(net.Feed(Text("ATO\r")), Text("ATO\r\r\nNO CARRIER\r\n"));
}

TEST_F(SimModemTest, RemoteHangUpSaysNoCarrier) {
  net.Feed(Text("ATD1\r"));
  modem.HangUpRemote();
  // Feeding no bytes collects what the modem has to say by itself.
  EXPECT_EQ(net.Feed({}), Text("\r\nNO CARRIER\r\n"));
  EXPECT_FALSE(modem.Online());
}

}  // namespace
