#pragma once
// The surfaces report pages are measured and drawn on.
//
// TTextMeasurer gives the extent of a text in the current font, in the pixels of one device
// (the printer a report is laid out for). Two measurers exist: TFontTextMeasurer uses the real
// font at the device's resolution ("Arial" is drawn as Liberation Sans), TFixedTextMeasurer
// gives every character one fixed width, so layouts can be checked to the pixel.
// TCanvas adds what the page objects draw with: pen, brush, lines, rectangles and text cells
// placed by their top-left corner, as the pages were recorded. TPainterCanvas draws on a
// QPainter (the preview image, a printer, a PDF file).
//
// Texts are UTF-8; a character is one code point. Font sizes are points; a font of size s is
// s * dpi / 72 pixels high (rounded) on a device of `dpi` pixels per inch.
//
// Window thread only (Qt fonts). A canvas does not own its painter; the painter outlives it.

#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

// Colours as 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;

// Font style set, one bit per style.
enum TFontStyleBits : uint8_t { fsBold = 0x01, fsItalic = 0x02, fsUnderline = 0x04, fsStrikeOut = 0x08 };

struct TFontSpec {
  std::string Name = "MS Sans Serif";  // the component library's default font
  int32_t Size = 8;                    // points
  TColor Color = clBlack;
  uint8_t Style = 0;  // TFontStyleBits
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// The font the report forms use: Arial, 8 points (11 pixels on a 96-ppi screen), no style.
TFontSpec ReportFont();

// Pixel height of a `points` font on a device with `dpi` pixels per inch, rounded.
int32_t FontPixelHeight(int32_t points, int32_t dpi);

// The number of characters (code points) of a UTF-8 text.
int32_t CharCount(std::string_view text);
// Byte offset of the character after the one starting at `pos` (pos < text size).
size_t NextCharOffset(std::string_view text, size_t pos);

struct TTextExtent {
  int32_t cx = 0;  // width
  int32_t cy = 0;  // height of the font's character cell
  friend bool operator==(const TTextExtent&, const TTextExtent&) = default;
};

class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  virtual void SetFont(const TFontSpec& font) = 0;
  virtual const TFontSpec& Font() const = 0;
  // Widths never shrink when characters are appended (no kerning).
  virtual TTextExtent TextExtent(std::string_view text) = 0;
};

// Every character is `charWidth` pixels wide and every text `cellHeight` high, whatever the font.
class TFixedTextMeasurer : public TTextMeasurer {
 public:
  TFixedTextMeasurer(int32_t charWidth, int32_t cellHeight)
      : charWidth_(charWidth), cellHeight_(cellHeight) {}
  void SetFont(const TFontSpec& font) override { font_ = font; }
  const TFontSpec& Font() const override { return font_; }
  TTextExtent TextExtent(std::string_view text) override {
    return {CharCount(text) * charWidth_, cellHeight_};
  }

 private:
  int32_t charWidth_;
  int32_t cellHeight_;
  TFontSpec font_;
};

// The Qt font for `spec` on a device of `dpi` pixels per inch (pixel-sized, unhinted, no
// kerning, so widths scale with the device and prefixes never measure wider than the whole).
QFont MakeQFont(const TFontSpec& spec, int32_t dpi);

// Real fonts at `dpi` pixels per inch.
class TFontTextMeasurer : public TTextMeasurer {
 public:
  explicit TFontTextMeasurer(int32_t dpi);
  void SetFont(const TFontSpec& font) override;
  const TFontSpec& Font() const override { return font_; }
  TTextExtent TextExtent(std::string_view text) override;
  int32_t Dpi() const { return dpi_; }
  const QFontMetrics& Metrics();

 private:
  int32_t dpi_;
  TFontSpec font_;
  std::optional<QFontMetrics> metrics_;
};

// Pen styles of lines: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear, 6 inside
// frame (drawn solid).
class TCanvas : public TTextMeasurer {
 public:
  virtual void SetPen(TColor color, int32_t style) = 0;
  // A solid brush also makes text cells opaque in its colour; a clear brush makes them
  // transparent.
  virtual void SetBrush(TColor color, bool clear) = 0;
  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // Border with the pen, inside filled with the brush (unless clear); right and bottom excluded.
  virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Filled with the brush, no border; right and bottom excluded.
  virtual void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // A text cell whose top-left corner is (x, y), in the font's colour.
  virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
  // The next TextOut spreads `extra` pixels over its `breaks` blanks; (0, 0) ends that.
  virtual void SetTextJustification(int32_t extra, int32_t breaks) = 0;
  // Text cells drawn without filling behind the glyphs.
  virtual void SetTransparentText() = 0;
};

// Draws on a painter whose coordinates are the device pixels the page was recorded in. Fonts
// are sized for `fontDpi` pixels per inch (the printer's resolution).
class TPainterCanvas : public TCanvas {
 public:
  TPainterCanvas(QPainter& painter, int32_t fontDpi);
  void SetFont(const TFontSpec& font) override;
  const TFontSpec& Font() const override { return measurer_.Font(); }
  TTextExtent TextExtent(std::string_view text) override;
  void SetPen(TColor color, int32_t style) override;
  void SetBrush(TColor color, bool clear) override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void TextOut(int32_t x, int32_t y, std::string_view text) override;
  void SetTextJustification(int32_t extra, int32_t breaks) override;
  void SetTransparentText() override;

 private:
  QPainter& painter_;
  int32_t fontDpi_;
  TFontTextMeasurer measurer_;
  TColor brushColor_ = clWhite;
  bool brushClear_ = false;
  bool transparentText_ = false;
  int32_t justifyExtra_ = 0;
  int32_t justifyBreaks_ = 0;
};

// 0x00BBGGRR as a Qt colour.
QColor ToQColor(TColor color);
