#pragma once
// TVqPrintService owns what a report needs besides its content: the page count, a modeless
// preview window with its own printer, the print and page set-up dialogs, the page size and
// the printing loop. Pages are drawn by the virtual PaintPage (here: the OnDraw event;
// TVqPageCreate replays its recorded pages).
//
// The layout device: reports are laid out in the pixels of the preview window's printer and
// their texts measured in its resolution (real fonts). SetLayoutDevice replaces both by fixed
// metrics and a given measurer, so layouts can be checked with fixed widths; the preview then
// shows pages at those metrics. Fixed metrics describe the portrait page; in landscape its
// width and height are exchanged.
//
// Printing without a system printer: Qt's print dialog offers a PDF file, named after the job's
// title (else the preview caption) in the documents or home folder until the person picks
// another; Printer() can also be set to PDF output directly. A job that cannot start (no file
// can be written, the printer refuses) is reported in a box with the reason.
//
// Window thread only; needs the application object (the service creates its window). The
// service owns its preview window (created with the service, shown by ShowPreview, hidden when
// closed) and that window's printer. Copying is deleted.

#include <QPageLayout>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Method.h"
#include "printing/Canvas.h"

class QPrinter;
class TVq_PreviewForm;

// What a page is laid out for: resolution and the printable area in pixels and millimetres.
struct TPageMetrics {
  int32_t DpiX = 0;
  int32_t DpiY = 0;
  int32_t WidthPx = 0;
  int32_t HeightPx = 0;
  int32_t WidthMM = 0;
  int32_t HeightMM = 0;
  friend bool operator==(const TPageMetrics&, const TPageMetrics&) = default;
};

// The printable area of a printer as it is now (orientation applied).
TPageMetrics MetricsOf(const QPrinter& printer);

// Where a page is drawn: 0 the preview image, 1 the printer.
using TVqDrawTarget = int32_t;
constexpr TVqDrawTarget dtPreview = 0;
constexpr TVqDrawTarget dtPrinter = 1;

class TVqPrintService {
 public:
  using TDrawEvent = TMethod<void*, TCanvas*, int32_t, TVqDrawTarget>;

  TVqPrintService();
  virtual ~TVqPrintService();
  TVqPrintService(const TVqPrintService&) = delete;
  TVqPrintService& operator=(const TVqPrintService&) = delete;

  const std::string& PreviewerCaption() const { return previewerCaption_; }
  void SetPreviewerCaption(const std::string& caption);
  int32_t PageCount() const { return pageCount_; }
  // Negative counts become 0; a change is passed to the preview window.
  void SetPageCount(int32_t count);
  std::string PrintersTitle;
  QPageLayout::Orientation PrinterOrientation() const { return orientation_; }
  // Turns the preview's printer (and the layout device) at once.
  void SetPrinterOrientation(QPageLayout::Orientation orientation);

  TNotifyEvent OnCreate;  // never raised: no handler exists while the constructor runs
  TDrawEvent OnDraw;
  TNotifyEvent OnPreviewOpen;
  TNotifyEvent OnPreviewClose;  // never raised
  TNotifyEvent OnPrint;
  TNotifyEvent OnPrinterSetupChange;

  int32_t PreviewLanguage = 0;  // 0 English, 1 Russian, 2 Ukrainian
  int32_t FromPage = 0;
  int32_t ToPage = 0;

  TVq_PreviewForm* PreviewForm() const { return previewForm_.get(); }
  // The preview window's printer: used for layout, set-up and printing.
  QPrinter& Printer() const;

  // Shows the preview window on page 1 (modeless).
  void ShowPreview();
  // Draws page `pageNumber` (1-based) on `canvas`; here raises OnDraw.
  virtual void PaintPage(TCanvas& canvas, int32_t pageNumber, TVqDrawTarget target);
  // Prints pages FromPage..ToPage (kept within 1..PageCount) on the printer as one job; false
  // when there is nothing to print or the job could not start (then after a box that says why).
  virtual bool PrintPages();
  // The print button: the print dialog over 1..PageCount; OK prints the chosen range.
  void ExecutePrintDialog();
  // The printer set-up button: the page set-up dialog; OK re-lays the preview out.
  void ExecutePrinterSetup();
  // After either dialog's OK: the preview re-applies its zoom and OnPrinterSetupChange is raised.
  void PrinterChanged();

  int32_t PageWidthMM() const { return LayoutMetrics().WidthMM; }
  int32_t PageHeightMM() const { return LayoutMetrics().HeightMM; }

  // The layout device (see above).
  TPageMetrics LayoutMetrics() const;
  TTextMeasurer& Measurer();
  void SetLayoutDevice(const TPageMetrics& metrics, std::unique_ptr<TTextMeasurer> measurer);
  void ClearLayoutDevice();

 private:
  std::string previewerCaption_ = "Предварительный просмотр";
  int32_t pageCount_ = 0;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  std::unique_ptr<TVq_PreviewForm> previewForm_;
  std::optional<TPageMetrics> fixedMetrics_;
  std::unique_ptr<TTextMeasurer> fixedMeasurer_;
  std::unique_ptr<TFontTextMeasurer> printerMeasurer_;
};
