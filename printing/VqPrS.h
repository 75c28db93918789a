#pragma once
// TVqPrS, the report builder: turns bands of texts and a table of detail rows into one report
// page of lines and text boxes, laid out in the printer's pixels and recorded into the page
// opened by the last NewPage (TVqPageCreate), previewed and printed by the print service.
//
// A report is a list of bands and columns plus events:
// - bands (TBand): page headers, titles, two column-head lines, two summary lines, page
//   footers; each a list of texts with an alignment. Column heads and summaries hold one text
//   per column. Text bands have their own fonts; column heads, detail rows and summaries use
//   FontMaska.
// - columns: ColCount columns; column c is as wide as the text Maska[c] in FontMaska, or as the
//   widest text given to FitColumnToText(c) (bold, as texts are recorded) plus the cell padding
//   (a space's width each side, at least 3 pixels) when that is wider, plus one pixel; the grid
//   starts at the left margin, columns side by side. Detail column c holds one text per detail
//   row and has its own alignment (column 0 centred, 1..19 right, others left).
// - events, raised inside DrawPage: OnBeforPrintPage before anything is laid out,
//   OnBeforDetail(r) before detail row r, OnBeforSumm1 and OnBeforSumm2 before each summary
//   band (argument DetailCounter - 1); a summary event may fill its band's list.
//
// Use per report: SetColCount; ClearColumnTexts and FitColumnToText with every text the columns
// will show; FitPageToColumns (a grid wider than the portrait page is laid out on a landscape
// page, one wider than that in a smaller FontMaska); BeginDocument; per page NewPage, fill the
// detail columns and the band texts, set FirstDetail/DetailEnd, InitReport, DrawPage;
// EndDocument; SetPageCount; ShowPreview. Rows are not tested against the page height by
// DrawPage: a report that pages asks RowsPerPage() how many rows fit and gives each page at most
// that many.
//
// Texts wider than their box are cut after the first character that reaches the box's width.
// Every text is recorded in the bold style, in the name, size and colour of its band's font.
//
// DrawPage reports a missing text (Maska, a non-empty head or summary, or a detail line
// shorter than DetailEnd) by returning false with LastError() "List index out of bounds (n)";
// the objects recorded before it stay on the page. Nothing is thrown.
//
// Window thread only; event handlers run inside DrawPage. Owns its lists and fonts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Method.h"
#include "printing/VqPageCreate.h"

enum TAlignType : int32_t { vqAlign_Left = 0, vqAlign_Center = 1, vqAlign_Right = 2 };

enum TBand : int32_t {
  bandPageHeader1,
  bandPageHeader2,
  bandTitle1,
  bandTitle2,
  bandColumnHead1,
  bandColumnHead2,
  bandSummary1,
  bandSummary2,
  bandPageFooter1,
  bandPageFooter2,
  kBandCount
};

using TStringList = std::vector<std::string>;

// The design settings of one builder, as a report profile states them.
struct TReportDesign {
  int32_t OffsetLeft = 0;  // margins, millimetres
  int32_t OffsetTop = 0;
  int32_t OffsetBottom = 0;
  int32_t OffsetRight = 0;
  TFontSpec TextFont = ReportFont();   // page headers, titles and footers
  TFontSpec FontMaska = ReportFont();  // column heads, detail rows and summaries
  std::vector<int32_t> MaskWidths;     // per column: the mask is that many digits "0"
  std::array<TAlignType, kBandCount> Aligns{};  // per TBand
  std::string PreviewerCaption = "Предварительный просмотр";
};

class TVqPrS : public TVqPageCreate {
 public:
  static constexpr int32_t kMaxColumns = 256;
  using TPrintPageEvent = TMethod<TVqPrS*>;
  using TDetailEvent = TMethod<int32_t>;

  TVqPrS();
  ~TVqPrS() override;

  // Margins, fonts, masks, band alignments and caption from `design`.
  void ApplyDesign(const TReportDesign& design);

  // Bands. Lines(b) is the band's list (assigning to it copies); Align and Font per band.
  TStringList& Lines(TBand band) { return bands_[band]; }
  const TStringList& Lines(TBand band) const { return bands_[band]; }
  TAlignType Align(TBand band) const { return aligns_[band]; }
  void SetAlign(TBand band, TAlignType align) { aligns_[band] = align; }
  // The font of a text band; column heads and summaries answer FontMaska.
  const TFontSpec& Font(TBand band) const;
  void SetFont(TBand band, const TFontSpec& font);

