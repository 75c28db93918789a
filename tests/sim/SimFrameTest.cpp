// The frames of the protocol answered byte for byte by the simulated meters and adapter.

#include <gtest/gtest.h>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;

namespace {

constexpr uint32_t kSerial = 123456;

class SimFrameTest : public ::testing::Test {
 protected:
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1405, kSerial, 240);
};

// The 19 bytes are the master address, the payload length 14, the 14-byte identity, the meter's
// own address and the two-byte sum. AddMeter was given no identity number, and the expected one is
// 0x01000000 plus the serial number.
TEST_F(SimFrameTest, IdentityRequestGetsNineteenByteReplyWhoseSumChecks) {
  const sim::Bytes reply = net.Feed(Hex("07 01 0F F0 07 01"));
  ASSERT_EQ(reply.size(), 19u);
  EXPECT_EQ(reply[1], 14);
  EXPECT_EQ(Payload(reply),
            Concat({LE(0x1405, 2), LE(240, 2), LE(0x01000000 + kSerial, 4), LE(kSerial, 4), LE(0, 2)}));
  EXPECT_EQ(reply[16], 7) << "the byte that is summed but not checked carries the address";
}

// The length byte counts the command and its parameters, so 0x31 with five parameter bytes carries
// 06. The sum is the 16-bit total of all bytes before it, low byte first:
// 07+06+31+00+29+00+00+0C+F0 = 0x0163, sent as 63 01.
TEST_F(SimFrameTest, BuildsTheRequestFramesOfTheProtocolByteForByte) {
  EXPECT_EQ(sim::BuildRequest(7, 0x0F, {}), Hex("07 01 0F F0 07 01"));
  EXPECT_EQ(sim::BuildRequest(7, 0x31, Hex("00 29 00 00 0C")), Hex("07 06 31 00 29 00 00 0C F0 63 01"));
  EXPECT_EQ(sim::BuildRequest(7, 0xE7, Hex("34 12 AA BB")), Hex("07 05 E7 34 12 AA BB F0 8E 03"));
  EXPECT_EQ(sim::BuildRequest(7, 0xE3, {}), Hex("07 01 E3 F0 DB 01"));
  EXPECT_EQ(sim::BuildRequest(7, 0xE0, Hex("01 02")), Hex("07 03 E0 01 02 F0 DD 01"));
}

// The request reads 0x0C = 12 bytes at flash address 0x2900. They hold three 32-bit counters, low
// byte first, in the order of the arguments of SetArchiveCounters.
TEST_F(SimFrameTest, ReadFlashLargeOfTheArchiveCountersReturnsTwelveBytes) {
  meter.SetArchiveCounters(9, 2500, 120);
  const sim::Bytes reply = net.Feed(Hex("07 06 31 00 29 00 00 0C F0 63 01"));
  ASSERT_EQ(reply.size(), 17u);
  EXPECT_EQ(Payload(reply), Concat({LE(9, 4), LE(2500, 4), LE(120, 4)}));
}

// Five bytes of framing surround a one-byte payload, which makes index 2 the count.
TEST_F(SimFrameTest, ModuleCounterReplyIsSixBytesWithTheCountInTheThirdByte) {
  meter.SetModuleCount(3);
  const sim::Bytes reply = net.Feed(Hex("07 01 08 F0 00 01"));
  ASSERT_EQ(reply.size(), 6u);
  EXPECT_EQ(reply[0], 240);
  EXPECT_EQ(reply[2], 3);
}

