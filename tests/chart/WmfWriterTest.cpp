// The metafile writer's byte layout, read back by the tests' own reader, and the code page of
// its texts.
#include <gtest/gtest.h>

#include "chart/Cp1251.h"
#include "chart/WmfWriter.h"
#include "tests/chart/WmfReader.h"

namespace {

// Finish() hands back a byte vector; the copy into a string is what ReadMetafile and substr work
// on. Built from iterators, it keeps the zero bytes of the headers.
std::string Bytes(const TWmfWriter& writer) {
  const std::vector<uint8_t> file = writer.Finish();
  return std::string(file.begin(), file.end());
}

// Every picture read here also passes ReadMetafile's own checks of checksum, sizes, largest record
// and end record, so a test gets them without asking. On a parse error the failure is recorded and
// an empty metafile returned; the caller's size assertions then stop it before it indexes a
// record.
wmftest::Metafile Read(const TWmfWriter& writer) {
  std::string error;
  auto file = wmftest::ReadMetafile(Bytes(writer), error);
  EXPECT_TRUE(file) << error;
  return file.value_or(wmftest::Metafile{});
}

// Keeps file order, so the index of a found record follows the order of the writer's calls.
std::vector<wmftest::Record> RecordsOf(const wmftest::Metafile& file, uint16_t function) {
  std::vector<wmftest::Record> found;
  for (const auto& record : file.records)
    if (record.function == function) found.push_back(record);
  return found;
}

TEST(WmfWriterTest, EmptyPictureHasBothHeadersTheWindowAndTheEndRecord) {
  TWmfWriter writer(754, 445, 96);
  const std::string bytes = Bytes(writer);
  // Placeable header: key, handle, box 0,0,754,445, 96 per inch, reserved, checksum.
  const std::string placeable("\xD7\xCD\xC6\x9A\x00\x00\x00\x00\x00\x00\xF2\x02\xBD\x01\x60\x00"
                              "\x00\x00\x00\x00", 20);
  EXPECT_EQ(bytes.substr(0, 20), placeable);
  // The last word of the 22-byte header is the XOR of the ten words before it; the reader checks
  // it too, but here it is worked out from the raw bytes.
  uint16_t checksum = 0;
  for (size_t at = 0; at < 20; at += 2) checksum ^= LoadLE16(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
  EXPECT_EQ(LoadLE16(reinterpret_cast<const uint8_t*>(bytes.data()) + 20), checksum);

  const wmftest::Metafile file = Read(writer);
  EXPECT_EQ(file.right, 754);
  EXPECT_EQ(file.bottom, 445);
  ASSERT_EQ(file.records.size(), 4u);
  EXPECT_EQ(file.records[0].function, wmf::kSetMapMode);
  EXPECT_EQ(file.records[1].function, wmf::kSetWindowOrg);
  EXPECT_EQ(file.records[2].function, wmf::kSetWindowExt);
  EXPECT_EQ(file.records[2].Word(0), 445);  // height first, then width
  EXPECT_EQ(file.records[2].Word(1), 754);
  EXPECT_EQ(file.records[3].function, wmf::kEof);
  // The header's size counts every word after the placeable header.
  EXPECT_EQ(bytes.size(), 22u + 18u + 8u + 10u + 10u + 6u);
}

// 20000 points in three records hold 20002 in all, because each later record starts by repeating
// the last point of the one before. Without the repeat the drawn line would have a gap at each
// split.
TEST(WmfWriterTest, LongPolylineIsSplitIntoRecordsThatShareTheirEndPoints) {
  TWmfWriter writer(100, 100, 96);
  std::vector<TWmfPoint> points;
  for (int i = 0; i < 20000; ++i) points.push_back({static_cast<int16_t>(i % 100), static_cast<int16_t>(i / 200)});
  writer.Polyline(points);
  const auto polylines = RecordsOf(Read(writer), wmf::kPolyline);
  ASSERT_EQ(polylines.size(), 3u);
  std::vector<wmftest::Point> joined;
  for (const auto& record : polylines) {
    const auto part = wmftest::PointsOf(record);
    ASSERT_LE(part.size(), wmf::kMaxRecordPoints);
    // Drops the shared point before the next part is appended; otherwise the joined list would be
    // two points too long.
    if (!joined.empty()) {
      EXPECT_EQ(joined.back(), part.front());
      joined.pop_back();
    }
    joined.insert(joined.end(), part.begin(), part.end());
  }
  ASSERT_EQ(joined.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(joined[i].x, points[i].x);
}

// The pen takes slot 0 and the brush 1; deleting 0 frees it for the font, so the next pen gets 2.
// Four objects are created, yet the header says 3, the size of the table and not the number of
// creations.
TEST(WmfWriterTest, ObjectsTakeTheLowestFreeSlotAndTheHeaderCountsTheTable) {
  TWmfWriter writer(10, 10, 96);
  EXPECT_EQ(writer.CreatePen(wmf::kPenSolid, 1, WmfColor(255, 0, 0)), 0);
  EXPECT_EQ(writer.CreateBrush(wmf::kBrushSolid, WmfColor(0, 0, 255)), 1);
  writer.DeleteObject(0);
  EXPECT_EQ(writer.CreateFont(TWmfFont{}), 0);
  EXPECT_EQ(writer.CreatePen(wmf::kPenDash, 2, WmfColor(1, 2, 3)), 2);
  const wmftest::Metafile file = Read(writer);
  EXPECT_EQ(file.objects, 3);
  const auto pens = RecordsOf(file, wmf::kCreatePenIndirect);
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[1].Word(0), wmf::kPenDash);
  EXPECT_EQ(pens[1].Word(1), 2);
  // The colour follows the style word and a two-word width, hence byte 6. Red is the lowest byte:
  // 1, 2, 3 gives 0x030201.
  EXPECT_EQ(LoadLE32(pens[1].params.data() + 6), 0x030201u);
  const auto fonts = RecordsOf(file, wmf::kCreateFontIndirect);
  ASSERT_EQ(fonts.size(), 1u);
  // The font was created from a default TWmfFont, so these are its defaults: height -12, weight
  // 400 at word 4, the charset at byte 13 and a zero-ended face name from byte 18.
  EXPECT_EQ(fonts[0].Signed(0), -12);
  EXPECT_EQ(fonts[0].Word(4), 400);
  EXPECT_EQ(fonts[0].params[13], wmf::kCharsetRussian);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fonts[0].params.data() + 18)), "Arial");
}

