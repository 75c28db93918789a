/*
 * Lays out a report page, text bands around a table, and works out the column widths, page
 * direction and row count the table needs. TLayout carries a running Y through the bands in print
 * order, either recording objects or just measuring, and RowsPerPage uses the measuring kind.
 * InitReport has to run before a layout, and again when the direction or margins change, because
 * it sets the scale and printable size. A column is as wide as its mask or its widest text from
 * FitColumnToText, and FitPageToColumns chooses direction and font size by those widths.
 */
#include "printing/VqPrS.h"

#include <algorithm>

#include "printing/PageObjects.h"
#include "printing/WrapDrawText.h"

namespace {

// Columns beyond these get their list on the first GetDetailColumn.
constexpr int32_t kInitialDetailLists = 20;
// A cell's text is set 3 pixels in from one of its column's lines (a summary's one more); a
// column fitted to its texts keeps a space's width on each side of them (at least those 3
// pixels), so the texts of neighbouring columns read apart.
constexpr int32_t kCellOffset = 3;

// Texts are recorded bold in their band's font.
TFontSpec RecordedFont(TFontSpec font) {
  // UseFont gives the text box a name, size and colour but no style, so the style to measure with
  // is taken from a fresh TRptEdit.
  font.Style = TRptEdit().FontStyle;
  return font;
}

struct TCellAlign {
  uint32_t flags;
  int32_t offset;  // from the column's left border
};

// A cell's box is as wide as its column, so the offset shifts the whole box. With x 100 and cx_ 50
// the column's right line is at 151, and a right-aligned box runs from 97 to 148.
TCellAlign CellAlign(TAlignType align) {
  switch (align) {
    case vqAlign_Right: return {wdtRight, -3};
    case vqAlign_Center: return {wdtCenter, 0};
    default: return {0, 3};
  }
}

uint32_t SectionFlags(TAlignType align) {
  if (align == vqAlign_Right) return wdtRight;
  return align == vqAlign_Center ? uint32_t{wdtCenter} : 0u;
}

}  // namespace

// One pass over a page. Recording passes raise the events, read the texts and record objects;
// a dry pass only follows the running position Y (whole millimetres).
class TVqPrS::TLayout {
 public:
  TLayout(TVqPrS& report, bool record) : r_(report), record_(record), m_(report.Measurer()) {
    // At least 1, because the bands divide by ky_; InitReport gives 0 for a resolution below 26
    // dpi.
    kx_ = std::max(1, r_.PixelsPerMMX);
    ky_ = std::max(1, r_.PixelsPerMMY);
    // Taken once per pass: a text that an event gives to FitColumnToText changes the widths from
    // the next pass on.
    fitted_ = r_.FittedTextWidths();
  }

  // Lays the page out with detail rows first..end-1; false when a text is missing.
  bool Run(int32_t first, int32_t end) {
    // Comes before OffsetTop and the band lines are read, so what the event sets there counts for
    // this page.
    if (record_ && r_.OnBeforPrintPage) r_.OnBeforPrintPage(&r_);
    y_ = r_.OffsetTop;
    TextSection(bandPageHeader1);
    TextSection(bandPageHeader2);
    TextSection(bandTitle1);
    TextSection(bandTitle2);
    HeadBand(bandColumnHead1);
    HeadBand(bandColumnHead2);
    for (int32_t row = first; ok_ && row < end; ++row) DetailRow(row);
    y_ += 1;
    SummaryBand(bandSummary1, r_.OnBeforSumm1);
    y_ += 1;
    SummaryBand(bandSummary2, r_.OnBeforSumm2);
    // cy_ still holds the height of the last text measured, which leaves a gap of about one line
    // above the footers.
    y_ += cy_ / ky_;
    TextSection(bandPageFooter1);
    TextSection(bandPageFooter2);
    return ok_;
  }

  int32_t Y() const { return y_; }
  int32_t MissingIndex() const { return missing_; }

