// The meter reader's typed reads, archives, clears and flash map against a scripted meter.
#include <gtest/gtest.h>

#include "MeterFixture.h"
#include "devcom/readers/NewNetGk_6x6.h"

namespace {

using namespace testpeer;
using namespace std::chrono_literals;
using testsupport::WaitUntil;

// Joins the gtest fixture to a rig that owns the port, the reader and the meter image. Tests fill
// the image, start a read inside Do and wait for the typed event to reach a Sink.
class MeterReader : public ::testing::Test, public MeterRig<TNewNetGk_6x6> {
 protected:
  // The scripted meter always answers: a time-out long enough that a busy machine never makes
  // the reader resend, so the frame counts hold.
  void SetUp() override {
    Do([](TNewNetGk_6x6& r) {
      r.SetFlashAddressDefault();
      r.SetTimeOut(3000);
    });
  }
  void TearDown() override {
    // FlashAddress is static, shared by all readers of this class, so a map left rebased by one
    // test would send the next test's reads to the wrong addresses.
    Do([](TNewNetGk_6x6& r) { r.SetFlashAddressDefault(); });
  }
};

// Byte i is seed + 7 * i modulo 256. As 7 is odd, no value repeats within 256 bytes, so swapped
// halves or a shifted block can't compare equal. Seed 5 gives 5, 12, 19 and so on, wrapping to 1
// at index 36.
Bytes Pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
  return b;
}

TEST_F(MeterReader, GetFArhivesReadsTheCountersAndPutsTheHandlerBack) {
  image.SetFlash32(0x2900, 11);
  image.SetFlash32(0x2904, 2500);
  image.SetFlash32(0x2908, 600);
  Sink<SArhives> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnArhives = TMethod<const SArhives*>::Of<&Sink<SArhives>::Take>(&sink);
    r.GetFArhives();
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  // Byte 1 counts the six bytes from the command 0x31 to the length 0x0C, with the address 0x2900
  // low byte first between them. After the 0xF0 comes the sum of all the bytes before it, 0x0163,
  // also low byte first.
  EXPECT_EQ(peer.Frames().at(0),
            (Bytes{0x07, 0x06, 0x31, 0x00, 0x29, 0x00, 0x00, 0x0C, 0xF0, 0x63, 0x01}));
  EXPECT_EQ(sink.At(0).Word[1], 2500u);
  EXPECT_EQ(sink.At(0).Word[2], 600u);
  EXPECT_TRUE(HandlerRestored());
  // The answer went to OnArhives alone and did not also reach the caller's general handler.
  EXPECT_TRUE(fired.Replies().empty());
}

TEST_F(MeterReader, PointerBlockLengths) {
  Bytes block = Pattern(70, 3);
  image.SetFlash(0x10, block);
  Sink<SPointerRAM> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnPointerRAM = TMethod<const SPointerRAM*>::Of<&Sink<SPointerRAM>::Take>(&sink);
    r.GetFPointerRAM(0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  Do([](TNewNetGk_6x6& r) { r.GetFPointerRAM(34); });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 2; }));
  auto frames = peer.Frames();
  // An argument of 0 asks for the whole 70-byte block; 34 is used as the length itself.
  EXPECT_EQ(frames[0][7], 70);
  EXPECT_EQ(frames[1][7], 34);
  EXPECT_EQ(FrameAddress32(frames[0]), 0x10u);
  // Word 20 sits in bytes 40 and 41, past what the 34-byte read covers, so it shows that the first
  // event carried the long block.
  EXPECT_EQ(sink.At(0).Word(20), block[40] | (block[41] << 8));
  Do([&](TNewNetGk_6x6& r) {
    for (int k = 0; k < 17; ++k) EXPECT_EQ(r.RAMPointer[k], block[2 * k] | (block[2 * k + 1] << 8));
  });
  EXPECT_TRUE(HandlerRestored());
}

