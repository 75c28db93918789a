// Each fault of a simulated device does what it says, for as many replies as asked.

#include <gtest/gtest.h>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;

namespace {

// Identity request to address 7: length 1, command 0x0F, master 0xF0 (240), then the sum
// 07+01+0F+F0 = 0x0107, low byte first.
const sim::Bytes kIdentify = Hex("07 01 0F F0 07 01");

class SimFaultTest : public ::testing::Test {
 protected:
  // The order of these members matters: the meter must be in the network before the request that
  // fills `good` is fed. That request also counts as received by the meter.
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1001, 55);
  sim::Bytes good = net.Feed(kIdentify);
};

TEST_F(SimFaultTest, SilentIgnoresTheNextFrames) {
  meter.AddFault(sim::Fault::Silent(2));
  EXPECT_TRUE(net.Feed(kIdentify).empty());
  EXPECT_TRUE(net.Feed(kIdentify).empty());
  EXPECT_EQ(net.Feed(kIdentify), good);
  // One request from the fixture, two silenced and one answered.
  EXPECT_EQ(meter.ReceivedCount(0x0F), 4u) << "silent frames still arrived";
}

TEST_F(SimFaultTest, CorruptSumChangesOnlyTheSum) {
  meter.AddFault(sim::Fault::CorruptSum());
  const sim::Bytes bad = net.Feed(kIdentify);
  ASSERT_EQ(bad.size(), good.size());
  EXPECT_TRUE(std::equal(bad.begin(), bad.end() - 2, good.begin()));
  // The sum fills the last two bytes, 17 and 18, of the 19-byte reply.
  EXPECT_NE(sim::GetLE(&bad[17], 2), sim::GetLE(&good[17], 2));
  EXPECT_EQ(net.Feed(kIdentify), good);
}

// With a period of 3 and a count of 2, replies 3 and 6 are spoiled; reply 9 would be next but the
// count is used up.
TEST_F(SimFaultTest, CorruptSumEveryCorruptsEveryNthReplyAsOftenAsAsked) {
  meter.AddFault(sim::Fault::CorruptSumEvery(3, 2));
  for (int reply = 1; reply <= 9; ++reply) {
    const bool corrupt = reply == 3 || reply == 6;
    EXPECT_EQ(net.Feed(kIdentify) != good, corrupt) << "reply " << reply;
  }
}

TEST_F(SimFaultTest, CutReplyDropsTheLastBytes) {
  meter.AddFault(sim::Fault::CutReply(4, 2));
  EXPECT_EQ(net.Feed(kIdentify), sim::Bytes(good.begin(), good.end() - 4));
  // 19 - 4 = 15 bytes, for the second and last time.
  EXPECT_EQ(net.Feed(kIdentify).size(), 15u);
  EXPECT_EQ(net.Feed(kIdentify), good);
}

// The read asks for 40 bytes at 0x100, so the payloads are 40 - 8 = 32 and 40 + 8 = 48 bytes. Each
// fault is used up by one reply, which the last read shows with its plain 40.
TEST_F(SimFaultTest, ShortenAndLengthenChangeThePayloadOfAValidFrame) {
  const sim::Bytes read = sim::BuildRequest(7, 0x31, Concat({LE(0x100, 4), {40}}));
  meter.AddFault(sim::Fault::ShortenPayload(8));
  EXPECT_EQ(Payload(net.Feed(read)).size(), 32u);
  meter.AddFault(sim::Fault::LengthenPayload(8));
  EXPECT_EQ(Payload(net.Feed(read)).size(), 48u);
  EXPECT_EQ(Payload(net.Feed(read)).size(), 40u);
}

TEST_F(SimFaultTest, ForeignHeaderReplacesTheMasterAddress) {
  meter.AddFault(sim::Fault::ForeignHeader(0x55));
  const sim::Bytes foreign = net.Feed(kIdentify);
  ASSERT_EQ(foreign.size(), good.size());
  EXPECT_EQ(foreign[0], 0x55);
  // All bytes after the first, the sum included, equal those of the good reply, so only the header
  // gives the foreign frame away.
  EXPECT_TRUE(std::equal(foreign.begin() + 1, foreign.end(), good.begin() + 1));
}

// An acknowledgement is a single byte, so cutting one byte leaves nothing to send. The two faults
// look alike on the line but differ in effect: a cut reply comes after the write was carried out,
// a silent device never carries it out.
TEST_F(SimFaultTest, FaultsActOnAcknowledgementsToo) {
  // Address 0x1000 with its low byte first, a count of 1, then the data byte.
  const sim::Bytes write = sim::BuildRequest(7, 0x20, Hex("00 10 01 AA"));
  meter.AddFault(sim::Fault::CutReply(1));
  EXPECT_TRUE(net.Feed(write).empty());
  EXPECT_EQ(meter.GetRam(0x1000, 1), 0xAAu) << "the write was applied all the same";
  meter.AddFault(sim::Fault::Silent(1));
  meter.SetRamRecord(sim::Meter::kWordLast, {1});
  EXPECT_TRUE(net.Feed(sim::BuildRequest(7, 0x20, Hex("00 10 01 BB"))).empty());
  EXPECT_EQ(meter.GetRam(0x1000, 1), 0xAAu) << "a silent device applies nothing";
}

TEST_F(SimFaultTest, ClearFaultsRestoresNormalReplies) {
  // Five silent replies are pending, so an answer to the very next request proves that they were
  // dropped.
  meter.AddFault(sim::Fault::Silent(5));
  meter.ClearFaults();
  EXPECT_EQ(net.Feed(kIdentify), good);
}

}  // namespace