  TStringList& PageHeader1() { return bands_[bandPageHeader1]; }
  TStringList& PageHeader2() { return bands_[bandPageHeader2]; }
  TStringList& Title1() { return bands_[bandTitle1]; }
  TStringList& Title2() { return bands_[bandTitle2]; }
  TStringList& ColumnHead1() { return bands_[bandColumnHead1]; }
  TStringList& ColumnHead2() { return bands_[bandColumnHead2]; }
  TStringList& Summary1() { return bands_[bandSummary1]; }
  TStringList& Summary2() { return bands_[bandSummary2]; }
  TStringList& PageFooter1() { return bands_[bandPageFooter1]; }
  TStringList& PageFooter2() { return bands_[bandPageFooter2]; }
  // One text per column: the column's width in FontMaska.
  TStringList Maska;
  TFontSpec FontMaska;

  // Margins in millimetres.
  int32_t OffsetLeft = 0;
  int32_t OffsetTop = 0;
  int32_t OffsetBottom = 0;
  int32_t OffsetRight = 0;

  int32_t ColCount() const { return colCount_; }
  // Values above 256 become 256 (below 0, 0); every column below the count gets a list.
  void SetColCount(int32_t count);

  // Detail column c (0..255; made on first use).
  TStringList& GetDetailColumn(int32_t c);
  void SetDetailColumn(int32_t c, const TStringList& lines) { GetDetailColumn(c) = lines; }
  TAlignType GetAlignDetailColumn(int32_t c) const;
  void SetAlignDetailColumn(int32_t c, TAlignType align);
  // Empties detail columns 0..count-1.
  void ClearDetails(int32_t count);
  // Appends one row: cell c to detail column c.
  void AddDetailRow(const TStringList& cells);
  // Column c becomes at least as wide as `text` recorded in FontMaska plus the cell padding (the
  // widest text given is kept until ClearColumnTexts).
  void FitColumnToText(int32_t c, std::string_view text);
  void ClearColumnTexts();

  TPrintPageEvent OnBeforPrintPage;
  TDetailEvent OnBeforDetail;
  TDetailEvent OnBeforSumm1;
  TDetailEvent OnBeforSumm2;

  int32_t FirstDetail = 0;  // first detail row DrawPage lays out
  int32_t DetailEnd = 0;    // end of the detail rows (exclusive)
  int32_t DetailCounter = 0;  // rows laid out since construction; never reset
  int32_t PixelsPerMMX = 0;
  int32_t PixelsPerMMY = 0;
  int32_t PrintableWidth = 0;   // millimetres
  int32_t PrintableHeight = 0;  // millimetres

  // Measures the printer and the margins; after every printer change and before DrawPage.
  void InitReport();
  // Lays one page out into the open page; false (see LastError) when a text is missing.
  bool DrawPage();
  const std::string& LastError() const { return lastError_; }
  // Column c's width in printer pixels without its right line: its mask's width in FontMaska,
  // or its widest text's plus the cell padding when that is wider.
  int32_t ColumnWidth(int32_t c);
  // The width of the ColCount columns in printer pixels, each column plus one pixel.
  int32_t GridWidth();
  // The right edge of the column grid in printer pixels: the left margin (whole pixels per
  // millimetre) plus GridWidth. Needs InitReport.
  int32_t GridRight();
  // The page's width between the margins in the printer's pixels, at its real resolution.
  double PrintableWidthPixels() const;
  // Turns the page so that no column is cut: portrait when the grid, at FontMaska's exact size
  // in points (not the printer's whole-pixel size), fits the portrait page's
  // PrintableWidthPixels, else landscape; a grid wider than the landscape page is laid out in the
  // largest smaller FontMaska size with which it fits (the font given is restored at the next
  // call). The same choice at every resolution. Runs InitReport; called once per report, before
  // BeginDocument.
  void FitPageToColumns();
  // How many detail rows, from FirstDetail, fit above the bottom margin together with the
  // bands as they are now set (a summary band counts when it has lines or its event is
  // assigned). At least 1, so paging always moves on. Needs InitReport.
  int32_t RowsPerPage();

 private:
  class TLayout;
  std::array<TStringList, kBandCount> bands_;
  std::array<TAlignType, kBandCount> aligns_{};
  std::array<TFontSpec, kBandCount> fonts_;
  std::array<std::unique_ptr<TStringList>, kMaxColumns> details_;
  std::array<TAlignType, kMaxColumns> detailAligns_{};
  // The widest text given to FitColumnToText per column, with its width when measured.
  struct TColumnText {
    std::string text;
    int32_t width = 0;
  };
  // Per column below ColCount: its widest text's width plus the cell padding (0: none given),
  // recorded in FontMaska.
  std::vector<int32_t> FittedTextWidths();
  // The exact pixel height of FontMaska's size on the printer over the whole pixels it is given.
  double FontRounding() const;
  // Whether the grid at FontMaska's exact size fits PrintableWidthPixels.
  bool GridFits();
  std::array<TColumnText, kMaxColumns> columnTexts_;
  // The FontMaska the last fit was given, while the fit has it shrunk to `shrunkFont_`.
  std::optional<TFontSpec> fitFont_;
  TFontSpec shrunkFont_;
  int32_t colCount_ = 0;
  std::string lastError_;
};
