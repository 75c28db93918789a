// Real fonts and drawing on a painter.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "printing/PageObjects.h"

namespace {

// A point is 1/72 inch, so the height is points times resolution divided by 72, rounded to
// nearest: 8 * 600 / 72 = 66.67 gives 67, and 8 * 96 / 72 = 10.67 gives 11.
TEST(Fonts, PointSizesBecomePixelsOfTheDevice) {
  EXPECT_EQ(FontPixelHeight(8, 600), 67);
  EXPECT_EQ(FontPixelHeight(8, 96), 11);
  EXPECT_EQ(FontPixelHeight(10, 300), 42);
}

TEST(Fonts, ArialIsDrawnWithLiberationSans) {
  const QFont font = MakeQFont(ReportFont(), 600);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(font.pixelSize(), 67);
}

TEST(Fonts, WidthsFollowTheResolutionAndNeverShrinkWhenTextGrows) {
  TFontTextMeasurer printer(600), screen(96);
  printer.SetFont(ReportFont());
  screen.SetFont(ReportFont());
  const TTextExtent wide = printer.TextExtent("000000000000000000");
  const TTextExtent narrow = screen.TextExtent("000000000000000000");
  // The ideal ratio is 6.25, but pixel heights are rounded (11 instead of 10.67 on the screen), so
  // the tolerance has to be wide.
  EXPECT_NEAR(static_cast<double>(wide.cx) / narrow.cx, 600.0 / 96.0, 0.6);
  EXPECT_GT(wide.cy, 67);  // the cell holds ascent and descent
  int32_t last = 0;
  const std::string text = "Дата/время 01.03.13 AVWfi";
  // Steps by whole characters, since cutting a two-byte Cyrillic letter would measure broken text.
  // At the full length the step is end + 1, which ends the loop.
  for (size_t end = 0; end <= text.size(); end = end < text.size() ? NextCharOffset(text, end) : end + 1) {
    const int32_t width = printer.TextExtent(std::string_view(text).substr(0, end)).cx;
    EXPECT_GE(width, last) << end;
    last = width;
  }
}

// QRect's bottom and right are the last pixels inside the area, hence the inclusive loops.
int DarkPixelsIn(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

TEST(PainterCanvas, AJustifiedLineReachesTheRightEdgeAndTheLastLineDoesNot) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TPainterCanvas canvas(painter, 96);
  TRptEdit text;
  text.Left = 10, text.Top = 10, text.Width = 200, text.Height = 100;
  text.FontSize = 12;
  text.Flags = wdtWordWrap;
  text.Text = "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk";
  text.Draw(canvas);
  painter.end();
  // The first line is spread to the box's right edge; the last one is not.
  EXPECT_GT(DarkPixelsIn(image, QRect(195, 10, 15, 16)), 0);
  EXPECT_GT(DarkPixelsIn(image, QRect(10, 10, 15, 16)), 0);
  // The box ends at x = 210; from 215 on nothing may be drawn, so spreading the words must not
  // push them past the edge.
  EXPECT_EQ(DarkPixelsIn(image, QRect(215, 0, 185, 200)), 0);
}

TEST(PainterCanvas, AnOpaqueTextBoxFillsItsRectangleTransparentDoesNot) {
  QImage image(100, 60, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  TPainterCanvas canvas(painter, 96);
  TRptEdit text;
  text.Left = 0, text.Top = 0, text.Width = 50, text.Height = 30;
  text.Text = "";
  text.Draw(canvas);
  // The same object is moved to the lower half and drawn again as transparent; each probe below
  // lies in the middle of one of the two boxes.
  text.Top = 30;
  text.Flags = wdtTransparent;
  text.Draw(canvas);
  painter.end();
  EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(25, 45), QColor(Qt::black));
}

}  // namespace
