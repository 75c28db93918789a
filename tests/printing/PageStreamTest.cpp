// Recording report pages into the page stream and replaying them.
#include <gtest/gtest.h>

#include <QFile>

#include "components/LittleEndian.h"
#include "printing/VqPageCreate.h"
#include "tests/printing/RecordingCanvas.h"
#include "tests/support/TestSupport.h"

namespace {

// Copies the whole stream and then puts the position back, because tests check it afterwards. A
// document must have been begun before, since Stream() is null until then.
std::vector<uint8_t> StreamBytes(const TVqPageCreate& pages) {
  TZySwapStream& stream = *pages.Stream();
  const int64_t position = stream.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
  stream.Seek(0, 0);
  stream.Read(bytes.data(), static_cast<int32_t>(bytes.size()));
  stream.Seek(position, 0);
  return bytes;
}

// Builds the expected bytes from 32-bit values in little-endian order, the layout of the stream's
// fields.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> bytes(words.size() * 4);
  size_t at = 0;
  for (uint32_t w : words) StoreLE32(bytes.data() + 4 * at++, w);
  return bytes;
}

void AddLine(TVqPageCreate& pages, int32_t left) {
  TRptLine& line = pages.LinePrototype();
  line.Clear();
  line.Left = left;
  line.Width = 5;
  pages.AddObject(line);
}

TEST(PageStream, OnePageWithoutObjectsIsTwoHeaders) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  pages.EndDocument();
  // The first four words are the document header, with the page count second. The page header
  // follows with its object count, the offset where the page ends (16 + 12 = 28) and a zero.
  EXPECT_EQ(StreamBytes(pages), Words({1, 1, 0, 0, 0, 28, 0}));
  EXPECT_EQ(pages.Stream()->Position(), 16);
  EXPECT_EQ(pages.PageCount(), 1);
}

TEST(PageStream, TwoEmptyPagesChainTheirHeaders) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  pages.NewPage();
  pages.EndDocument();
  // The first page ends at 28, which is where the second header starts; that one ends at 40.
  EXPECT_EQ(StreamBytes(pages), Words({1, 2, 0, 0, 0, 28, 0, 0, 40, 0}));
}

// A repeated BeginDocument must not restart the recording: the page stays open and the second line
// joins the first.
TEST(PageStream, SecondBeginDocumentWhileOpenIsIgnored) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  AddLine(pages, 3);
  pages.BeginDocument();
  AddLine(pages, 4);
  pages.EndDocument();
  EXPECT_EQ(pages.RecordedPages(), 1);
  ASSERT_EQ(pages.PageObjects(1).size(), 2u);
  EXPECT_EQ(pages.PageObjects(1)[1]->Left, 4);
}

// Before BeginDocument nothing is recorded and no stream is made. After it, an object without a
// page is dropped, which leaves just the document header with a page count of 0.
TEST(PageStream, CallsOutOfOrderDoNothing) {
  TVqPageCreate pages;
  pages.NewPage();
  AddLine(pages, 1);
  pages.EndDocument();
  EXPECT_EQ(pages.Stream(), nullptr);
  pages.BeginDocument();
  AddLine(pages, 1);  // no page open
  pages.EndDocument();
  EXPECT_EQ(StreamBytes(pages), Words({1, 0, 0, 0}));
}

TEST(PageStream, LineAndRectangleRecordsByteForByte) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  TRptLine& line = pages.LinePrototype();
  line.Clear();
  line.Left = 1, line.Top = 2, line.Width = 3, line.Height = 4, line.Color = 0x00112233, line.PenStyle = 2;
  pages.AddObject(line);
  TRptRect& rect = pages.RectPrototype();
  rect.Clear();
  rect.Left = 5, rect.Top = 6, rect.Width = 7, rect.Height = 8, rect.Transparent = 1;
  pages.AddObject(rect);
  pages.EndDocument();
  // The page ends at 16 + 12 + 28 + 32 = 88: document header, page header, seven words of line and
  // eight of rectangle. Each record starts with its type but carries no length.
  std::vector<uint8_t> expected = Words({2, 88, 0,                      // page header
                                         1, 1, 2, 3, 4, 0x00112233, 2,  // line
                                         2, 5, 6, 7, 8, 0, 0x00FFFFFF, 1});  // rectangle
  EXPECT_EQ(pages.PageBytes(1), expected);
}

TEST(PageStream, TextStyleAndSizeSurviveAWriteAndARead) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  TRptEdit& text = pages.TextPrototype();
  text.Clear();
  text.Left = 10, text.Top = 20, text.Width = 30, text.Height = 0;
  text.FontStyle = fsItalic | fsUnderline;
  // 300 does not fit in one byte, so a size cut to eight bits would be noticed.
  text.FontSize = 300;
  text.FontName = "Arial";
  text.FontColor = 0x000000FF;
  text.Flags = wdtRight;
  text.Text = "Итого";
  pages.AddObject(text);
  pages.EndDocument();

  const std::vector<uint8_t> bytes = pages.PageBytes(1);
  // header 12, type 4, geometry 16, back colour 4, name 4 + 5, size 4, then the style word.
  const size_t style = 12 + 4 + 16 + 4 + 4 + 5 + 4;
  ASSERT_GT(bytes.size(), style + 4);
  EXPECT_EQ(LoadLE32(&bytes[style - 4]), 300u);
  EXPECT_EQ(bytes[style], fsItalic | fsUnderline);
  EXPECT_EQ(bytes[style + 1], 0);
  // The size is stored twice, as a full word before the style and again in the upper half of the
  // style word; both have to agree.
  EXPECT_EQ(LoadLE16(&bytes[style + 2]), 300);
  // The text is the last field of the last record, and its five Cyrillic letters take two bytes
  // each, so the length word sits 14 bytes before the end.
  EXPECT_EQ(LoadLE32(&bytes[bytes.size() - 10 - 4]), 10u);  // UTF-8 length of the text

  auto objects = pages.PageObjects(1);
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_EQ(objects[0]->TypeId(), rtText);
  const auto& back = static_cast<const TRptEdit&>(*objects[0]);
  EXPECT_EQ(back.FontStyle, fsItalic | fsUnderline);
  EXPECT_EQ(back.FontSize, 300);
  EXPECT_EQ(back.FontName, "Arial");
  EXPECT_EQ(back.FontColor, 0x000000FFu);
  EXPECT_EQ(back.Flags, uint32_t{wdtRight});
  EXPECT_EQ(back.Text, "Итого");
  EXPECT_EQ(back.Left, 10);
  EXPECT_EQ(back.Width, 30);
}