// Pointer block with word 10 (module sums) at 0x0400 and word 6 (last measure) at 0x0300.
void LoadPointers(MeterImage& image, TNewNetGk_6x6* reader, MeterRig<TNewNetGk_6x6>& rig) {
  // Word n of the block is bytes 2n and 2n + 1, low byte first: word 6 is bytes 12 and 13. The
  // reader takes its RAM addresses from this block, so tests call this before they read sums or
  // measures.
  Bytes block(70, 0);
  block[12] = 0x00; block[13] = 0x03;
  block[20] = 0x00; block[21] = 0x04;
  image.SetFlash(0x10, block);
  Sink<SPointerRAM> sink;
  rig.Do([&](TNewNetGk_6x6& r) {
    r.OnPointerRAM = TMethod<const SPointerRAM*>::Of<&Sink<SPointerRAM>::Take>(&sink);
    r.GetFPointerRAM(0);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  (void)reader;
}

TEST_F(MeterReader, ModuleSumHourReadsTwoPartsAndFiresOnce) {
  LoadPointers(image, net.get(), *this);
  Bytes sums = Pattern(248, 9);
  image.SetRAM(0x0400, sums);
  Sink<UModuleSumHoure> sink;
  // Taken after LoadPointers, so that its flash read is not counted among the frames checked
  // below.
  size_t before = peer.FrameCount();
  Do([&](TNewNetGk_6x6& r) {
    r.OnModuleSumHoure = TMethod<const UModuleSumHoure*>::Of<&Sink<UModuleSumHoure>::Take>(&sink);
    r.GetModuleSumHour();
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  // Gives a surplus frame or a second event time to show up before the counts are checked.
  testsupport::Pump(50ms);
  auto frames = FramesFrom(before);
  ASSERT_EQ(frames.size(), 2u);
  // 248 bytes are read as 160 and then 88, the second part starting at 0x0400 + 160 = 0x04A0. The
  // event must wait for both parts.
  EXPECT_EQ(frames[0], (Bytes{0x07, 0x04, 0x10, 0x00, 0x04, 160, 0xF0, 0xAF, 0x01}));
  EXPECT_EQ(FrameAddress16(frames[1]), 0x0400 + 160);
  EXPECT_EQ(frames[1][5], 88);
  EXPECT_EQ(BytesOf(sink.At(0), 248), sums);
  EXPECT_EQ(sink.Count(), 1u);
  EXPECT_TRUE(HandlerRestored());
}

TEST_F(MeterReader, ShortReplyCountsAsNoneAndIsResent) {
  LoadPointers(image, net.get(), *this);
  image.SetRAM(0x0300, Pattern(152, 1));
  // Set after LoadPointers, whose own read would otherwise use up the one short answer. The
  // 152-byte read then gets 142 bytes.
  image.ShortenNextReads(1, 10);
  Do([](TNewNetGk_6x6& r) { r.SetTimeOut(500); });  // the short reply is waited out
  Sink<SLastMeasure> sink;
  size_t before = peer.FrameCount();
  Do([&](TNewNetGk_6x6& r) {
    r.OnLast = TMethod<const SLastMeasure*>::Of<&Sink<SLastMeasure>::Take>(&sink);
    r.GetLast();
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto frames = FramesFrom(before);
  ASSERT_EQ(frames.size(), 2u);
  // The retry is the same frame again: the whole block is asked for, not just the missing 10
  // bytes.
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_EQ(BytesOf(sink.At(0), 152), Pattern(152, 1));
  EXPECT_EQ(fired.Repetitions().size(), 1u);
}

TEST_F(MeterReader, GetEditReadsBothHalvesOfTheBlock) {
  const uint32_t V = 0x74458;
  Bytes block = Pattern(256, 5);
  // Record 3 starts at 16 + 3 * 256 = 784. It is read in two halves of 128 bytes, the second at
  // 784 + 128 = 912.
  image.SetFlash(V + 784, block);
  Sink<SEventRecord> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnReceiveEdit = TMethod<const SEventRecord*>::Of<&Sink<SEventRecord>::Take>(&sink);
    r.GetEdit(3);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto frames = peer.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(FrameAddress32(frames[0]), V + 784);
  EXPECT_EQ(FrameAddress32(frames[1]), V + 912);
  EXPECT_EQ(frames[0][7], 128);
  EXPECT_EQ(BytesOf(sink.At(0), 256), block);
  // Besides the event, the joined record stays in the reader's EditBlock under the index asked
  // for.
  Do([&](TNewNetGk_6x6& r) { EXPECT_EQ(Bytes(r.EditBlock[3].Bytes, r.EditBlock[3].Bytes + 256), block); });
  EXPECT_TRUE(HandlerRestored());
}

TEST_F(MeterReader, GetErr6V2ReadsTheChannelBlock) {
  const uint32_t E = 0x72568;
  Bytes block = Pattern(160, 2);
  image.SetFlash(E + 3616, block);
  Sink<SErrorRecordV2> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnError6V2 = TMethod<const SErrorRecordV2*>::Of<&Sink<SErrorRecordV2>::Take>(&sink);
    r.GetErr6V2(2, 4);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  EXPECT_EQ(FrameAddress32(peer.Frames()[0]), E + 3616);
  // Unlike the 256-byte edit record, this block fits in one read.
  EXPECT_EQ(peer.Frames()[0][7], 160);
  EXPECT_EQ(BytesOf(sink.At(0), 160), block);
  EXPECT_TRUE(HandlerRestored());
}

TEST_F(MeterReader, HeadsAreDecodedIntoWords) {
  const uint32_t E = 0x72568, V = 0x74458;
  // Each of these heads is 12 bytes, so head 5 starts 60 bytes after E + 1040.
  image.SetFlash(E + 1040 + 12 * 5, Bytes{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
  image.SetFlash(V + 2 * 7, Bytes{0x34, 0x12});
  Sink<SHead> heads;
  Sink<uint16_t> words;
  Do([&](TNewNetGk_6x6& r) {
    r.OnErrorH6 = TMethod<const SHead*>::Of<&Sink<SHead>::Take>(&heads);
    r.GetErrorH6(5);
  });
  ASSERT_TRUE(WaitUntil([&] { return heads.Count() == 1; }));
  Do([&](TNewNetGk_6x6& r) {
    r.OnEditH1 = TMethod<const uint16_t*>::Of<&Sink<uint16_t>::Take>(&words);
    r.GetEditH1(7);
  });
  ASSERT_TRUE(WaitUntil([&] { return words.Count() == 1; }));
  EXPECT_EQ(heads.At(0).Word[5], 6);
  // Twelve bytes fill words 0 to 5; the seventh word is not part of this head and must come out as
  // zero.
  EXPECT_EQ(heads.At(0).Word[6], 0);
  EXPECT_EQ(words.At(0), 0x1234);
}

TEST_F(MeterReader, OutOfRangeIndexesSendNothing) {
  Do([](TNewNetGk_6x6& r) {
    // Each call carries an index outside its range; GetErr6V2, for one, takes 4 as its second
    // index but not 5. Such a call must return before it sends a frame or swaps the caller's
    // handler.
    r.GetErr1(8);
    r.GetErr6(0, 6);
    r.GetErr6V2(0, 5);
    r.GetEdit(-1);
  });
  // There is no event to wait for, so a stray frame gets 100 ms to appear.
  testsupport::Pump(100ms);
  EXPECT_EQ(peer.FrameCount(), 0u);
  EXPECT_TRUE(HandlerRestored());
}

TEST_F(MeterReader, ClearHeadWrites35TimesThenFires) {
  Sink<int8_t> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnClearHead = TMethod<int8_t>::Of<&Sink<int8_t>::TakeValue>(&sink);
    r.ClearHead();
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  auto frames = peer.Frames();
  // One 16-byte head at the start of the error archive, 33 heads of 12 bytes from offset 1040, and
  // one write at the event archive: 1 + 33 + 1 = 35. Frame 33 therefore carries head 32.
  ASSERT_EQ(frames.size(), 35u);
  EXPECT_EQ(FrameAddress32(frames[0]), 0x72568u);
  EXPECT_EQ(frames[0][7], 16);
  EXPECT_EQ(FrameAddress32(frames[33]), 0x72568u + 1040 + 12 * 32);
  EXPECT_EQ(FrameAddress32(frames[34]), 0x74458u);
  EXPECT_EQ(sink.At(0), 0);
  EXPECT_TRUE(HandlerRestored());
}

// Sets just what the test below checks: w1, the base and the error archive offset.
SDevR88 Descriptor() {
  SDevR88 d;
  StoreLE32(d.Bytes + 4 * 1, 0x2000);
  StoreLE32(d.Bytes + SDevR88::kOffBase, 0x8000);
  StoreLE16(d.Bytes + SDevR88::kOffErrorArchive, 0x100);
  return d;
}

TEST_F(MeterReader, FlashMapIsSharedByTheDeliverablesInstances) {
  // A second reader with no part in the rebase; it is used at the end to reset the map.
  TNewNetGk_6x6 other;
  SDevR88 d = Descriptor();
  Do([&](TNewNetGk_6x6& r) { r.SetFlashAddress(&d); });
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[32], 0xA000);
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[37], 0xA000 + 5 * 2376);
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[2], 0x10);
  // The other instance reads its error head at the rebased base.
  image.SetFlash(0x8100, Bytes(16, 0));
  Sink<SHead> sink;
  Do([&](TNewNetGk_6x6& r) {
    r.OnErrorH1 = TMethod<const SHead*>::Of<&Sink<SHead>::Take>(&sink);
    r.GetErrorH1();
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  // The error head is read at base 0x8000 plus archive offset 0x100. That it is frame 0 also shows
  // that SetFlashAddress sends nothing to the meter.
  EXPECT_EQ(FrameAddress32(peer.Frames()[0]), 0x8100u);
  // Resetting through the second reader changes the one static map, so slots moved through the
  // first reader return to their defaults.
  other.SetFlashAddressDefault();
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[3], 0x100);
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[174], 0x72568);
  EXPECT_EQ(TNewNetGk_6x6::FlashAddress[110], 0x4B8A0);
}

TEST_F(MeterReader, ADCDataGoesToTheCallersHandler) {
  // The 34-byte form of the pointer block: word 6 points to RAM 0x0500 and word 14 to 0x0600,
  // where the two sample blocks are placed.
  Bytes pointers(34, 0);
  pointers[12] = 0x00; pointers[13] = 0x05;  // word 6
  pointers[28] = 0x00; pointers[29] = 0x06;  // word 14
  image.SetFlash(0x10, pointers);
  image.SetRAM(0x0500, Pattern(32, 1));
  image.SetRAM(0x0600, Pattern(32, 100));
  Do([](TNewNetGk_6x6& r) { r.GetADCData(); });
  ASSERT_TRUE(WaitUntil([&] { return fired.Replies().size() == 1; }));
  Bytes expected = Pattern(32, 1);
  Bytes ul = Pattern(32, 100);
  // Both 32-byte blocks arrive as one 64-byte reply, the one from word 6 first. The two seeds
  // differ, so a wrong order would fail.
  expected.insert(expected.end(), ul.begin(), ul.end());
  EXPECT_EQ(fired.Replies()[0], expected);
  auto frames = peer.Frames();
  // The pointer read, command 0x85, which the image just acknowledges, and then one RAM read for
  // each block.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[1][2], 0x85);
  EXPECT_TRUE(HandlerRestored());
}

}  // namespace
