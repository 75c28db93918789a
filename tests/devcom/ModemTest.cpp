// The Hayes modem layer: carrier events on the fake line, answer parsing, an AT exchange.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "devcom/modem/VqCustomModem.h"
#include "tests/fakeline/FakeLine.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;
using testsupport::Pump;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

namespace {

// The counters are atomic so that a test can poll them while the handlers run on another thread.
struct CarrierEvents {
  std::atomic<int> connects{0};
  std::atomic<int> disconnects{0};
  std::atomic<int> data{0};
  void OnConnect(void*) { ++connects; }
  void OnDisconnect(void*) { ++disconnects; }
  void OnData(void*, uint32_t) { ++data; }
};

// Opens a modem on a fake line with DSR on and counts its events. Opening, state reads and
// destruction go through RunOnDevice, so the modem is used on the device thread while the test
// body drives the line.
class ModemLineTest : public testing::Test {
 protected:
  void SetUp() override {
    line = fakeline::FakeLine::Create("fake-modem");
    line->SetDSR(true);
    modem = std::make_unique<TVqCustomModem>();
    modem->SetLineOpener(line->Opener());
    modem->SetDeviceName("fake-modem");
    modem->OnConnect = TNotifyEvent::Of<&CarrierEvents::OnConnect>(&events);
    modem->OnDisconnect = TNotifyEvent::Of<&CarrierEvents::OnDisconnect>(&events);
    modem->OnData = TVqCustomComm::TDataEvent::Of<&CarrierEvents::OnData>(&events);
    RunOnDevice([&] { modem->OpenDevice(); });
  }
  void TearDown() override {
    // The modem has to go first: events is declared after it and would otherwise be destroyed
    // while the modem still holds handlers bound to it.
    RunOnDevice([&] { modem.reset(); });
  }
  TModemState State() {
    TModemState state;
    // The lambda fills a local by reference, so this relies on RunOnDevice returning only once the
    // lambda has run.
    RunOnDevice([&] { state = modem->GetModemState(); });
    return state;
  }