 private:
  const std::string* At(const TStringList& list, int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(list.size())) return &list[static_cast<size_t>(index)];
    // Keeps the first index that failed, which DrawPage puts in its message. Once ok_ is false the
    // later bands draw nothing.
    if (ok_) missing_ = index;
    ok_ = false;
    return nullptr;
  }

  void Measure(const std::string& text) {
    const TTextExtent extent = m_.TextExtent(text);
    cx_ = extent.cx;
    cy_ = extent.cy;
  }

  void Line(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (!record_) return;
    TRptLine& line = r_.LinePrototype();
    line.Clear();
    line.Left = left;
    line.Top = top;
    line.Width = width;
    line.Height = height;
    r_.AddObject(line);
  }

  void Text(const std::string& text, uint32_t flags, int32_t left, int32_t top, int32_t width,
            int32_t height) {
    if (!record_) return;
    TRptEdit& box = r_.TextPrototype();
    // The font fields stay as UseFont left them, so a band must call UseFont before its first
    // text.
    box.Flags = flags;
    box.Left = left;
    box.Top = top;
    box.Width = width;
    box.Height = height;
    box.Text = text;
    r_.AddObject(box);
  }

  // Clears the text prototype and gives it (and the measurer) `font`.
  void UseFont(const TFontSpec& font) {
    TRptEdit& box = r_.TextPrototype();
    box.Clear();
    box.FontName = font.Name;
    box.FontSize = font.Size;
    box.FontColor = font.Color;
    m_.SetFont(font);
  }

  void TextSection(TBand band) {
    if (!ok_) return;
    UseFont(r_.Font(band));
    const uint32_t flags = SectionFlags(r_.Align(band));
    const int32_t L = r_.OffsetLeft, W = r_.PrintableWidth, H = r_.PrintableHeight;
    for (const std::string& line : r_.Lines(band)) {
      int32_t width = W * kx_, height = H * ky_;
      if (band == bandPageHeader2) {
        width = (W + L) * kx_;
        height = (H - y_) * ky_ - y_;
      }
      const int32_t top = y_ * ky_;
      Measure(line);
      // Y moves in whole millimetres: with cy_ 50 and ky_ 11 it goes up by 4, and the next line
      // starts 44 pixels lower. Both kinds of pass do the same sum and so agree on where a page
      // ends.
      y_ += cy_ / ky_;
      Text(line, flags, L * kx_, top, width, height);
    }
  }

  // Measures mask c into (cx, cy); false when it is missing.
  bool MeasureMask(int32_t c) {
    const std::string* mask = At(r_.Maska, c);
    if (!mask) return false;
    Measure(*mask);
    // A fitted text can widen the column but not narrow it, and the height stays the mask's.
    if (c < static_cast<int32_t>(fitted_.size())) cx_ = std::max(cx_, fitted_[static_cast<size_t>(c)]);
    return true;
  }

  void HeadBand(TBand band) {
    const TStringList& heads = r_.Lines(band);
    // A band without texts takes no height. One with fewer texts than columns passes a dry pass,
    // which does not look at them, and fails when recorded.
    if (!ok_ || heads.empty()) return;
    UseFont(r_.FontMaska);
    const TCellAlign align = CellAlign(r_.Align(band));
    const int32_t top = y_ * ky_;
    int32_t x = r_.OffsetLeft * kx_;
    for (int32_t c = 0; c < r_.ColCount(); ++c) {
      if (!MeasureMask(c)) return;
      // Band 1 draws the top edge of the head and band 2 the bottom edge, with no line between
      // them.
      if (band == bandColumnHead1) {
        Line(x, top - 5, cx_ + 1, 0);
        Line(x, top - 5, 0, cy_ + 1);
        Line(x + cx_ + 1, top - 5, 0, cy_ + 1);
      } else {
        Line(x, top + cy_, cx_ + 1, 0);
        Line(x, top, 0, cy_ + 1);
        Line(x + cx_ + 1, top, 0, cy_ + 1);
      }
      if (record_) {
        const std::string* head = At(heads, c);
        if (!head) return;
        Text(*head, align.flags, x + align.offset, top - 1, cx_ + 1, 0);
      }
      // One pixel more than the text width, so this column's right line and the next one's left
      // line share the same x. GridWidth adds up the same steps.
      x += cx_ + 1;
    }
    y_ += cy_ / ky_ + 1;
  }

  void DetailRow(int32_t row) {
    UseFont(r_.FontMaska);
    // The cells are looked up after the event, so it can still fill in this row.
    if (record_ && r_.OnBeforDetail) r_.OnBeforDetail(row);
    const int32_t top = y_ * ky_;
    int32_t x = r_.OffsetLeft * kx_;
    for (int32_t c = 0; c < r_.ColCount(); ++c) {
      const TCellAlign align = CellAlign(r_.GetAlignDetailColumn(c));
      if (!MeasureMask(c)) return;
      // The lines reach past the next row's top, which leaves no gap between rows: with cy_ 50 and
      // ky_ 11 they end 62 pixels down, and the next row starts at 55.
      Line(x, top + cy_ + ky_ + 1, cx_ + 1, 0);
      Line(x, top, 0, cy_ + ky_ + 1);
      Line(x + cx_ + 1, top, 0, cy_ + ky_ + 1);
      if (record_) {
        const std::string* cell = At(r_.GetDetailColumn(c), row);
        if (!cell) return;
        Text(*cell, align.flags, x + align.offset, top + ky_ - 1, cx_ + 1, 0);
      }
      x += cx_ + 1;
    }
    // Counted in recording passes alone, so RowsPerPage leaves it as it is. The summary events
    // receive it less one.
    if (record_) ++r_.DetailCounter;
    y_ += cy_ / ky_ + 1;
  }

  void SummaryBand(TBand band, const TDetailEvent& event) {
    if (!ok_) return;
    UseFont(r_.FontMaska);
    if (record_ && event) event(r_.DetailCounter - 1);
    const TStringList& texts = r_.Lines(band);
    // A dry pass does not raise the event that may fill the texts, so with an event set it keeps
    // room for the band even when the band is empty now.
    if (texts.empty() && (record_ || !event)) return;
    const TCellAlign align = CellAlign(r_.Align(band));
    // Band 2 reaches one millimetre higher, joining band 1.
    const int32_t rise = band == bandSummary1 ? 1 : 2;
    const int32_t top = y_ * ky_;
    int32_t x = r_.OffsetLeft * kx_;  // summaries start at the left margin, under the grid
    for (int32_t c = 0; c < r_.ColCount(); ++c) {
      if (!MeasureMask(c)) return;
      Line(x, top + cy_ + 1, cx_ + 1, 0);
      Line(x, (y_ - rise) * ky_, 0, cy_ + rise * ky_ + 1);
      Line(x + cx_ + 1, (y_ - rise) * ky_, 0, cy_ + rise * ky_ + 1);
      if (record_) {
        const std::string* text = At(texts, c);
        if (!text) return;
        Text(*text, align.flags, x + align.offset + 1, top - 1, cx_ + 1, 0);
      }
      x += cx_ + 1;
    }
    y_ += cy_ / ky_ + 1;
  }

  TVqPrS& r_;
  const bool record_;
  TTextMeasurer& m_;
  int32_t kx_ = 1;
  int32_t ky_ = 1;
  std::vector<int32_t> fitted_;
  int32_t y_ = 0;
  int32_t cx_ = 0;
  int32_t cy_ = 0;
  bool ok_ = true;
  int32_t missing_ = 0;
};

