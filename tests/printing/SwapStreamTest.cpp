// The page stream's blocks, seeks, reads and writes.
#include <gtest/gtest.h>

#include <numeric>

#include "printing/SwapStream.h"

namespace {

constexpr int64_t kBlock = 1024000;

struct SizeCase {
  int64_t size;
  size_t blocks;
};

class StreamSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(StreamSizes, AllocatesBlocksOnlyAsTheStreamGrows) {
  TZySwapStream stream;
  ASSERT_TRUE(stream.SetSize(GetParam().size));
  EXPECT_EQ(stream.Size(), GetParam().size);
  EXPECT_EQ(stream.PageCount(), GetParam().blocks);
  for (size_t i = 0; i < stream.PageCount(); ++i) {
    EXPECT_TRUE(stream.Page(i).Opened());
    EXPECT_EQ(stream.Page(i).Size(), kBlock);
    EXPECT_EQ(stream.Page(i).Name().size(), 38u);  // a GUID in braces
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, StreamSizes,
                         testing::Values(SizeCase{0, 0}, SizeCase{1, 1}, SizeCase{kBlock, 1},
                                         SizeCase{kBlock + 1, 2}, SizeCase{3 * kBlock, 3}));

TEST(SwapStream, ShrinkingFreesBlocksAndKeepsThePositionInside) {
  TZySwapStream stream;
  ASSERT_TRUE(stream.SetSize(2 * kBlock + 5));
  stream.Seek(0, 2);
  ASSERT_TRUE(stream.SetSize(10));
  EXPECT_EQ(stream.PageCount(), 1u);
  EXPECT_EQ(stream.Position(), 10);
}

struct SeekCase {
  const char* name;
  int64_t start;
  int64_t offset;
  int origin;
  int64_t expected;
};

class StreamSeeks : public testing::TestWithParam<SeekCase> {};

TEST_P(StreamSeeks, ClampsToTheStream) {
  TZySwapStream stream;
  ASSERT_TRUE(stream.SetSize(100));
  stream.Seek(GetParam().start, 0);
  EXPECT_EQ(stream.Seek(GetParam().offset, GetParam().origin), GetParam().expected);
  EXPECT_EQ(stream.Position(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StreamSeeks,
    testing::Values(SeekCase{"FromEndWithZeroIsSize", 0, 0, 2, 100},
                    SeekCase{"FromEndBack", 0, 30, 2, 70},
                    SeekCase{"NegativeIsZero", 50, -10, 0, 0},
                    SeekCase{"BeyondTheEndIsSize", 0, 500, 0, 100},
                    SeekCase{"RelativeForward", 40, 10, 1, 50},
                    SeekCase{"RelativeBeforeStartIsZero", 40, -41, 1, 0}),
    [](const testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST(SwapStream, ReadsStopAtTheEnd) {
  TZySwapStream stream;
  const char data[] = "0123456789";
  ASSERT_EQ(stream.Write(data, 10), 10);
  char buffer[16] = {};
  EXPECT_EQ(stream.Read(buffer, 10), 0);  // at the end
  stream.Seek(6, 0);
  EXPECT_EQ(stream.Read(buffer, 10), 4);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(stream.Read(buffer, 0), 0);
  EXPECT_EQ(stream.Write(data, 0), 0);
  EXPECT_EQ(stream.Write(data, -3), -3);
  EXPECT_EQ(stream.Size(), 10);
}

TEST(SwapStream, WriteAcrossABlockBoundaryLandsInBothBlocks) {
  TZySwapStream stream;
  std::vector<uint8_t> data(100);
  std::iota(data.begin(), data.end(), uint8_t{1});
  stream.Seek(0, 0);
  ASSERT_TRUE(stream.SetSize(kBlock - 40));
  stream.Seek(0, 2);
  ASSERT_EQ(stream.Write(data.data(), 100), 100);
  EXPECT_EQ(stream.Size(), kBlock + 60);
  ASSERT_EQ(stream.PageCount(), 2u);
  EXPECT_EQ(stream.Page(0).Memory()[kBlock - 1], 40);
  EXPECT_EQ(stream.Page(1).Memory()[0], 41);
  EXPECT_EQ(stream.Page(1).Memory()[59], 100);
  std::vector<uint8_t> back(100);
  stream.Seek(kBlock - 40, 0);
  ASSERT_EQ(stream.Read(back.data(), 100), 100);
  EXPECT_EQ(back, data);
  // A write inside never shrinks the stream.
  stream.Seek(0, 0);
  stream.Write(data.data(), 4);
  EXPECT_EQ(stream.Size(), kBlock + 60);
}

// A stream whose second block cannot be had.
class ShortStream : public TZySwapStream {
 public:
  std::unique_ptr<TZySharedMem> NewPage() override {
    if (++made_ > 1) return TZySharedMem::Unavailable("{short}", static_cast<uint32_t>(kBlock));
    return TZySwapStream::NewPage();
  }

 private:
  int made_ = 0;
};

TEST(SwapStream, AWriteNeedingAMissingBlockWritesNothing) {
  ShortStream stream;
  std::vector<uint8_t> data(64, 7);
  ASSERT_TRUE(stream.SetSize(kBlock - 10));
  stream.Seek(0, 2);
  EXPECT_EQ(stream.Write(data.data(), 64), 0);
  EXPECT_EQ(stream.Size(), kBlock - 10);
  EXPECT_EQ(stream.PageCount(), 1u);
  EXPECT_EQ(stream.Position(), kBlock - 10);
  EXPECT_FALSE(stream.SetSize(kBlock + 1));
}

TEST(SharedMem, TransfersWholeRequestsOnly) {
  TZySharedMem block("{b}", 8);
  ASSERT_TRUE(block.Opened());
  const char data[] = "abcdefghij";
  EXPECT_EQ(block.Write(data, 10), 0);
  EXPECT_EQ(block.Write(data, 6), 6);
  EXPECT_EQ(block.Write(data, 3), 0);
  block.Position = 0;
  char back[8] = {};
  EXPECT_EQ(block.Read(back, 9), 0);
  EXPECT_EQ(block.Read(back, 6), 6);
  EXPECT_EQ(std::string(back, 6), "abcdef");
  auto missing = TZySharedMem::Unavailable("{m}", 8);
  EXPECT_FALSE(missing->Opened());
  EXPECT_EQ(missing->Write(data, 1), 0);
  EXPECT_EQ(missing->Read(back, 1), 0);
}

}  // namespace