TEST_F(SimFrameTest, WritesAreAcknowledgedWithOneByteAndApplied) {
  struct Case {
    uint8_t code;
    sim::Bytes parameters;
    bool ram;
    uint32_t address;
  };
  // The parameters are address, byte count and data. 0x20 and 0x40 take a two-byte address, 0x41 a
  // four-byte one: 00 00 0D 00 is 0xD0000.
  const Case cases[] = {
      {0x20, Hex("34 12 03 0A 0B 0C"), true, 0x1234},
      {0x40, Hex("00 30 03 0A 0B 0C"), false, 0x3000},
      {0x41, Hex("00 00 0D 00 03 0A 0B 0C"), false, 0xD0000},
  };
  // An acknowledgement alone would not show where the bytes went, so each write is also read back
  // from the memory it was meant for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(net.Feed(sim::BuildRequest(7, c.code, c.parameters)), sim::Bytes{0x06});
    const sim::Bytes stored = c.ram ? meter.ReadRam(static_cast<uint16_t>(c.address), 3)
                                    : meter.ReadFlash(c.address, 3);
    EXPECT_EQ(stored, Hex("0A 0B 0C"));
  }
}

// The meter's address is 7, yet it takes a frame sent to 202. Here 02 is the number of data bytes
// and 00 40 the address 0x4000, the reverse of the order used by 0x20 and 0x40.
TEST_F(SimFrameTest, FlashWriteToTheServiceAddressCarriesTheLengthBeforeTheAddress) {
  EXPECT_EQ(net.Feed(sim::BuildRequest(202, 0x5A, Hex("02 00 40 AA BB"))), sim::Bytes{0x06});
  EXPECT_EQ(meter.ReadFlash(0x4000, 2), Hex("AA BB"));
}

// Follows the path of a master: read the pointer block at flash 0x10, take a RAM address from it,
// then read the record there. The record's bytes count upwards from 0, so a shifted or shortened
// copy would not compare equal.
TEST_F(SimFrameTest, ReadsThroughThePointerBlockReachTheRamRecords) {
  sim::Bytes last(152);
  for (size_t i = 0; i < last.size(); ++i) last[i] = static_cast<uint8_t>(i);
  meter.SetLastMeasure(last);
  const sim::Bytes pointers = Payload(net.Feed(sim::BuildRequest(7, 0x31, Concat({LE(0x10, 4), {70}}))));
  ASSERT_EQ(pointers.size(), 70u);
  // Word 6 lies at bytes 12 and 13, low byte first.
  const uint16_t word6 = static_cast<uint16_t>(pointers[12] | pointers[13] << 8);
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(7, 0x10, Concat({LE(word6, 2), {152}})))), last);
}

TEST_F(SimFrameTest, PointerBlockOf2618GenerationIsNinetyFourBytesWithTheSameRecordWords) {
  sim::Meter& m18 = net.AddMeter(9, 0x1A01, 77, 480);
  // Word 40 starts at byte 80, which a 70-byte block (35 words) would not reach but a 94-byte one
  // (47 words) does.
  m18.SetPointerWord(40, 0x1234);
  const sim::Bytes block = Payload(net.Feed(sim::BuildRequest(9, 0x31, Concat({LE(0x10, 4), {94}}))));
  ASSERT_EQ(block.size(), 94u);
  EXPECT_EQ(sim::GetLE(&block[2 * sim::Meter::kWordEVh], 2), sim::Meter::kRamEVh);
  EXPECT_EQ(sim::GetLE(&block[2 * sim::Meter::kWordLast], 2), sim::Meter::kRamLast);
  EXPECT_EQ(sim::GetLE(&block[80], 2), 0x1234u);
  // The base of the error records depends on the device type, so both meters of this network are
  // compared.
  EXPECT_EQ(m18.ErrorBase(), 0xD5000u);
  EXPECT_EQ(meter.ErrorBase(), 0x72568u);
}