TVqPrS::TVqPrS() {
  for (int32_t c = 0; c < kInitialDetailLists; ++c) details_[static_cast<size_t>(c)] = std::make_unique<TStringList>();
  // Filled first, then overridden for the first twenty columns; the columns after those stay
  // left-aligned.
  detailAligns_.fill(vqAlign_Left);
  detailAligns_[0] = vqAlign_Center;
  for (int32_t c = 1; c < kInitialDetailLists; ++c) detailAligns_[static_cast<size_t>(c)] = vqAlign_Right;
  aligns_.fill(vqAlign_Left);
}

TVqPrS::~TVqPrS() = default;

void TVqPrS::ApplyDesign(const TReportDesign& design) {
  OffsetLeft = design.OffsetLeft;
  OffsetTop = design.OffsetTop;
  OffsetBottom = design.OffsetBottom;
  OffsetRight = design.OffsetRight;
  // The column heads and summaries are left out because Font answers FontMaska for them.
  for (TBand band : {bandPageHeader1, bandPageHeader2, bandTitle1, bandTitle2, bandPageFooter1,
                     bandPageFooter2})
    fonts_[band] = design.TextFont;
  FontMaska = design.FontMaska;
  Maska.clear();
  // A width of 6 gives the mask "000000", whose measured width is the least the column can have. A
  // negative width gives an empty mask.
  for (int32_t width : design.MaskWidths) Maska.push_back(std::string(static_cast<size_t>(std::max(0, width)), '0'));
  for (int32_t band = 0; band < kBandCount; ++band) aligns_[band] = design.Aligns[band];
  SetPreviewerCaption(design.PreviewerCaption);
}

const TFontSpec& TVqPrS::Font(TBand band) const {
  if (band == bandColumnHead1 || band == bandColumnHead2 || band == bandSummary1 ||
      band == bandSummary2)
    return FontMaska;
  return fonts_[band];
}