TEST(WmfWriterTest, TextRecordHoldsTheBytesPaddedAndThePositionAfterThem) {
  TWmfWriter writer(200, 100, 96);
  writer.TextOut(12, 34, "abc");
  const auto texts = RecordsOf(Read(writer), wmf::kTextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(wmftest::TextOf(texts[0]), "abc");
  // Two bytes of length, "abc" padded from three bytes to four so that the position starts on a
  // word, then four bytes of position.
  EXPECT_EQ(texts[0].params.size(), 2u + 4u + 4u);
  EXPECT_EQ(texts[0].Word(3), 34);  // y, then x
  EXPECT_EQ(texts[0].Word(4), 12);
}

// Records hold signed 16-bit coordinates, so a value far outside must stop at the nearest limit
// instead of wrapping to the other side.
TEST(WmfWriterTest, CoordinatesAreRoundedAndClampedToSixteenBits) {
  EXPECT_EQ(WmfCoordinate(1.5), 2);
  EXPECT_EQ(WmfCoordinate(-1.4), -1);
  EXPECT_EQ(WmfCoordinate(1e9), 32767);
  EXPECT_EQ(WmfCoordinate(-1e9), -32768);
}

struct CodePageCase {
  const char* utf8;
  const char* cp1251;
};

class Cp1251Test : public testing::TestWithParam<CodePageCase> {};

TEST_P(Cp1251Test, EncodesTheCharacter) { EXPECT_EQ(Utf8ToCp1251(GetParam().utf8), GetParam().cp1251); }

// A character with no place in the code page, a stray byte and a cut-off sequence each become one
// "?", and the text after it goes on. Some literals are split because a hex escape would otherwise
// swallow the following "C" or "b" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Cp1251Test,
    testing::Values(CodePageCase{"type 11", "type 11"}, CodePageCase{"№", "\xB9"},
                    CodePageCase{" исп. ", " \xE8\xF1\xEF. "}, CodePageCase{"АЯая", "\xC0\xDF\xE0\xFF"},
                    CodePageCase{"ЁёЄєІіЇїҐґ", "\xA8\xB8\xAA\xBA\xB2\xB3\xAF\xBF\xA5\xB4"},
                    CodePageCase{"°C", "\xB0" "C"}, CodePageCase{"м³", "\xEC?"},
                    CodePageCase{"a\xFF" "b", "a?b"}, CodePageCase{"\xD0", "?"}));

}  // namespace
