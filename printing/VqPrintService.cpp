/*
 * Runs preview, printing and page set-up on the one printer that belongs to the preview window, so
 * a change made in either dialog carries over to the next job. ExecutePrintDialog stores the
 * chosen range in FromPage and ToPage and then calls PrintPages, which hands the pages one by one
 * to the virtual PaintPage. LayoutMetrics and Measurer answer from the fixed device where one is
 * set, otherwise from that printer. On OK both dialogs go through PrinterChanged, and the print
 * dialog does so before the job starts.
 */
#include "printing/VqPrintService.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <utility>

#include "platform/MessageService.h"
#include "printing/PrintTarget.h"
#include "printing/VqPreviewForm.h"

namespace {

// The print dialog over pages 1..pageCount; on OK the chosen range (0, 0: all pages).
std::optional<std::pair<int32_t, int32_t>> RunPrintDialog(QPrinter& printer, int32_t pageCount,
                                                          QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, pageCount);
  dialog.setFromTo(1, pageCount);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (dialog.printRange() != QAbstractPrintDialog::PageRange) return std::pair{0, 0};
  return std::pair{static_cast<int32_t>(dialog.fromPage()), static_cast<int32_t>(dialog.toPage())};
}

}  // namespace

TPageMetrics MetricsOf(const QPrinter& printer) {
  TPageMetrics m;
  m.DpiX = printer.logicalDpiX();
  m.DpiY = printer.logicalDpiY();
  m.WidthPx = printer.width();
  m.HeightPx = printer.height();
  m.WidthMM = printer.widthMM();
  m.HeightMM = printer.heightMM();
  return m;
}

TVqPrintService::TVqPrintService() : previewForm_(std::make_unique<TVq_PreviewForm>()) {
  previewForm_->setWindowTitle(QString::fromStdString(previewerCaption_));
  Printer().setPageOrientation(orientation_);
  if (OnCreate) OnCreate(this);
}

// Defined here, where TVq_PreviewForm is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
TVqPrintService::~TVqPrintService() = default;

QPrinter& TVqPrintService::Printer() const { return previewForm_->Printer(); }

void TVqPrintService::SetPreviewerCaption(const std::string& caption) {
  if (caption == previewerCaption_) return;
  previewerCaption_ = caption;
  previewForm_->setWindowTitle(QString::fromStdString(caption));
}

void TVqPrintService::SetPageCount(int32_t count) {
  count = std::max(count, 0);
  if (count == pageCount_) return;
  pageCount_ = count;
  previewForm_->SetPageTotal(count);
}

void TVqPrintService::SetPrinterOrientation(QPageLayout::Orientation orientation) {
  orientation_ = orientation;
  Printer().setPageOrientation(orientation_);
}

void TVqPrintService::ShowPreview() {
  Printer().setPageOrientation(orientation_);
  previewForm_->Service = this;
  previewForm_->SetPageTotal(pageCount_);
  previewForm_->setWindowTitle(QString::fromStdString(previewerCaption_));
  previewForm_->HintLanguage = PreviewLanguage;
  previewForm_->SetCurrentPage(1);
  // Raised once the window knows its service, page total and language but before it is shown, so
  // what the handler prepares is there for the layout below; a SetPageCount made in it still
  // reaches the window.
  if (OnPreviewOpen) OnPreviewOpen(this);
  previewForm_->show();
  previewForm_->raise();
  // Lays the page out in the window as shown (and renders a new recording in a window that
  // was already showing).
  previewForm_->ApplyZoom();
}

void TVqPrintService::PaintPage(TCanvas& canvas, int32_t pageNumber, TVqDrawTarget target) {
  if (OnDraw) OnDraw(this, &canvas, pageNumber, target);
}

bool TVqPrintService::PrintPages() {
  if (pageCount_ == 0) return false;
  if (OnPrint) OnPrint(this);
  // Values below 1 leave an end open. With 5 pages, 0 and 0 give 1..5, 4 and 9 give 4..5, and 7
  // and 0 give 7..5, which prints nothing.
  const int32_t from = std::max(FromPage, 1);
  const int32_t to = ToPage < 1 ? pageCount_ : std::min(ToPage, pageCount_);
  if (from > to) return false;
  QPrinter& printer = Printer();
  printer.setDocName(QString::fromStdString(PrintersTitle));
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::ShowMessage(PrintStartFailureText(printer, PreviewLanguage), previewerCaption_,
                          platform::MsgButtons::OK, platform::MsgIcon::Error);
    return false;
  }
  const TPageMetrics metrics = MetricsOf(printer);
  for (int32_t page = from; page <= to; ++page) {
    TPainterCanvas canvas(painter, metrics.DpiY);
    PaintPage(canvas, page, dtPrinter);
    // begin has already opened the first sheet, so a new one is asked for only between pages:
    // pages 2 to 4 make two calls, and no blank sheet follows the last.
    if (page < to) printer.newPage();
  }
  return painter.end();
}

void TVqPrintService::ExecutePrintDialog() {
  OfferDefaultFileName(Printer(), PrintersTitle.empty() ? previewerCaption_ : PrintersTitle);
  const auto range = RunPrintDialog(Printer(), pageCount_, previewForm_.get());
  if (!range) return;
  // Runs before the range is stored: if the handler changes the page count for the new paper, an
  // "all pages" choice ends at the new last page.
  PrinterChanged();
  FromPage = range->first == 0 ? 1 : range->first;
  ToPage = range->second == 0 ? pageCount_ : range->second;
  PrintPages();
}

void TVqPrintService::ExecutePrinterSetup() {
  QPageSetupDialog dialog(&Printer(), previewForm_.get());
  dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
  if (dialog.exec() != QDialog::Accepted) return;
  PrinterChanged();
}

void TVqPrintService::PrinterChanged() {
  previewForm_->ApplyZoom();
  if (OnPrinterSetupChange) OnPrinterSetupChange(this);
}

TPageMetrics TVqPrintService::LayoutMetrics() const {
  if (!fixedMetrics_) return MetricsOf(Printer());
  TPageMetrics metrics = *fixedMetrics_;
  // Only the sizes are exchanged; DpiX and DpiY stay as given. 2000 by 3000 pixels become 3000 by
  // 2000.
  if (orientation_ == QPageLayout::Landscape) {
    std::swap(metrics.WidthPx, metrics.HeightPx);
    std::swap(metrics.WidthMM, metrics.HeightMM);
  }
  return metrics;
}

TTextMeasurer& TVqPrintService::Measurer() {
  if (fixedMeasurer_) return *fixedMeasurer_;
  const int32_t dpi = LayoutMetrics().DpiY;
  // Kept between calls and rebuilt only when the vertical resolution changes; a rebuild ends
  // references handed out earlier, so do not hold one across a printer change.
  if (!printerMeasurer_ || printerMeasurer_->Dpi() != dpi)
    printerMeasurer_ = std::make_unique<TFontTextMeasurer>(dpi);
  return *printerMeasurer_;
}

// Copies the metrics and takes over the measurer. With a null measurer, Measurer falls back to
// real fonts at the fixed DpiY.
void TVqPrintService::SetLayoutDevice(const TPageMetrics& metrics,
                                      std::unique_ptr<TTextMeasurer> measurer) {
  fixedMetrics_ = metrics;
  fixedMeasurer_ = std::move(measurer);
}

void TVqPrintService::ClearLayoutDevice() {
  fixedMetrics_.reset();
  fixedMeasurer_.reset();
}
