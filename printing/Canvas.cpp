/*
 * Measures and draws report text and shapes with Qt. MakeQFont turns a font spec into a
 * pixel-sized Qt font, and the measurer and the painter canvas both use it, so text is drawn at
 * the widths it was measured with. The canvas keeps the brush colour, the text transparency and
 * the justification itself, because TextOut fills the cells and spreads the blanks by hand.
 * SetFont has to come before the first TextOut, since the constructor sets only pen and brush, and
 * SetTransparentText has to follow SetBrush, which resets that mode.
 */
#include "printing/Canvas.h"

#include <QPainter>
#include <QPen>
#include <cstdlib>

namespace {

// "Arial" and the library's default font are drawn with the metric-compatible free font.
void InstallSubstitutions() {
  // The static initialiser runs the lambda once, on the first font made.
  static const bool installed = [] {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    return true;
  }();
  (void)installed;
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFontSpec ReportFont() {
  TFontSpec font;
  font.Name = "Arial";
  font.Size = 8;
  return font;
}

// Rounds the magnitude and puts the sign back, so negative sizes mirror positive ones; the product
// is 64-bit to avoid overflow. 8 points at 96 dpi: 768 + 36 = 804, and 804 / 72 gives 11.
int32_t FontPixelHeight(int32_t points, int32_t dpi) {
  const int64_t product = int64_t{points} * dpi;
  const int64_t rounded = (std::llabs(product) + 36) / 72;
  return static_cast<int32_t>(product < 0 ? -rounded : rounded);
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): "м3" is D0 BC 33,
// three bytes, and counts as 2.
int32_t CharCount(std::string_view text) {
  int32_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// From offset 0 of "м3" this passes D0 and BC and returns 2; from the last character it returns
// the text size.
size_t NextCharOffset(std::string_view text, size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

QFont MakeQFont(const TFontSpec& spec, int32_t dpi) {
  InstallSubstitutions();
  QFont font(QString::fromStdString(spec.Name));
  // Qt accepts only pixel sizes above zero, hence the lower bound of 1.
  font.setPixelSize(std::max(1, FontPixelHeight(spec.Size, dpi)));
  font.setBold((spec.Style & fsBold) != 0);
  font.setItalic((spec.Style & fsItalic) != 0);
  font.setUnderline((spec.Style & fsUnderline) != 0);
  font.setStrikeOut((spec.Style & fsStrikeOut) != 0);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Red is the low byte: 0x00FF0000 becomes pure blue.
QColor ToQColor(TColor color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TFontTextMeasurer::TFontTextMeasurer(int32_t dpi) : dpi_(dpi) {}

void TFontTextMeasurer::SetFont(const TFontSpec& font) {
  // The metrics_ test matters because font_ starts as the default spec: a first call with that
  // same spec must still build the metrics.
  if (metrics_ && font == font_) return;
  font_ = font;
  metrics_.emplace(MakeQFont(font_, dpi_));
}

const QFontMetrics& TFontTextMeasurer::Metrics() {
  if (!metrics_) metrics_.emplace(MakeQFont(font_, dpi_));
  return *metrics_;
}

TTextExtent TFontTextMeasurer::TextExtent(std::string_view text) {
  const QFontMetrics& metrics = Metrics();
  // An empty text has no width but keeps the height of a cell.
  return {text.empty() ? 0 : metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

TPainterCanvas::TPainterCanvas(QPainter& painter, int32_t fontDpi)
    : painter_(painter), fontDpi_(fontDpi), measurer_(fontDpi) {
  SetPen(clBlack, 0);
  SetBrush(clWhite, false);
}

void TPainterCanvas::SetFont(const TFontSpec& font) {
  // Measurer and painter must change font together, or TextOut would place runs by the widths of
  // another font.
  measurer_.SetFont(font);
  painter_.setFont(MakeQFont(font, fontDpi_));
}

TTextExtent TPainterCanvas::TextExtent(std::string_view text) { return measurer_.TextExtent(text); }

void TPainterCanvas::SetPen(TColor color, int32_t style) {
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                             Qt::DashDotLine,    Qt::DashDotDotLine,
                                             Qt::NoPen,          Qt::SolidLine};
  QPen pen(ToQColor(color));
  pen.setStyle(style >= 0 && style <= 6 ? kStyles[style] : Qt::SolidLine);
  pen.setWidth(0);  // one device pixel at any scale
  painter_.setPen(pen);
}

void TPainterCanvas::SetBrush(TColor color, bool clear) {
  brushColor_ = color;
  brushClear_ = clear;
  // This overrides an earlier SetTransparentText.
  transparentText_ = clear;
  painter_.setBrush(clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(color)));
}

void TPainterCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  painter_.drawLine(x1, y1, x2, y2);
}

void TPainterCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right <= left || bottom <= top) return;
  // Qt's outline covers one pixel more than the width and height given, hence the - 1: left 10 and
  // right 20 give width 9 and touch columns 10 to 19.
  painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void TPainterCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right <= left || bottom <= top || brushClear_) return;
  painter_.fillRect(left, top, right - left, bottom - top, ToQColor(brushColor_));
}

void TPainterCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  if (text.empty()) return;
  const QFontMetrics& metrics = measurer_.Metrics();
  // Qt places text by its baseline, while y is the top of the cell.
  const int baseline = y + metrics.ascent();
  // The text colour goes through the painter's pen, so the line pen is saved here and put back at
  // the end.
  const QPen pen = painter_.pen();
  painter_.setPen(ToQColor(measurer_.Font().Color));
  auto drawRun = [&](int32_t at, const QString& run) {
    if (!transparentText_)
      painter_.fillRect(at, y, metrics.horizontalAdvance(run), metrics.height(),
                        ToQColor(brushColor_));
    painter_.drawText(at, baseline, run);
  };
  const QString whole = ToQString(text);
  // Also keeps a zero break count away from the divisions below.
  if (justifyBreaks_ <= 0 || justifyExtra_ == 0) {
    drawRun(x, whole);
  } else {
    // Each blank is widened by extra / breaks pixels, the first extra % breaks by one more.
    int32_t at = x, blank = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last word is drawn too. With extra 7 and breaks 3,
    // the first blank grows by 2 + 1 and the next two by 2, 7 in all.
    for (qsizetype i = 0; i <= whole.size(); ++i) {
      if (i < whole.size() && whole[i] != QLatin1Char(' ')) continue;
      const QString run = whole.mid(start, i - start);
      drawRun(at, run);
      at += metrics.horizontalAdvance(run);
      if (i < whole.size()) {
        at += metrics.horizontalAdvance(QLatin1Char(' ')) + justifyExtra_ / justifyBreaks_ +
              (blank < justifyExtra_ % justifyBreaks_ ? 1 : 0);
        ++blank;
      }
      start = i + 1;
    }
  }
  painter_.setPen(pen);
}

void TPainterCanvas::SetTextJustification(int32_t extra, int32_t breaks) {
  // Both values stay in force for each later TextOut until they are set again.
  justifyExtra_ = extra;
  justifyBreaks_ = breaks;
}

void TPainterCanvas::SetTransparentText() { transparentText_ = true; }