  std::shared_ptr<fakeline::FakeLine> line;
  std::unique_ptr<TVqCustomModem> modem;
  CarrierEvents events;
};

// Which other line changes at the same moment as the carrier.
enum class Together { Nothing, CTS, DSR, Ring };

const char* TogetherName(Together together) {
  switch (together) {
    case Together::Nothing: return "Alone";
    case Together::CTS: return "WithCTS";
    case Together::DSR: return "WithDSR";
    case Together::Ring: return "WithRing";
  }
  return "";
}

struct CarrierCase {
  Together together;
  bool riseConnects;  // a rise with this change reports a connection
};

class CarrierTest : public ModemLineTest, public testing::WithParamInterface<CarrierCase> {
 protected:
  // Sets the carrier and, in the same poll of the lines, the other line of the case (the lines
  // are polled on the device thread, so a change made there is seen whole).
  void Change(bool carrier) {
    RunOnDevice([&] {
      switch (GetParam().together) {
        case Together::Nothing: break;
        case Together::CTS: line->SetCTS(carrier); break;
        // DSR is already on from SetUp, so it moves against the carrier: on a rise it must fall to
        // count as a change.
        case Together::DSR: line->SetDSR(!carrier); break;
        case Together::Ring: line->SetRing(carrier); break;
      }
      line->SetDCD(carrier);
    });
  }
  bool Connected() { return State().Has(msConnected); }
};

// A carrier rise that comes with a CTS or DSR change changes nothing.
TEST_P(CarrierTest, ARiseConnectsUnlessCtsOrDsrChangesWithIt) {
  Change(true);
  if (GetParam().riseConnects) {
    ASSERT_TRUE(WaitUntil([&] { return events.connects == 1; }));
    EXPECT_TRUE(Connected());
  }
  // Extra polling time lets an unwanted connection show up in the CTS and DSR cases, and a second
  // one in the others; without it the zero count could pass too early.
  Pump(100ms);
  EXPECT_EQ(events.connects, GetParam().riseConnects ? 1 : 0);
  EXPECT_EQ(Connected(), GetParam().riseConnects);
}

// A drop is reported whatever changes with it.
TEST_P(CarrierTest, ADropAlwaysDisconnects) {
  // The carrier rises alone here, so that even the CTS and DSR cases start out connected.
  RunOnDevice([&] { line->SetDCD(true); });
  ASSERT_TRUE(WaitUntil([&] { return events.connects == 1; }));
  Pump(60ms);
  Change(false);
  ASSERT_TRUE(WaitUntil([&] { return events.disconnects == 1; }));
  // Time for a repeated disconnect or a stray connect to arrive before the exact counts are
  // checked.
  Pump(60ms);
  EXPECT_EQ(events.connects, 1);
  EXPECT_EQ(events.disconnects, 1);
  EXPECT_FALSE(Connected());
}

INSTANTIATE_TEST_SUITE_P(Lines, CarrierTest,
                         testing::Values(CarrierCase{Together::Nothing, true},
                                         CarrierCase{Together::CTS, false},
                                         CarrierCase{Together::DSR, false},
                                         CarrierCase{Together::Ring, true}),
                         [](const testing::TestParamInfo<CarrierCase>& p) {
                           // The name becomes the test's suffix, as in
                           // ARiseConnectsUnlessCtsOrDsrChangesWithIt/WithCTS, so each case needs
                           // its own, made of characters gtest accepts.
                           return std::string(TogetherName(p.param.together));
                         });

TEST_F(ModemLineTest, ClosingWhileConnectedFiresOnDisconnect) {
  line->SetDCD(true);
  ASSERT_TRUE(WaitUntil([&] { return events.connects == 1; }));
  RunOnDevice([&] { modem->CloseDevice(); });
  // Checked without waiting: the event must have fired by the time the CloseDevice call is done.
  EXPECT_EQ(events.disconnects, 1);
}

TEST_F(ModemLineTest, ReceivedDataPassesThroughWithoutACommand) {
  line->PeerWrite("data");
  // Counts notifications, not bytes: the four bytes are expected to arrive as one event.
  ASSERT_TRUE(WaitUntil([&] { return events.data == 1; }));
}

TEST_F(ModemLineTest, StateReadsEmptyWithoutDsr) {
  line->SetDSR(false);
  Pump(60ms);  // the DSR drop is seen before the carrier rises
  line->SetDCD(true);
  ASSERT_TRUE(WaitUntil([&] { return events.connects == 1; }));
  // The connection was reported, yet the state shows no flags at all, not even msConnected, while
  // DSR is off.
  EXPECT_TRUE(State().Empty());
}

// A peer that answers AT command lines as a modem with echo on.
class ModemPeer {
 public:
  // The thread starts in the constructor body, when all members, including stop_, are initialised.
  explicit ModemPeer(std::shared_ptr<fakeline::FakeLine> line) : line_(std::move(line)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~ModemPeer() {
    // Run checks stop_ between reads, and the 5 ms read timeout keeps the join from hanging on a
    // silent line.
    stop_ = true;
    thread_.join();
  }

 private:
  void Run() {
    // Lives outside the loop, so a command that arrives in pieces over several reads is still put
    // together until its carriage return.
    std::string command;
    while (!stop_) {
      for (uint8_t b : line_->PeerRead(1, 5ms)) {
        if (b != '\r') {
          command.push_back(static_cast<char>(b));
          continue;
        }
        // The echo comes first, then the result: "ATQ0" is answered with "ATQ0\rOK\r". ATI adds a
        // response text and uses CR LF line ends, so both styles of answer are parsed; any other
        // command gets ERROR.
        if (command == "ATQ0" || command == "ATS2=043") line_->PeerWrite(command + "\rOK\r");
        else if (command == "ATI") line_->PeerWrite("ATI\r\nModem 1\r\n\r\nOK\r\n");
        else line_->PeerWrite(command + "\rERROR\r");
        command.clear();
      }
    }
  }
  std::shared_ptr<fakeline::FakeLine> line_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Runs the installation check and then ATI against the peer thread, and checks that the answer is
// split into echo, response and result. Afterwards msATSent must be clear, as no command is
// pending any more.
TEST_F(ModemLineTest, CommandExchangeParsesEchoResponseAndResult) {
  ModemPeer peer(line);
  bool installed = false, sent = false;
  THayesAT at;
  RunOnDevice([&] {
    // At 300 Bd the modem check waits 672 ms for each answer: room for a slow peer.
    modem->SetBaudRate(br300);
    installed = modem->IsModemInstalled();
    sent = modem->SendCommand("ATI");
    if (sent) modem->WaitForAT(2000, at);
  });
  EXPECT_TRUE(installed);
  ASSERT_TRUE(sent);
  // The peer accepts ATS2=043, and 43 is the character code of '+', which matches an escape
  // sequence of three plus signs.
  EXPECT_EQ(modem->GetEnterCmd(), "+++");
  EXPECT_EQ(at.Command, "ATI");
  EXPECT_EQ(at.Response, "Modem 1");
  EXPECT_EQ(at.ResultText, "OK");
  EXPECT_EQ(at.ResultCode, 0);
  EXPECT_FALSE(State().Has(msATSent));
}

TEST(HayesAnswerTest, ResultCodesOfResultLines) {
  struct Case {
    const char* text;
    int32_t code;
  };
  // Digits do not map straight to codes: "6" gives 5, "7" gives 6 and "8" gives 7, while "5" and
  // "9" give kATUnknown. A speed after CONNECT is ignored, and text that is no result line, such
  // as "ok" in lower case or an empty string, gives -1.
  for (const Case& c : {Case{"OK", 0}, Case{"CONNECT 9600", 1}, Case{"RING", 2},
                        Case{"NO CARRIER", 3}, Case{"ERROR", 4}, Case{"NO DIALTONE", 5},
                        Case{"BUSY", 6}, Case{"NO ANSWER", 7}, Case{"0", 0}, Case{"3", 3},
                        Case{"4", 4}, Case{"6", 5}, Case{"7", 6}, Case{"8", 7},
                        Case{"9", kATUnknown}, Case{"5", kATUnknown}, Case{"UNKNOWN", kATUnknown},
                        Case{"", -1}, Case{"HELLO", -1}, Case{"ok", -1}}) {
    EXPECT_EQ(ATResultToME(c.text), c.code) << c.text;
  }
  std::string text = "7";
  // The text is rewritten in place and the return value tells whether it was; a long result stays
  // as it is.
  EXPECT_TRUE(ATShortToLong(text));
  EXPECT_EQ(text, "BUSY");
  text = "OK";
  EXPECT_FALSE(ATShortToLong(text));
  EXPECT_EQ(text, "OK");
}

TEST(HayesAnswerTest, AnswersSplitIntoCommandResponseAndResult) {
  struct Case {
    const char* text;
    const char* last;
    bool complete;
    const char* command;
    const char* response;
    const char* result;
  };
  // With no echo, the command is taken from the last one sent, as for ATZ, but "A/" leaves it
  // empty. Response lines are joined with CR LF. An echo alone is not complete, nor is "OK\r"
  // without a carriage return before it.
  for (const Case& c :
       {Case{"ATI\rModem 1\r\rOK\r", "ATI", true, "ATI", "Modem 1", "OK"},
        Case{"\rOK\r", "ATZ", true, "ATZ", "", "OK"},
        Case{"\rline 1\rline 2\r\rOK\r", "ATI3", true, "ATI3", "line 1\r\nline 2", "OK"},
        Case{"\rCONNECT 9600\r", "A/", true, "", "", "CONNECT 9600"},
        Case{"ATD 123\r", "ATD 123", false, "", "", ""},
        Case{"OK\r", "AT", false, "", "", ""}}) {
    std::string resultLine;
    bool complete = FindResultLine(c.text, resultLine);
    EXPECT_EQ(complete, c.complete) << c.text;
    // Without a result line there is nothing to build an answer from, so the incomplete cases end
    // here.
    if (!complete || !c.complete) continue;
    THayesAT at = BuildHayesAT(c.text, resultLine, c.last);
    EXPECT_EQ(at.Command, c.command) << c.text;
    EXPECT_EQ(at.Response, c.response) << c.text;
    EXPECT_EQ(at.ResultText, c.result) << c.text;
  }
}

TEST(HayesAnswerTest, CommandsAreFoundByTheCommandLineRules) {
  struct Case {
    const char* line;
    const char* command;
    int at;
  };
  // The last value is the command's zero-based position, or -1: in "ATE0Q1V1", Q1 starts at 4. A
  // dial command takes the rest of the line, so Q1 after ATDT5551 is not found, and the A among
  // the parameters of +MS is no command either. The search also fails without the AT prefix or
  // past the lower-case x.
  for (const Case& c : {Case{"ATQ1", "Q1", 2}, Case{"ATE0Q1V1", "Q1", 4}, Case{"ATDT5551Q1", "Q1", -1},
                        Case{"ATDT 123", "D", 2}, Case{"ATA", "A", 2}, Case{"AT+MS=11,1,300,A", "A", -1},
                        Case{"ATO", "O", 2}, Case{"ATH", "O", -1}, Case{"AT#CID=1Q1", "Q1", 8},
                        Case{"AT#CID1Q1", "Q1", 7}, Case{"XQ1", "Q1", -1}, Case{"ATxQ1", "Q1", -1}}) {
    EXPECT_EQ(FindATCommand(c.line, c.command), c.at) << c.line << " " << c.command;
  }
}

TEST(ModemSettingsTest, SpeedTakesOnlyModemSpeeds) {
  TVqModemSettings settings;
  settings.SetSpeed(38400);
  // The speed read back can differ from the one set: 38400 becomes 33600, while 14400 and 0 are
  // kept.
  EXPECT_EQ(settings.GetSpeed(), 33600u);
  settings.SetSpeed(14400);
  EXPECT_EQ(settings.GetSpeed(), 14400u);
  settings.SetSpeed(0);
  EXPECT_EQ(settings.GetSpeed(), 0u);
}

}  // namespace