// The column heads, summaries and detail rows share FontMaska, so setting it through one band
// changes them all, and the column widths with them.
void TVqPrS::SetFont(TBand band, const TFontSpec& font) {
  if (band == bandColumnHead1 || band == bandColumnHead2 || band == bandSummary1 ||
      band == bandSummary2)
    FontMaska = font;
  else
    fonts_[band] = font;
}

// Maska is not extended here. It needs a mask for each column, or the layout stops at the first
// one missing.
void TVqPrS::SetColCount(int32_t count) {
  colCount_ = std::clamp(count, 0, kMaxColumns);
  for (int32_t c = 0; c < colCount_; ++c) GetDetailColumn(c);
}

// An index out of range is moved to the nearest column, so -1 gives column 0 and not an error.
TStringList& TVqPrS::GetDetailColumn(int32_t c) {
  auto& slot = details_[static_cast<size_t>(std::clamp(c, 0, kMaxColumns - 1))];
  if (!slot) slot = std::make_unique<TStringList>();
  return *slot;
}

TAlignType TVqPrS::GetAlignDetailColumn(int32_t c) const {
  return detailAligns_[static_cast<size_t>(std::clamp(c, 0, kMaxColumns - 1))];
}

void TVqPrS::SetAlignDetailColumn(int32_t c, TAlignType align) {
  detailAligns_[static_cast<size_t>(std::clamp(c, 0, kMaxColumns - 1))] = align;
}

void TVqPrS::ClearDetails(int32_t count) {
  for (int32_t c = 0; c < std::min(count, kMaxColumns); ++c) GetDetailColumn(c).clear();
}

// Each cell goes to the end of its own column's list. A row with fewer cells than the others
// leaves the later columns one entry behind, and their next text then lands in this row.
void TVqPrS::AddDetailRow(const TStringList& cells) {
  for (size_t c = 0; c < cells.size() && c < static_cast<size_t>(kMaxColumns); ++c)
    GetDetailColumn(static_cast<int32_t>(c)).push_back(cells[c]);
}

void TVqPrS::InitReport() {
  const TPageMetrics metrics = LayoutMetrics();
  // The factor is inches per millimetre. The result is cut to a whole number: 300 dpi gives 11,
  // not 11.81.
  PixelsPerMMX = static_cast<int32_t>(metrics.DpiX * 0.0393700787);
  PixelsPerMMY = static_cast<int32_t>(metrics.DpiY * 0.0393700787);
  PrintableHeight = PageHeightMM() - OffsetTop - OffsetBottom;
  PrintableWidth = PageWidthMM() - OffsetLeft - OffsetRight;
}

bool TVqPrS::DrawPage() {
  lastError_.clear();
  TLayout layout(*this, true);
  // When a text is missing, the objects recorded before it stay on the page.
  if (layout.Run(FirstDetail, DetailEnd)) return true;
  lastError_ = "List index out of bounds (" + std::to_string(layout.MissingIndex()) + ")";
  return false;
}

void TVqPrS::FitColumnToText(int32_t c, std::string_view text) {
  if (c < 0 || c >= kMaxColumns || text.empty()) return;
  TTextMeasurer& measurer = Measurer();
  measurer.SetFont(RecordedFont(FontMaska));
  const int32_t width = measurer.TextExtent(text).cx;
  // The text is kept as well as its width, because FittedTextWidths measures it again in the font
  // and resolution in force by then.
  TColumnText& widest = columnTexts_[static_cast<size_t>(c)];
  if (width <= widest.width) return;
  widest.text.assign(text);
  widest.width = width;
}

void TVqPrS::ClearColumnTexts() { columnTexts_.fill(TColumnText{}); }

std::vector<int32_t> TVqPrS::FittedTextWidths() {
  TTextMeasurer& measurer = Measurer();
  // Put back before returning, so a caller can go on measuring in the font it had set.
  const TFontSpec font = measurer.Font();
  measurer.SetFont(RecordedFont(FontMaska));
  // A space 8 pixels wide gives a padding of 16; one of 2 pixels gives 6, from the lower limit of
  // 3 a side.
  const int32_t padding = 2 * std::max(kCellOffset, measurer.TextExtent(" ").cx);
  std::vector<int32_t> widths(static_cast<size_t>(colCount_), 0);
  for (int32_t c = 0; c < colCount_; ++c) {
    const std::string& text = columnTexts_[static_cast<size_t>(c)].text;
    // A column with no text keeps 0, which leaves its width to the mask.
    if (!text.empty()) widths[static_cast<size_t>(c)] = measurer.TextExtent(text).cx + padding;
  }
  measurer.SetFont(font);
  return widths;
}