TEST(PageStream, ReplaysOnlyRecordedPages) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  AddLine(pages, 1);
  pages.NewPage();
  AddLine(pages, 2);
  AddLine(pages, 3);
  pages.EndDocument();
  // Pages count from 1, so 0 and -1 are as invalid as 3 in a recording of two pages; such a
  // request draws nothing.
  for (int32_t page : {0, 3, -1}) {
    TRecordingCanvas canvas;
    pages.PaintPage(canvas, page, dtPreview);
    EXPECT_TRUE(canvas.calls.empty()) << page;
  }
  TRecordingCanvas canvas;
  pages.PaintPage(canvas, 2, dtPreview);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"Line 2,0-7,0", "Line 3,0-8,0"}));
  // Painting leaves the stream just behind the document header, where EndDocument had put it.
  EXPECT_EQ(pages.Stream()->Position(), 16);
}

// Carries a type id that the replay does not know, to show what happens at a foreign record.
class OddObject : public TRptObject {
 public:
  OddObject() : TRptObject(9) {}
};

// Records hold no length, so the replay cannot step over one it does not understand. It keeps what
// it has drawn and stops, and the second line is lost although it was recorded.
TEST(PageStream, AnUnknownTypeIdEndsTheReplayOfItsPage) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  AddLine(pages, 1);
  pages.AddObject(OddObject());
  AddLine(pages, 2);
  pages.EndDocument();
  TRecordingCanvas canvas;
  pages.PaintPage(canvas, 1, dtPreview);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"Line 1,0-6,0"}));
}

TEST(PageStream, NoReplayWhileRecordingAndTheWriterKeepsItsPlace) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  AddLine(pages, 1);
  pages.EndDocument();

  pages.BeginDocument();
  pages.NewPage();
  AddLine(pages, 5);
  TRecordingCanvas canvas;
  pages.PaintPage(canvas, 1, dtPreview);
  EXPECT_TRUE(canvas.calls.empty());
  AddLine(pages, 6);
  pages.EndDocument();
  pages.PaintPage(canvas, 1, dtPreview);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"Line 5,0-10,0", "Line 6,0-11,0"}));
}

// What page `page` draws, call by call.
std::vector<std::string> Drawn(TVqPageCreate& pages, int32_t page) {
  TRecordingCanvas canvas;
  pages.PaintPage(canvas, page, dtPreview);
  return canvas.calls;
}

TEST(PageStream, ARecordingSavedToAFileAndLoadedReplaysTheSamePages) {
  testsupport::TempDir dir;
  const QString path = QString::fromStdString(dir.File("pages.bin"));
  TVqPageCreate recorded;
  recorded.BeginDocument();
  recorded.NewPage();
  AddLine(recorded, 1);
  TRptEdit& text = recorded.TextPrototype();
  text.Clear();
  text.Left = 10, text.Top = 20, text.Width = 300, text.Height = 40;
  text.Text = "Итого 12.5";
  recorded.AddObject(text);
  recorded.NewPage();
  AddLine(recorded, 2);
  AddLine(recorded, 3);
  recorded.EndDocument();
  {
    // The inner scope closes the file, so everything is on disk before it is opened again for
    // reading.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(recorded.Stream()->SaveToStream(file));
  }

  // Another page creator with two blank pages takes the saved recording into its stream.
  TVqPageCreate loaded;
  loaded.BeginDocument();
  loaded.NewPage();
  loaded.NewPage();
  loaded.EndDocument();
  // Empties the stream first, so that no bytes of the blank pages remain around the loaded
  // recording.
  loaded.Stream()->SetSize(0);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ASSERT_TRUE(loaded.Stream()->LoadFromStream(file));
  EXPECT_EQ(StreamBytes(loaded), StreamBytes(recorded));
  for (int32_t page : {1, 2}) {
    EXPECT_FALSE(Drawn(loaded, page).empty()) << page;
    EXPECT_EQ(Drawn(loaded, page), Drawn(recorded, page)) << page;
    EXPECT_EQ(loaded.PageTexts(page), recorded.PageTexts(page)) << page;
  }
  // PageTexts returns text objects only; the line on the same page adds nothing.
  EXPECT_EQ(loaded.PageTexts(1), (std::vector<std::string>{"Итого 12.5"}));
}

TEST(PageStream, EachStartedPageRaisesThePageCountFromWhereItStands) {
  TVqPageCreate pages;
  pages.BeginDocument();
  pages.NewPage();
  pages.NewPage();
  pages.EndDocument();
  pages.BeginDocument();
  pages.NewPage();
  pages.EndDocument();
  // The count goes on from the first document, 2 + 1 = 3, while RecordedPages covers only the
  // current recording. SetPageCount is the way to start the count from another value.
  EXPECT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(pages.RecordedPages(), 1);
  pages.SetPageCount(1);
  EXPECT_EQ(pages.PageCount(), 1);
}

}  // namespace
