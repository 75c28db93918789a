// Report pages laid out on a 600-dpi A4 page with fixed text widths: every character 10 pixels
// wide, every text 40 pixels high (23 pixels per millimetre, so a line advances 1 mm + 1 mm).
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>

#include "printing/VqPrS.h"
#include "tests/printing/RecordingCanvas.h"

namespace {

const TPageMetrics kA4At600{600, 600, 4960, 7016, 210, 297};

class Report : public testing::Test {
 protected:
  Report() {
    r.SetLayoutDevice(kA4At600, std::make_unique<TFixedTextMeasurer>(10, 40));
    r.OffsetLeft = 20, r.OffsetTop = 5, r.OffsetBottom = 5, r.OffsetRight = 5;
  }

  // One page with rows first..end-1; returns DrawPage's result.
  bool Page(int32_t first, int32_t end) {
    r.NewPage();
    r.FirstDetail = first;
    r.DetailEnd = end;
    r.InitReport();
    return r.DrawPage();
  }

  std::vector<const TRptEdit*> Texts(int32_t page) {
    objects_ = r.PageObjects(page);
    std::vector<const TRptEdit*> texts;
    for (const auto& o : objects_)
      if (o->TypeId() == rtText) texts.push_back(static_cast<const TRptEdit*>(o.get()));
    return texts;
  }

  void Columns() {
    r.SetColCount(2);
    r.Maska = {"000", "00000"};
    r.FontMaska = ReportFont();
  }

  TVqPrS r;
  std::vector<std::unique_ptr<TRptObject>> objects_;
};

TEST_F(Report, MeasuresThePrinterAndTheMargins) {
  r.InitReport();
  EXPECT_EQ(r.PixelsPerMMX, 23);
  EXPECT_EQ(r.PixelsPerMMY, 23);
  EXPECT_EQ(r.PrintableWidth, 185);
  EXPECT_EQ(r.PrintableHeight, 287);
  r.SetLayoutDevice({300, 300, 2480, 3508, 210, 297}, std::make_unique<TFixedTextMeasurer>(10, 40));
  r.InitReport();
  EXPECT_EQ(r.PixelsPerMMX, 11);
}

// The grid ends at 460 + (10 x characters + 1) per column. Its columns fit the portrait page
// when they are at most 4960 - 25 x 600 / 25.4 = 4369.4 pixels wide (185 mm at the page's real
// 23.62 pixels per millimetre, not at the whole 23), the landscape page when at most 6425.4.
// The grid font is 9 points, 75 whole pixels at 600 dpi, so no font rounding comes in.
TEST_F(Report, AGridWiderThanThePortraitPageTurnsThePageToLandscape) {
  r.FontMaska.Size = 9;
  struct Case {
    std::vector<int> maskChars;
    QPageLayout::Orientation orientation;
    int32_t gridRight, printableWidth, printableHeight;
  };
  const Case cases[] = {
      {{200, 226}, QPageLayout::Portrait, 4722, 185, 287},   // past 205 x 23 pixels, yet within 185 mm
      {{200, 236}, QPageLayout::Portrait, 4822, 185, 287},   // fits, 7 pixels to spare
      {{200, 237}, QPageLayout::Landscape, 4832, 272, 200},  // 3 pixels too wide
      {{3, 5}, QPageLayout::Portrait, 542, 185, 287},        // back to portrait
      {{100, 100, 100, 100, 100, 100}, QPageLayout::Landscape, 6466, 272, 200},
  };
  for (const Case& c : cases) {
    r.Maska.clear();
    for (int chars : c.maskChars) r.Maska.push_back(std::string(static_cast<size_t>(chars), '0'));
    r.SetColCount(static_cast<int32_t>(r.Maska.size()));
    r.FitPageToColumns();
    EXPECT_EQ(r.PrinterOrientation(), c.orientation) << c.gridRight;
    EXPECT_EQ(r.Printer().pageLayout().orientation(), c.orientation) << c.gridRight;
    EXPECT_EQ(r.GridRight(), c.gridRight);
    EXPECT_EQ(r.GridWidth(), c.gridRight - 460);
    EXPECT_EQ(r.PrintableWidth, c.printableWidth) << c.gridRight;
    EXPECT_EQ(r.PrintableHeight, c.printableHeight) << c.gridRight;
    EXPECT_LE(r.GridRight(), r.LayoutMetrics().WidthPx - r.OffsetRight * 600 / 25.4);
  }
  // Only the columns below ColCount count.
  r.SetColCount(1);
  EXPECT_EQ(r.GridRight(), 460 + 1001);
}

// A text wider than its column's mask widens the column to the text plus a space (10 pixels) on
// each side of it, in every band and in the fit; ClearColumnTexts gives the masks back.
TEST_F(Report, AColumnIsAsWideAsItsWidestTextWithThePadding) {
  Columns();  // masks of 30 and 50 pixels
  r.FitColumnToText(0, "1");  // 10 + 20 pixels: no wider than its mask
  r.FitColumnToText(1, "1234567");
  r.FitColumnToText(1, "12345678");
  r.FitColumnToText(1, "123");
  EXPECT_EQ(r.ColumnWidth(0), 30);
  EXPECT_EQ(r.ColumnWidth(1), 100);
  r.FitPageToColumns();
  EXPECT_EQ(r.GridRight(), 460 + 31 + 101);
  r.ColumnHead1() = {"Date", "12345678"};
  r.ClearDetails(2);
  r.AddDetailRow({"1", "12345678"});
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 1));
  r.EndDocument();
  int32_t right = 0;
  for (const auto& o : r.PageObjects(1))
    if (o->TypeId() == rtLine) right = std::max(right, o->Left + o->Width);
  EXPECT_EQ(right, 460 + 31 + 101);
  // The text keeps 3 pixels from the column's lines at 491 and 592, left or right aligned.
  int32_t checked = 0;
  for (const TRptEdit* text : Texts(1)) {
    if (text->Text != "12345678") continue;
    const int32_t left = (text->Flags & wdtRight) != 0 ? text->Left + text->Width - 80 : text->Left;
    EXPECT_GE(left, 491 + 3) << text->Top;
    EXPECT_LE(left + 80, 592 - 3) << text->Top;
    ++checked;
  }
  EXPECT_EQ(checked, 2);
  r.ClearColumnTexts();
  EXPECT_EQ(r.ColumnWidth(1), 50);
}

