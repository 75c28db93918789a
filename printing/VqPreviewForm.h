#pragma once
// TVq_PreviewForm: the preview window of one print service. A toolbar (previous, next, zoom
// menu, printer set-up, print), a scroll box holding one page image (TVqPageControl), a status
// line "Страница n из m", keyboard paging and scrolling, and copying the page image to the
// clipboard (Ctrl+C, or a right-button press beside the page with exactly Shift+Alt held).
//
// The page image shows the service's page `CurrentPage`, replayed in the printer's pixels and
// scaled to the zoom; the window never draws without a service (it forgets its service when
// closed).
//
// Window thread only. Owned by its service; owns its controls, its page image and its printer.

#include <QImage>
#include <QPageLayout>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "printing/VqPrintService.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;
class QStatusBar;
class QToolButton;
class TVq_PreviewForm;

// The laid-out page image: where it sits in the scroll box, its size and the scroll ranges.
struct TZoomLayout {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HorzRange = 0;
  int32_t VertRange = 0;
  friend bool operator==(const TZoomLayout&, const TZoomLayout&) = default;
};

// The scroll box as the zoom sees it.
struct TZoomBox {
  int32_t Width = 0;          // outer width
  int32_t ClientWidth = 0;    // inside the frame, scroll bars hidden
  int32_t ClientHeight = 0;
  int32_t ScrollBarWidth = 0; // the system's vertical scroll-bar width
};

// Zoom kinds 0..6 are 200, 150, 100, 75, 50, 25 and 10 percent; 7 page width; 8 whole page.
int32_t ZoomPercent(int32_t zoomKind);
// The menu item tags 0..6 (10% .. 200%), 7 (page width), 8 and any other (whole page).
int32_t ZoomKindOfTag(int32_t tag);
// Integer arithmetic, truncating, left to right.
TZoomLayout ComputeZoom(int32_t zoomKind, const TPageMetrics& printer, int32_t windowDpi,
                        const TZoomBox& box);

class TVqPageControl : public QWidget {
 public:
  TVqPageControl(TVq_PreviewForm* form, QWidget* parent);
  void ResizeBitmap(int32_t width, int32_t height);
  void RenderPage();
  const QImage& Bitmap() const { return bitmap_; }
  TVq_PreviewForm* Form() const { return form_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TVq_PreviewForm* form_;
  QImage bitmap_;
};

class TVq_PreviewForm : public QWidget {
 public:
  TVq_PreviewForm();
  ~TVq_PreviewForm() override;

  int32_t ZoomKind = 7;
  int32_t PageTotal() const { return pageTotal_; }
  int32_t CurrentPage() const { return currentPage_; }
  TVqPrintService* Service = nullptr;
  int32_t HintLanguage = 0;
  QPrinter& Printer() { return *printer_; }
  TVqPageControl* PageControl() const { return PageControl_; }

  void SetCurrentPage(int32_t page);
  void SetPageTotal(int32_t total);
  void ApplyZoom();
  void UpdateStatus();
  void ApplyLanguage(int32_t language);
  // The page-image layout last applied.
  const TZoomLayout& Zoom() const { return zoom_; }
  // The metrics pages are laid out in (the service's layout device, else the printer).
  TPageMetrics PageMetrics() const;

  // Handlers.
  void SBPrevClick();
  void SBNextClick();
  void SBZoomClick();
  void N101Click(int32_t tag);
  void SBPrintClick();
  void SBPrintSetupClick();
  void FormShow();
  void FormResize();
  void FormClose();
  // A right-button press beside the page image with exactly Shift+Alt (and no other button)
  // copies the image.
  void sbxMainMouseDown(Qt::MouseButton button, Qt::MouseButtons held,
                        Qt::KeyboardModifiers modifiers);
  void Saveas1Click();
  // The form's shortcut test: true when the key was handled.
  bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Scroll(bool vertical, int32_t value);

  QFrame* tbrMain;
  QToolButton* SBPrev;
  QToolButton* SBNext;
  QToolButton* SBZoom;
  QToolButton* SBPrintSetup;
  QToolButton* SBPrint;
  QScrollArea* sbxMain;
  QWidget* scrollRange_;
  TVqPageControl* PageControl_;
  QStatusBar* stbMain;
  QLabel* statusPanel_;
  QMenu* FZoomMenu;
  QAction* N1;
  QAction* N2;
  QMenu* PopupMenu1;
  QAction* Saveas1;
  std::unique_ptr<QPrinter> printer_;
  int32_t pageTotal_ = 0;
  int32_t currentPage_ = 1;
  TZoomLayout zoom_;
};