TEST_F(SimFrameTest, InformationBlockSizesFollowTheGeneration) {
  sim::Meter& m18 = net.AddMeter(9, 0x1801, 77, 480);
  sim::InfoBlock block = sim::DefaultInfoBlock(m18.GetIdentity());
  // The field exists only in the 476-byte layout, at 456 plus the module index, so finding it
  // there shows which layout was written.
  block.modules[0].secondEnergy = 4;
  m18.SetInfoBlock(block);
  const sim::Bytes b18 = m18.ReadFlash(0x100, 476);
  EXPECT_EQ(b18[456], 4);
  // Byte 35 holds the number of modules, and the default block has one.
  EXPECT_EQ(b18[35], 1);
  EXPECT_EQ(sim::GetLE(&b18[8], 4), 77u);
  const sim::Bytes b14 = meter.ReadFlash(0x100, 402);
  // The default module takes the low byte of the device type as its type: 0x1405 gives 0x05.
  EXPECT_EQ(sim::GetLE(&b14[52], 2), 0x05u) << "type of module 0";
  EXPECT_EQ(b14[392], 0) << "energy channel of module 0";
  // 402 + 74 = 476, so this covers exactly the bytes that the longer layout would have filled.
  EXPECT_EQ(meter.ReadFlash(0x100 + 402, 74), sim::Bytes(74, 0)) << "nothing beyond 402 bytes";
}

// A master cannot tell a refused frame from an absent device, since both give no bytes. The last
// two requests show that a stray byte ahead of a frame does not hide it.
TEST_F(SimFrameTest, AnswersOnlyValidFramesToItselfFromTheMaster) {
  EXPECT_TRUE(net.Feed(Hex("05 01 0F F0 05 01")).empty()) << "another address";
  EXPECT_TRUE(net.Feed(Hex("07 01 0F F0 07 02")).empty()) << "wrong sum";
  EXPECT_TRUE(net.Feed(sim::BuildRequest(7, 0x0F, {}, 100)).empty()) << "another master";
  EXPECT_EQ(net.Feed(Concat({{0x00}, Hex("07 01 0F F0 07 01")})).size(), 19u) << "wake-up byte";
  EXPECT_EQ(net.Feed(Concat({{0x10}, Hex("07 01 0F F0 07 01")})).size(), 19u) << "infrared byte";
  // Five requests were fed. Four are on the network's record, so it also keeps frames that got no
  // answer, while the meter counts just the two it answered.
  EXPECT_EQ(net.Frames().size(), 4u);
  EXPECT_EQ(meter.ReceivedCount(0x0F), 2u);
}

TEST_F(SimFrameTest, AcceptsAnyMasterWhenAskedAndAnswersToIt) {
  // Address 0 stands for any master. The reply then goes to whoever asked, here 100, instead of
  // the usual 240.
  net.SetMasterAddress(0);
  const sim::Bytes reply = net.Feed(sim::BuildRequest(7, 0x0F, {}, 100));
  EXPECT_EQ(reply.size(), 19u);
  EXPECT_EQ(reply[0], 100);
}

// With Echo::Frames just the recognised frame comes back, without the byte ahead of it: 6 + 19 =
// 25 bytes. With Echo::Bytes everything received comes back: 7 + 19 = 26.
TEST_F(SimFrameTest, EchoesFramesOrBytesBeforeTheReply) {
  const sim::Bytes request = Hex("07 01 0F F0 07 01");
  net.SetEcho(sim::Echo::Frames);
  sim::Bytes out = net.Feed(Concat({{0x00}, request}));
  ASSERT_EQ(out.size(), 25u);
  EXPECT_EQ(sim::Bytes(out.begin(), out.begin() + 6), request);
  EXPECT_EQ(out[6], 240);

  net.SetEcho(sim::Echo::Bytes);
  out = net.Feed(Concat({{0x5A}, request}));
  ASSERT_EQ(out.size(), 26u);
  EXPECT_EQ(sim::Bytes(out.begin(), out.begin() + 7), Concat({{0x5A}, request}));
}

// The network keeps the unfinished frame between two calls of Feed, and the reply comes with the
// call that completes it.
TEST_F(SimFrameTest, TakesFramesSplitAcrossReceptions) {
  EXPECT_TRUE(net.Feed(Hex("07 01 0F")).empty());
  EXPECT_EQ(net.Feed(Hex("F0 07 01")).size(), 19u);
}