// With the printer's real font: a grid wider even than the landscape page is laid out in the
// largest smaller grid font with which it fits; the next fit starts again from the font given.
TEST_F(Report, AGridWiderThanTheLandscapePageTakesASmallerFont) {
  r.ClearLayoutDevice();
  r.Printer().setOutputFormat(QPrinter::PdfFormat);
  r.Printer().setResolution(600);
  r.Printer().setPageSize(QPageSize(QPageSize::A4));
  r.FontMaska = ReportFont();
  r.Maska.assign(12, "00000");
  r.SetColCount(12);
  for (int32_t c = 0; c < 12; ++c) r.FitColumnToText(c, "-9223372036854.775808");
  r.FitPageToColumns();
  EXPECT_EQ(r.PrinterOrientation(), QPageLayout::Landscape);
  EXPECT_LT(r.FontMaska.Size, 8);
  EXPECT_GT(r.FontMaska.Size, 1);
  EXPECT_LE(r.GridRight(), r.LayoutMetrics().WidthPx);
  const int32_t fitted = r.FontMaska.Size;
  ++r.FontMaska.Size;
  r.InitReport();
  EXPECT_GT(r.GridRight(), r.LayoutMetrics().WidthPx - r.OffsetRight * 600 / 25.4) << "one point larger";
  --r.FontMaska.Size;
  r.ClearColumnTexts();
  r.FitPageToColumns();
  EXPECT_EQ(r.FontMaska.Size, 8);
  EXPECT_EQ(r.PrinterOrientation(), QPageLayout::Portrait);
  EXPECT_LT(fitted, 8);
}