int32_t TVqPrS::ColumnWidth(int32_t c) {
  if (c < 0 || c >= colCount_) return 0;
  const int32_t fitted = FittedTextWidths()[static_cast<size_t>(c)];
  TTextMeasurer& measurer = Measurer();
  // The mask is measured in FontMaska as it stands and the fitted text in the recorded style, just
  // as the layout does it.
  measurer.SetFont(FontMaska);
  const int32_t mask =
      c < static_cast<int32_t>(Maska.size()) ? measurer.TextExtent(Maska[static_cast<size_t>(c)]).cx : 0;
  return std::max(mask, fitted);
}

int32_t TVqPrS::GridWidth() {
  const std::vector<int32_t> fitted = FittedTextWidths();
  TTextMeasurer& measurer = Measurer();
  measurer.SetFont(FontMaska);
  int32_t width = 0;
  // Masks 50 and 70 pixels wide with no fitted texts give 51 + 71 = 122. Columns without a mask
  // are not counted.
  for (int32_t c = 0; c < colCount_ && c < static_cast<int32_t>(Maska.size()); ++c)
    width += std::max(measurer.TextExtent(Maska[static_cast<size_t>(c)]).cx, fitted[static_cast<size_t>(c)]) + 1;
  return width;
}

int32_t TVqPrS::GridRight() { return OffsetLeft * PixelsPerMMX + GridWidth(); }

double TVqPrS::PrintableWidthPixels() const {
  const TPageMetrics metrics = LayoutMetrics();
  // Uses the real resolution, not the whole PixelsPerMMX: at 300 dpi, margins of 20 mm together
  // take 236.2 pixels, where the whole number would give 220.
  return metrics.WidthPx - (OffsetLeft + OffsetRight) * (metrics.DpiX / 25.4);
}

double TVqPrS::FontRounding() const {
  const int32_t dpi = LayoutMetrics().DpiY;
  const int32_t pixels = FontPixelHeight(FontMaska.Size, dpi);
  // The exact height over the whole-pixel one. Size 10 at 300 dpi is 41.67 pixels; if the font is
  // 42 high, the ratio is 0.992 and the grid counts as slightly narrower than measured.
  return pixels > 0 ? FontMaska.Size * dpi / 72.0 / pixels : 1.0;
}

bool TVqPrS::GridFits() { return GridWidth() * FontRounding() <= PrintableWidthPixels(); }

// Portrait or landscape is chosen by the grid's width at FontMaska's exact size (the printer's
// font is a whole number of pixels high, about 1 % off at 300 dpi), compared in pixels at the
// page's real resolution: the same choice at every resolution. A grid the choice keeps on a page
// may pass into the right margin by that rounding. The grid starts at the whole-pixel left
// margin, never right of the real one.
void TVqPrS::FitPageToColumns() {
  // Undoes the shrinking of an earlier call, unless the font has been changed since. Without this
  // the size could go down from call to call and not come back when the columns get narrower.
  if (fitFont_ && FontMaska == shrunkFont_) FontMaska = *fitFont_;
  fitFont_.reset();
  SetPrinterOrientation(QPageLayout::Portrait);
  InitReport();
  if (GridFits()) return;
  SetPrinterOrientation(QPageLayout::Landscape);
  InitReport();
  // From here the page stays landscape and the size drops by one until the grid fits. It stops at
  // 1, where the grid may still be too wide.
  const TFontSpec given = FontMaska;
  while (FontMaska.Size > 1 && !GridFits()) --FontMaska.Size;
  // Nothing was shrunk, so fitFont_ stays empty and the next call has nothing to undo.
  if (FontMaska == given) return;
  fitFont_ = given;
  shrunkFont_ = FontMaska;
}

int32_t TVqPrS::RowsPerPage() {
  // The end of a page grows by the same step per row; one and two rows give it.
  TLayout one(*this, false);
  one.Run(0, 1);
  TLayout two(*this, false);
  two.Run(0, 2);
  // When a mask is missing both passes stop at the same Y; the lower limit keeps the division
  // below from being by zero.
  const int32_t perRow = std::max(1, two.Y() - one.Y());
  const int32_t room = OffsetTop + PrintableHeight - one.Y();
  // If one row ends the page at 60, two at 65 and the limit is 250, room is 190 and 1 + 190 / 5
  // gives 39 rows. A page too short for even one row still gets one.
  return room < 0 ? 1 : 1 + room / perRow;
}