TEST_F(SimFrameTest, ControlAndBootLoaderCommandsAnswerAsTheirKind) {
  struct Case {
    uint8_t code;
    sim::Bytes parameters;
    size_t replyLength;  // 1: acknowledgement; otherwise a framed reply
  };
  // A framed reply has five bytes around its payload, so 6 means one payload byte and 7 means two.
  // Command 0x86 appears twice because its parameters decide the kind of answer: none gives a
  // framed reply, one byte gives an acknowledgement.
  const Case cases[] = {
      {0x80, {1}, 1},       {0x81, {0}, 1},        {0x83, {}, 1},     {0x84, {1}, 1},
      {0x85, {}, 1},        {0x86, {}, 6},         {0x86, {5}, 1},    {0x87, {1}, 1},
      {0x8A, {1}, 1},       {0x91, Hex("01 00 00 00 00 02 00"), 6},   {0x50, LE(7, 4), 1},
      {0x51, sim::Bytes(20, 1), 1},                {0x53, {3}, 1},    {0x54, {}, 6},
      {0x55, {}, 1},        {0x07, LE(16, 2), 7},  {0x0A, Hex("00 01 00 10 00"), 7},
      {0xE0, LE(0x201, 2), 6}, {0xE1, LE(1, 2), 6}, {0xE2, sim::Bytes(32, 0), 6},
      {0xE3, {}, 1},        {0xE4, {}, 6},         {0xE5, {}, 1},     {0xE6, {}, 1},
      {0xE7, Hex("34 12 AA BB"), 6},
  };
  // All cases run against the same meter, one after the other, so a command must not leave it
  // unable to answer the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.code});
    EXPECT_EQ(net.Feed(sim::BuildRequest(7, c.code, c.parameters)).size(), c.replyLength);
  }
  // The case with 0xE7 carried the address 0x1234, low byte first, and the data AA BB.
  EXPECT_EQ(meter.ReadFlash(0x1234, 2), Hex("AA BB"));
  EXPECT_EQ(meter.LastParameters(0x50), LE(7, 4));
}

// The first write announces five data bytes but brings two, the read has three parameter bytes
// where 0x31 takes five, and 0x77 is no known command. The sums are right in all three, so it is
// the content that is refused.
TEST_F(SimFrameTest, MalformedOrUnknownCommandsGetNoAnswer) {
  EXPECT_TRUE(net.Feed(sim::BuildRequest(7, 0x20, Hex("00 10 05 01 02"))).empty());
  EXPECT_TRUE(net.Feed(sim::BuildRequest(7, 0x31, Hex("00 10 00"))).empty());
  EXPECT_TRUE(net.Feed(sim::BuildRequest(7, 0x77, {})).empty());
}

TEST_F(SimFrameTest, AnalogFifoDrainsTheSignalInPieces) {
  // The 2 limits each reply to two bytes, so five bytes arrive as 2, 2 and 1, and the next read
  // finds nothing left.
  meter.SetAnalogSignal(Hex("01 02 03 04 05"), 2);
  EXPECT_EQ(net.Feed(sim::BuildRequest(7, 0x81, {0})), sim::Bytes{0x06});
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(7, 0x82, Hex("00 00 20")))), Hex("01 02"));
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(7, 0x82, Hex("00 00 20")))), Hex("03 04"));
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(7, 0x82, Hex("00 00 20")))), Hex("05"));
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(7, 0x82, Hex("00 00 20")))), sim::Bytes{});
}

// FF + FF + 02 = 0x200, which an eight-bit sum would turn into 0. The parameter is the number of
// bytes, counted from flash address 0.
TEST_F(SimFrameTest, ControlSumIsTheSixteenBitSumOfFlash) {
  meter.WriteFlash(0, Hex("FF FF 02"));
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(7, 0x07, LE(3, 2)))), LE(0x200, 2));
}

class SimAdapterTest : public ::testing::Test {
 protected:
  sim::Network net;
  sim::Adapter& adapter = net.AddAdapter();
};