TEST_F(Report, FirstHeaderLineBoxStartsAtTheMargins) {
  r.PageHeader1() = {"Current value"};
  r.SetFont(bandPageHeader1, ReportFont());
  r.SetAlign(bandPageHeader1, vqAlign_Center);
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 0));
  r.EndDocument();
  auto texts = Texts(1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Left, 460);
  EXPECT_EQ(texts[0]->Top, 115);
  EXPECT_EQ(texts[0]->Width, 185 * 23);
  EXPECT_EQ(texts[0]->Height, 287 * 23);
  EXPECT_EQ(texts[0]->Flags, uint32_t{wdtCenter});
  EXPECT_EQ(texts[0]->FontName, "Arial");
  EXPECT_EQ(texts[0]->FontSize, 8);
  EXPECT_EQ(texts[0]->FontStyle, fsBold);  // every report text is recorded bold
}

TEST_F(Report, CentredSecondHeaderIsCentredOverABoxOneMarginWider) {
  r.PageHeader1() = {"a"};
  r.PageHeader2() = {"b"};
  r.SetAlign(bandPageHeader2, vqAlign_Center);
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 0));
  r.EndDocument();
  auto texts = Texts(1);
  ASSERT_EQ(texts.size(), 2u);
  // Y is 6 mm after the first line.
  EXPECT_EQ(texts[1]->Top, 6 * 23);
  EXPECT_EQ(texts[1]->Width, (185 + 20) * 23);
  EXPECT_EQ(texts[1]->Height, (287 - 6) * 23 - 6);
}

TEST_F(Report, DetailCellsLieSideBySideInARuledGrid) {
  Columns();
  r.AddDetailRow({"1", "22"});
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 1));
  r.EndDocument();
  std::vector<std::string> got;
  for (const auto& o : r.PageObjects(1)) {
    std::string s = std::to_string(o->TypeId()) + ":" + std::to_string(o->Left) + "," +
                    std::to_string(o->Top) + "," + std::to_string(o->Width) + "," +
                    std::to_string(o->Height);
    if (o->TypeId() == rtText) {
      const auto& t = static_cast<const TRptEdit&>(*o);
      s += " " + t.Text + " f" + std::to_string(t.Flags);
    }
    got.push_back(s);
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "1:460,179,31,0", "1:460,115,0,64", "1:491,115,0,64", "3:460,137,31,0 1 f1",
                     "1:491,179,51,0", "1:491,115,0,64", "1:542,115,0,64", "3:488,137,51,0 22 f2"}));
}

TEST_F(Report, ColumnCountZeroStillMovesDownPerBandAndRow) {
  r.PageHeader1() = {"H"};
  r.ColumnHead1() = {"unused"};
  r.PageFooter1() = {"F"};
  r.GetDetailColumn(0) = {"x", "y"};
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 2));
  r.EndDocument();
  auto texts = Texts(1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(objects_.size(), 2u);  // no cells, no rules
  // 5 + 1 (header) + 2 (head band) + 2 x 2 (rows) + 1 + 1 + 1 = 15 mm.
  EXPECT_EQ(texts[1]->Text, "F");
  EXPECT_EQ(texts[1]->Top, 15 * 23);
  EXPECT_EQ(r.DetailCounter, 2);
}

struct Events {
  explicit Events(TVqPrS& r) : report(&r) {
    r.OnBeforPrintPage = TVqPrS::TPrintPageEvent::Of<&Events::Page>(this);
    r.OnBeforDetail = TVqPrS::TDetailEvent::Of<&Events::Detail>(this);
    r.OnBeforSumm1 = TVqPrS::TDetailEvent::Of<&Events::Summ1>(this);
    r.OnBeforSumm2 = TVqPrS::TDetailEvent::Of<&Events::Summ2>(this);
  }
  std::vector<std::string> seen;
  TVqPrS* report;
  void Page(TVqPrS* owner) { seen.push_back(owner == report ? "page" : "page?"); }
  void Detail(int32_t i) { seen.push_back("detail " + std::to_string(i)); }
  void Summ1(int32_t i) { seen.push_back("summ1 " + std::to_string(i)); }
  void Summ2(int32_t i) {
    seen.push_back("summ2 " + std::to_string(i));
    report->Summary2() = {"Total", std::to_string(i)};
  }
};

