// The boot-loader commands: their frames on the line and where their replies go.
#include <gtest/gtest.h>

#include <functional>

#include "../protocol/EngineFixture.h"
#include "devcom/boot/Bsl.h"

namespace {

using namespace testpeer;
using testsupport::WaitUntil;

// The boot loader on a scripted peer, patient enough that a busy machine causes no resend.
struct BslRig : OnPeer<TBSL> {
  BslRig() {
    Do([](TBSL& b) { b.SetTimeOut(1000); });
  }
};

struct BslCase {
  const char* name;
  std::function<bool(TBSL&)> send;
  Bytes frame;
  bool acknowledged;  // one-byte answer; otherwise a data reply
};

void PrintTo(const BslCase& c, std::ostream* os) { *os << c.name; }

// Built by hand so that it doesn't depend on the code under test. The length byte 0x21 is 33, the
// command and 32 password bytes, and the closing sum covers every byte before it, low byte first.
Bytes PasswordFrame() {
  Bytes f{0x07, 0x21, 0xE2};
  for (uint8_t i = 0; i < 32; ++i) f.push_back(i);
  f.push_back(0xF0);
  const uint16_t sum = PeerSum(f, f.size());  // 0x03EA
  f.push_back(static_cast<uint8_t>(sum));
  f.push_back(static_cast<uint8_t>(sum >> 8));
  return f;
}

const uint8_t kPassword[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
const uint8_t kData[2] = {0xAA, 0xBB};

class BslFrames : public ::testing::TestWithParam<BslCase> {};

TEST_P(BslFrames, SendsTheFrameAndHandsTheReplyOn) {
  const BslCase& c = GetParam();
  BslRig rig;
  const Bytes payload{0x5A, 0xA5};
  // The peer answers in the form the command expects: a bare byte, or a data reply of which only
  // the payload should reach the event.
  rig.peer.SetResponder([&](const Bytes&) {
    return c.acknowledged ? Bytes{0x33} : DataReply(0xF0, payload);
  });
  rig.Do([&](TBSL& bsl) { EXPECT_TRUE(c.send(bsl)); });
  ASSERT_TRUE(WaitUntil([&] { return rig.fired.Replies().size() == 1; }));
  EXPECT_EQ(rig.peer.Frames(), std::vector<Bytes>{c.frame});
  // An acknowledgement is handed on as the byte itself, a data reply without its framing.
  EXPECT_EQ(rig.fired.Replies().at(0), c.acknowledged ? Bytes{0x33} : payload);
}

// Each frame is address, length, command, arguments, 0xF0 and sum. The length counts the command
// and its arguments, so WriteBSLFlash with two data bytes has 1 + 2 + 2 = 5. Addresses go low byte
// first, 0x1234 as 34 12, and so does the sum, here 0x038E.
INSTANTIATE_TEST_SUITE_P(
    Commands, BslFrames,
    ::testing::Values(
        BslCase{"TestFuse", [](TBSL& b) { return b.TestFuse(0x0201); },
                {0x07, 0x03, 0xE0, 0x01, 0x02, 0xF0, 0xDD, 0x01}, false},
        BslCase{"BlowFuse", [](TBSL& b) { return b.BlowFuse(0x0201); },
                {0x07, 0x03, 0xE1, 0x01, 0x02, 0xF0, 0xDE, 0x01}, false},
        BslCase{"SetRassword", [](TBSL& b) { return b.SetRassword(kPassword); },
                PasswordFrame(), false},
        BslCase{"BSLReset", [](TBSL& b) { return b.BSLReset(); },
                {0x07, 0x01, 0xE3, 0xF0, 0xDB, 0x01}, true},
        BslCase{"Synchro", [](TBSL& b) { return b.Synchro(); },
                {0x07, 0x01, 0xE4, 0xF0, 0xDC, 0x01}, false},
        BslCase{"ClearFlash", [](TBSL& b) { return b.ClearFlash(); },
                {0x07, 0x01, 0xE5, 0xF0, 0xDD, 0x01}, true},
        BslCase{"Writeboot", [](TBSL& b) { return b.Writeboot(); },
                {0x07, 0x01, 0xE6, 0xF0, 0xDE, 0x01}, true},
        BslCase{"WriteBSLFlash", [](TBSL& b) { return b.WriteBSLFlash(0x1234, 2, kData); },
                {0x07, 0x05, 0xE7, 0x34, 0x12, 0xAA, 0xBB, 0xF0, 0x8E, 0x03}, false}),
    [](const ::testing::TestParamInfo<BslCase>& info) { return std::string(info.param.name); });

// 38 is 3 leading bytes, 32 of password, the 0xF0 and 2 of sum, which puts the low sum byte at
// index 36.
TEST(Bsl, PasswordFrameIs38BytesWithN33) {
  const Bytes f = PasswordFrame();
  EXPECT_EQ(f.size(), 38u);
  EXPECT_EQ(f[1], 33);
  EXPECT_EQ(f[36], 0xEA);
}

TEST(Bsl, AcknowledgementComesAfterTheEcho) {
  BslRig rig;
  rig.peer.SetEcho(true);
  rig.peer.SetResponder([](const Bytes&) { return Bytes{0x44}; });
  rig.Do([](TBSL& b) {
    // The peer echoes each frame, so the loader has to be told to expect it; otherwise the echo's
    // first byte could pass for the one-byte answer.
    b.SetReceiving_back(true);
    EXPECT_TRUE(b.BSLReset());
  });
  ASSERT_TRUE(WaitUntil([&] { return rig.fired.Replies().size() == 1; }));
  EXPECT_EQ(rig.fired.Replies().at(0), Bytes{0x44});
}

TEST(Bsl, FlashWritesBeyondOneFrameAreRefused) {
  BslRig rig;
  rig.peer.SetResponder([](const Bytes&) { return DataReply(0xF0, Bytes{0x01}); });
  std::vector<uint8_t> data(248, 0x11);
  rig.Do([&](TBSL& b) {
    // 248 bytes would need a frame of 256. The limit is 247: the length byte is 1 + 2 + 247 = 250,
    // and with address, length, 0xF0 and sum the frame is 255 bytes.
    EXPECT_FALSE(b.WriteBSLFlash(0, 248, data.data()));
    EXPECT_FALSE(b.WriteBSLFlash(0, 2, nullptr));
    EXPECT_FALSE(b.SetRassword(nullptr));
  });
  rig.Do([&](TBSL& b) { EXPECT_TRUE(b.WriteBSLFlash(0x0100, 247, data.data())); });
  ASSERT_TRUE(WaitUntil([&] { return rig.fired.Replies().size() == 1; }));
  const std::vector<Bytes> frames = rig.peer.Frames();
  // One frame in total shows that the three refused calls put nothing on the line.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].size(), 255u);
  EXPECT_EQ(frames[0][1], 250);
}

}  // namespace