TEST_F(SimAdapterTest, IdentityCarriesTheFirmwareVersion) {
  // The fields are type, version, identity number, serial number and condition word; the version
  // follows the type at byte 2.
  adapter.SetIdentity({0x1500, 112, 5, 6, 0});
  const sim::Bytes payload = Payload(net.Feed(sim::BuildRequest(203, 0x0F, {})));
  ASSERT_EQ(payload.size(), 14u);
  EXPECT_EQ(sim::GetLE(&payload[2], 2), 112u);
}

TEST_F(SimAdapterTest, ModuleCounterAndSlotRecordsDescribeTheStoredImages) {
  sim::InfoBlock block;
  block.type = 0x1405;
  block.id = 0x11223344;
  block.serial = 4242;
  // The reference is used again after the second AddImage, so adding an image must not move the
  // ones already stored.
  const sim::AdapterImage& first = adapter.AddImage(block);
  block.serial = 4343;
  adapter.AddImage(block);

  const sim::Bytes counter = net.Feed(sim::BuildRequest(203, 0x80, {}));
  ASSERT_EQ(counter.size(), 6u);
  EXPECT_EQ(counter[2], 2);

  const sim::Bytes slot = Payload(net.Feed(sim::BuildRequest(203, 0x81, {0})));
  ASSERT_EQ(slot.size(), 20u);
  EXPECT_EQ(sim::GetLE(&slot[4], 4), 0x11223344u);
  EXPECT_EQ(sim::GetLE(&slot[8], 4), 4242u);
  EXPECT_EQ(sim::GetLE(&slot[14], 4), first.PFlash());

  // Overrides the reported count only; two images are still stored.
  adapter.SetModuleCounter(200);
  EXPECT_EQ(net.Feed(sim::BuildRequest(203, 0x80, {}))[2], 0xC8) << "a count above 127";

  // A slot without an image still answers: its identity number reads as all ones and its serial
  // number as 0.
  const sim::Bytes empty = Payload(net.Feed(sim::BuildRequest(203, 0x81, {7})));
  EXPECT_EQ(sim::GetLE(&empty[4], 4), 0xFFFFFFFFu);
  EXPECT_EQ(sim::GetLE(&empty[8], 4), 0u);
}

// Walks from the image's start address to its structures as a master would. The pointer block
// begins at PFlash() and holds that address at byte 104; the words at 108 and 120 are offsets from
// it, so each must be added to the base before reading.
TEST_F(SimAdapterTest, PointerBlockHasBaseEqualToPFlashAndLeadsToTheStructures) {
  sim::InfoBlock block;
  block.serial = 99;
  sim::AdapterImage& image = adapter.AddImage(block);
  image.SetArchiveCounters(0, 1500, 70);
  const uint32_t pFlash = image.PFlash();
  const sim::Bytes pointers =
      Payload(net.Feed(sim::BuildRequest(203, 0x31, Concat({LE(pFlash, 4), {128}}))));
  ASSERT_EQ(pointers.size(), 128u);
  EXPECT_EQ(sim::GetLE(&pointers[104], 4), pFlash);

  const uint32_t blockAt = pFlash + static_cast<uint32_t>(sim::GetLE(&pointers[108], 2));
  // The count in a read request is one byte, at most 255, so the 402-byte block is fetched as 200
  // + 202.
  sim::Bytes info = Payload(net.Feed(sim::BuildRequest(203, 0x31, Concat({LE(blockAt, 4), {200}}))));
  const sim::Bytes rest =
      Payload(net.Feed(sim::BuildRequest(203, 0x31, Concat({LE(blockAt + 200, 4), {202}}))));
  info.insert(info.end(), rest.begin(), rest.end());
  EXPECT_EQ(info, block.Encode(false));

  const uint32_t countersAt = pFlash + static_cast<uint32_t>(sim::GetLE(&pointers[120], 2));
  EXPECT_EQ(Payload(net.Feed(sim::BuildRequest(203, 0x31, Concat({LE(countersAt, 4), {12}})))),
            Concat({LE(0, 4), LE(1500, 4), LE(70, 4)}));
}

}  // namespace