TEST_F(Report, EventsComeInOrderAndASummaryEventMayFillItsBand) {
  Columns();
  Events events(r);
  r.AddDetailRow({"a", "b"});
  r.AddDetailRow({"c", "d"});
  r.AddDetailRow({"e", "f"});
  r.BeginDocument();
  ASSERT_TRUE(Page(1, 3));
  r.EndDocument();
  EXPECT_EQ(events.seen, (std::vector<std::string>{"page", "detail 1", "detail 2", "summ1 1",
                                                   "summ2 1"}));
  auto texts = Texts(1);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[4]->Text, "Total");
  EXPECT_EQ(texts[5]->Text, "1");
  // The summary starts at the left margin, under the grid (left-aligned: 3 + 1 pixels in).
  EXPECT_EQ(texts[4]->Left, 460 + 3 + 1);
  EXPECT_EQ(texts[5]->Left, 491 + 3 + 1);
}

TEST_F(Report, NoDetailRowsStillRaisesBothSummaryEvents) {
  Columns();
  Events events(r);
  r.DetailCounter = 7;
  r.BeginDocument();
  ASSERT_TRUE(Page(4, 4));
  ASSERT_TRUE(Page(5, 2));
  r.EndDocument();
  EXPECT_EQ(events.seen, (std::vector<std::string>{"page", "summ1 6", "summ2 6", "page", "summ1 6",
                                                   "summ2 6"}));
  EXPECT_EQ(r.DetailCounter, 7);
}

TEST_F(Report, AnOverWideHeaderLineIsCutAtTheRightOfItsBox) {
  r.PageHeader1() = {std::string(500, 'x')};
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 0));
  r.EndDocument();
  TRecordingCanvas canvas(10, 40);
  r.PaintPage(canvas, 1, dtPrinter);
  ASSERT_FALSE(canvas.calls.empty());
  // The box is 4,255 pixels wide: the cut falls after the character that reaches it.
  EXPECT_EQ(canvas.calls.back(), "TextOut 460,115 " + std::string(426, 'x'));
}

TEST_F(Report, LayingTheSameRowsOutTwiceRecordsIdenticalObjects) {
  Columns();
  r.PageHeader1() = {"Head"};
  r.ColumnHead1() = {"A", "B"};
  r.ColumnHead2() = {"a", "b"};
  r.Summary1() = {"s", "t"};
  r.AddDetailRow({"1", "2"});
  r.AddDetailRow({"3", "4"});
  r.BeginDocument();
  ASSERT_TRUE(Page(0, 2));
  ASSERT_TRUE(Page(0, 2));
  r.EndDocument();
  const auto first = r.PageBytes(1), second = r.PageBytes(2);
  ASSERT_GT(first.size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(first.begin() + 12, first.end()),
            std::vector<uint8_t>(second.begin() + 12, second.end()));
  EXPECT_EQ(r.DetailCounter, 4);
}

TEST_F(Report, AMissingTextEndsThePageWithAnError) {
  Columns();
  r.Maska = {"000"};
  r.AddDetailRow({"1", "2"});
  r.BeginDocument();
  EXPECT_FALSE(Page(0, 1));
  EXPECT_EQ(r.LastError(), "List index out of bounds (1)");
  r.EndDocument();
  EXPECT_EQ(r.PageObjects(1).size(), 4u);  // the first cell's rules and text stay
}

TEST_F(Report, ShortDetailColumnIsReportedNotRead) {
  Columns();
  r.GetDetailColumn(0) = {"only"};
  r.GetDetailColumn(1) = {"only"};
  r.BeginDocument();
  EXPECT_FALSE(Page(0, 2));
  EXPECT_EQ(r.LastError(), "List index out of bounds (1)");
  r.EndDocument();
}

