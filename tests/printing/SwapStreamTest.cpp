// The page stream's blocks, seeks, reads and writes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <numeric>

#include "printing/SwapStream.h"
#include "tests/support/TestSupport.h"

namespace {

// The size in bytes of one block of the stream. Sizes on either side of it decide how many blocks
// the tests expect.
constexpr int64_t kBlock = 1024000;

struct SizeCase {
  int64_t size;
  size_t blocks;
};

class StreamSizes : public testing::TestWithParam<SizeCase> {};

// The block count is the size divided by kBlock, rounded up: kBlock bytes fit in one block, one
// byte more needs a second, and size 0 has none.
TEST_P(StreamSizes, AllocatesBlocksOnlyAsTheStreamGrows) {
  TZySwapStream stream;
  ASSERT_TRUE(stream.SetSize(GetParam().size));
  EXPECT_EQ(stream.Size(), GetParam().size);
  EXPECT_EQ(stream.PageCount(), GetParam().blocks);
  for (size_t i = 0; i < stream.PageCount(); ++i) {
    EXPECT_TRUE(stream.Page(i).Opened());
    // Blocks are full size from the start: even a stream of one byte holds a whole one.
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
  // Moves to the end, which lies in the third block. Shrinking to 10 bytes frees two blocks and
  // has to pull the position back to 10, or it would point past the data.
  stream.Seek(0, 2);
  ASSERT_TRUE(stream.SetSize(10));
  EXPECT_EQ(stream.PageCount(), 1u);
  EXPECT_EQ(stream.Position(), 10);
}

// `start` is reached from the beginning, then `offset` is applied with `origin`: 0 counts from the
// beginning, 1 from the current position and 2 from the end.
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

// From the end the offset counts backwards, so 30 gives 100 - 30 = 70. Targets outside 0 to 100
// are clamped and not refused: 40 - 41 gives 0, and 500 gives 100.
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
  // Writing leaves the position behind the last byte, so nothing remains to be read until a seek.
  EXPECT_EQ(stream.Read(buffer, 10), 0);  // at the end
  stream.Seek(6, 0);
  // Ten bytes are asked for from position 6, but four are left; the return value is the number
  // really read.
  EXPECT_EQ(stream.Read(buffer, 10), 4);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(stream.Read(buffer, 0), 0);
  EXPECT_EQ(stream.Write(data, 0), 0);
  // A negative count is handed back as it came and writes nothing, so the size stays 10.
  EXPECT_EQ(stream.Write(data, -3), -3);
  EXPECT_EQ(stream.Size(), 10);
}

TEST(SwapStream, WriteAcrossABlockBoundaryLandsInBothBlocks) {
  TZySwapStream stream;
  std::vector<uint8_t> data(100);
  // Bytes 1 to 100, so each value tells its place in the data.
  std::iota(data.begin(), data.end(), uint8_t{1});
  stream.Seek(0, 0);
  ASSERT_TRUE(stream.SetSize(kBlock - 40));
  stream.Seek(0, 2);
  // Forty bytes fill up the first block and sixty go into the second. Value 40 is therefore the
  // last byte of block 0, 41 the first of block 1, and 100 stands at index 59.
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
    // The first block is a real one; each later request gets a block that was never opened.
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
  // 10 of the 64 bytes would still fit in the first block, but the write is all or nothing. It
  // returns 0 and leaves size, block count and position as they were.
  EXPECT_EQ(stream.Write(data.data(), 64), 0);
  EXPECT_EQ(stream.Size(), kBlock - 10);
  EXPECT_EQ(stream.PageCount(), 1u);
  EXPECT_EQ(stream.Position(), kBlock - 10);
  EXPECT_FALSE(stream.SetSize(kBlock + 1));
}

// Bytes 0, 1, 2, ... (mod 251) over `size` bytes, so a byte out of place shows.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

// Reads the whole stream from the start and leaves the position at its end.
std::vector<uint8_t> AllOf(TZySwapStream& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
  stream.Seek(0, 0);
  EXPECT_EQ(stream.Read(bytes.data(), static_cast<int32_t>(bytes.size())), stream.Size());
  return bytes;
}

TEST(SwapStream, SavedToAFileAndLoadedBackIsTheSameStream) {
  testsupport::TempDir dir;
  const std::string path = dir.File("recording.bin");
  const std::vector<uint8_t> data = Pattern(static_cast<size_t>(kBlock) + 4321);  // two blocks
  TZySwapStream saved;
  ASSERT_EQ(saved.Write(data.data(), static_cast<int32_t>(data.size())), static_cast<int32_t>(data.size()));
  saved.Seek(17, 0);  // saving starts at the stream's start, wherever its position stands
  {
    // The inner scope closes the file, which writes out its buffer before ReadFile looks at it.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(saved.SaveToStream(file));
  }
  // Saving moves the stream's position to its end, and the position of 17 is not restored.
  EXPECT_EQ(saved.Position(), saved.Size());
  const std::string onDisk = testsupport::ReadFile(path);
  // Compared inside EXPECT_TRUE, so a mismatch does not print a megabyte of bytes.
  EXPECT_TRUE(onDisk == std::string(data.begin(), data.end()));

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  file.seek(100);  // loading reads the source from its start
  TZySwapStream loaded;
  ASSERT_TRUE(loaded.LoadFromStream(file));
  EXPECT_EQ(loaded.Size(), static_cast<int64_t>(data.size()));
  EXPECT_EQ(loaded.Position(), loaded.Size());
  EXPECT_EQ(loaded.PageCount(), 2u);
  EXPECT_EQ(AllOf(loaded), data);
}

TEST(SwapStream, LoadingWritesAtThePositionAndSavingAtTheDestinationsPosition) {
  TZySwapStream stream;
  ASSERT_EQ(stream.Write("abcdef", 6), 6);
  stream.Seek(2, 0);
  QByteArray source("XYZ");
  QBuffer in(&source);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // XYZ replaces the bytes at 2, 3 and 4, so "abcdef" becomes "abXYZf" with the position at 5. The
  // stream does not grow and the f behind the copy stays.
  ASSERT_TRUE(stream.LoadFromStream(in));
  EXPECT_EQ(stream.Position(), 5);
  const std::vector<uint8_t> bytes = AllOf(stream);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abXYZf");

  QByteArray target("0123456789");
  QBuffer out(&target);
  ASSERT_TRUE(out.open(QIODevice::ReadWrite));
  out.seek(3);
  // All six bytes are saved, although AllOf left the stream's position at its end. They overwrite
  // indexes 3 to 8 of the target and leave its last digit alone.
  ASSERT_TRUE(stream.SaveToStream(out));
  EXPECT_EQ(target, QByteArray("012abXYZf9"));
}

TEST(SwapStream, CopiesRefuseDevicesThatCannotTakePart) {
  TZySwapStream stream;
  ASSERT_EQ(stream.Write("abc", 3), 3);
  QByteArray bytes("xyz");
  QBuffer closed(&bytes);
  // A device that is not open is refused in both directions, and one opened just for reading is
  // refused for saving. Neither the buffer nor the stream changes.
  EXPECT_FALSE(stream.LoadFromStream(closed));
  EXPECT_FALSE(stream.SaveToStream(closed));
  QBuffer readOnly(&bytes);
  ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
  EXPECT_FALSE(stream.SaveToStream(readOnly));
  EXPECT_EQ(bytes, QByteArray("xyz"));
  EXPECT_EQ(stream.Size(), 3);
  // A stream that cannot grow takes nothing past its last block.
  ShortStream shortStream;
  const std::vector<uint8_t> data = Pattern(static_cast<size_t>(kBlock) + 10);
  QByteArray big(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
  QBuffer in(&big);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_FALSE(shortStream.LoadFromStream(in));
  // The bound leaves open whether the part that fits in the first block stays in the stream after
  // the failed load.
  EXPECT_LE(shortStream.Size(), kBlock);
}

TEST(SharedMem, TransfersWholeRequestsOnly) {
  TZySharedMem block("{b}", 8);
  ASSERT_TRUE(block.Opened());
  const char data[] = "abcdefghij";
  // A request that does not fit as a whole moves nothing: 10 bytes exceed the 8, and after 6 are
  // written another 3 would end at 9. Reading follows the same rule.
  EXPECT_EQ(block.Write(data, 10), 0);
  EXPECT_EQ(block.Write(data, 6), 6);
  EXPECT_EQ(block.Write(data, 3), 0);
  // Reads and writes share one position, so it goes back to the start before reading.
  block.Position = 0;
  char back[8] = {};
  EXPECT_EQ(block.Read(back, 9), 0);
  EXPECT_EQ(block.Read(back, 6), 6);
  EXPECT_EQ(std::string(back, 6), "abcdef");
  // A block that could not be had reports itself as not opened and answers each transfer with 0,
  // which lets a stream notice the failure.
  auto missing = TZySharedMem::Unavailable("{m}", 8);
  EXPECT_FALSE(missing->Opened());
  EXPECT_EQ(missing->Write(data, 1), 0);
  EXPECT_EQ(missing->Read(back, 1), 0);
}

}  // namespace