TEST_F(Report, ColumnCountIsKeptWithinTheDetailSlots) {
  r.SetColCount(300);
  EXPECT_EQ(r.ColCount(), 256);
  r.GetDetailColumn(255) = {"x"};
  EXPECT_EQ(r.GetDetailColumn(255).size(), 1u);
  r.SetColCount(2);
  EXPECT_EQ(r.GetDetailColumn(255).size(), 1u);  // lists are never freed
  EXPECT_EQ(r.GetAlignDetailColumn(0), vqAlign_Center);
  EXPECT_EQ(r.GetAlignDetailColumn(19), vqAlign_Right);
  EXPECT_EQ(r.GetAlignDetailColumn(20), vqAlign_Left);
}

TEST_F(Report, RowsPerPageCountsWhatFitsAboveTheBottomMargin) {
  Columns();
  r.InitReport();
  // Rows start at 5 mm and take 2 mm each; after them 1 + 1 + 1 mm; the margin is at 292 mm.
  EXPECT_EQ(r.RowsPerPage(), (292 - 8) / 2);
  r.ColumnHead1() = {"A", "B"};
  r.Summary2() = {"s", "t"};
  EXPECT_EQ(r.RowsPerPage(), (292 - 8 - 2 - 2) / 2);
}

TEST_F(Report, ALongReportContinuesOnNewPagesWithTheHeadsRepeated) {
  Columns();
  r.ColumnHead1() = {"Date", "Value"};
  for (int i = 0; i < 300; ++i) r.AddDetailRow({std::to_string(i), "v"});
  r.InitReport();
  const int32_t perPage = r.RowsPerPage();
  r.BeginDocument();
  int32_t pages = 0;
  for (int32_t first = 0; first < 300; first += perPage) {
    ASSERT_TRUE(Page(first, std::min(300, first + perPage)));
    ++pages;
  }
  r.EndDocument();
  r.SetPageCount(pages);
  ASSERT_EQ(pages, 3);
  for (int32_t page = 1; page <= 3; ++page) {
    auto texts = r.PageTexts(page);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Date");
    EXPECT_EQ(texts[1], "Value");
    EXPECT_EQ(texts[2], std::to_string((page - 1) * perPage));
    // The last row ends above the bottom margin.
    int32_t lowest = 0;
    for (const auto& o : r.PageObjects(page)) lowest = std::max(lowest, o->Top + o->Height);
    EXPECT_LE(lowest, 292 * 23);
  }
}

}  // namespace

namespace {

TEST(ReportDesign, SetsMarginsFontsMasksAlignmentsAndCaption) {
  TVqPrS r;
  TReportDesign design;
  design.OffsetLeft = 20, design.OffsetTop = 10, design.OffsetBottom = 10, design.OffsetRight = 10;
  design.MaskWidths = {18, 12, 0};
  design.Aligns[bandColumnHead1] = vqAlign_Center;
  design.Aligns[bandSummary2] = vqAlign_Right;
  design.PreviewerCaption = "Preview";
  r.ApplyDesign(design);
  EXPECT_EQ(r.OffsetLeft, 20);
  EXPECT_EQ(r.OffsetRight, 10);
  EXPECT_EQ(r.Maska, (TStringList{std::string(18, '0'), std::string(12, '0'), ""}));
  EXPECT_EQ(r.Align(bandColumnHead1), vqAlign_Center);
  EXPECT_EQ(r.Align(bandSummary2), vqAlign_Right);
  EXPECT_EQ(r.Align(bandPageHeader1), vqAlign_Left);
  EXPECT_EQ(r.Font(bandTitle2), ReportFont());
  EXPECT_EQ(r.Font(bandColumnHead2), ReportFont());
  EXPECT_EQ(r.PreviewerCaption(), "Preview");
}

}  // namespace
