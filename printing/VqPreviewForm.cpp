/*
 * Shows one page of a print service's report in a window and lets the user page, zoom, scroll,
 * print or copy it. Zoom choices go through ComputeZoom, whose rectangle and scroll ranges
 * ApplyZoom puts on the scroll box before the page control resizes its image. That image is
 * redrawn when the page, zoom or page total changes and when the window is shown; ordinary
 * repaints only copy it to the screen. Page number, total and Service are shared state of the
 * form, which the page control reads back through its form pointer. Keys reach the form through an
 * event filter on its controls, so they work whichever of them has the focus.
 */
#include "printing/VqPreviewForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/MessageService.h"

namespace {

constexpr int32_t kPercents[] = {200, 150, 100, 75, 50, 25, 10};
constexpr int32_t kScrollIncrement = 8;

// Returns the widget with its own type, so creating, naming and assigning it fit in one
// expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A zero divisor gives 0, so metrics without a resolution or a paper size lead to an empty image
// instead of a division by zero.
int64_t Div(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

// The first five texts become button tool tips; pageWidth and wholePage become the texts of the
// menu items N1 and N2.
struct THints {
  const char* prev;
  const char* next;
  const char* zoom;
  const char* setup;
  const char* print;
  const char* pageWidth;
  const char* wholePage;
};
constexpr THints kEnglish = {"Previous page.", "Next page.", "Scale.", "Adjusting the printer.",
                             "Print", "On width of the page", "Page wholly"};
constexpr THints kRussian = {"Предыдущая страница.", "Следуящая страница.", "Масштаб.",
                             "Настройка принтера.", "Печать.", "По ширине страницы",
                             "Страница целиком"};

}  // namespace

int32_t ZoomPercent(int32_t zoomKind) {
  return zoomKind >= 0 && zoomKind <= 6 ? kPercents[zoomKind] : 0;
}

// The menu lists percentages upwards while kPercents runs downwards, so tags 0..6 are mirrored:
// tag 4 (100%) gives kind 2, and kPercents[2] is 100.
int32_t ZoomKindOfTag(int32_t tag) {
  if (tag >= 0 && tag <= 6) return 6 - tag;
  return tag == 7 ? 7 : 8;
}

TZoomLayout ComputeZoom(int32_t zoomKind, const TPageMetrics& printer, int32_t windowDpi,
                        const TZoomBox& box) {
  TZoomLayout z;
  if (zoomKind >= 0 && zoomKind <= 6) {
    z.Left = z.Top = 8;
    // Printer pixels become window pixels, then the percentage is applied; the product is formed
    // in 64 bits before anything is divided. With 4960 pixels at 600 dpi, a 96 dpi window and
    // 100%: 4960 * 96 * 100 / 600 = 79360, and / 100 gives 793. On 210 x 297 mm paper the height
    // is then 297 * 793 / 210 = 1121.
    z.Width = static_cast<int32_t>(
        Div(Div(int64_t{ZoomPercent(zoomKind)} * printer.WidthPx * windowDpi, printer.DpiX), 100));
    z.Height = static_cast<int32_t>(Div(int64_t{printer.HeightMM} * z.Width, printer.WidthMM));
    z.VertRange = z.Height + 16;
    z.HorzRange = z.Width + 16;
  } else if (zoomKind == 7) {
    z.Left = z.Top = 8;
    // Room for the vertical bar is taken off whether or not it will show. An outer width of 800
    // and a bar of 17 give 763, and 210 x 297 mm paper a height of 1079.
    z.Width = box.Width - 20 - box.ScrollBarWidth;
    z.Height = static_cast<int32_t>(Div(int64_t{printer.HeightMM} * z.Width, printer.WidthMM));
    z.VertRange = z.Height + 16;
    // Zero means no horizontal scrolling: ApplyZoom turns that bar off and lets the inner widget
    // fill the client width.
    z.HorzRange = 0;
  } else {
    // The page is fitted to the height first, then narrowed if it is too wide, and the height is
    // taken again from the final width to keep the paper's proportions. A client area of 800 x 600
    // with 210 x 297 mm paper gives height 584, width 412, height 582, Left 194 and Top 9. Both
    // ranges stay 0, so neither bar appears.
    z.Height = box.ClientHeight - 16;
    z.Width = static_cast<int32_t>(Div(int64_t{printer.WidthMM} * z.Height, printer.HeightMM));
    if (box.ClientWidth - 16 < z.Width) z.Width = box.ClientWidth - 16;
    z.Height = static_cast<int32_t>(Div(int64_t{printer.HeightMM} * z.Width, printer.WidthMM));
    z.Left = (box.ClientWidth - z.Width) / 2;
    z.Top = (box.ClientHeight - z.Height) / 2;
  }
  return z;
}

TVqPageControl::TVqPageControl(TVq_PreviewForm* form, QWidget* parent)
    : QWidget(parent), form_(form) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Stays hidden until ApplyZoom has given it a position and an image.
  hide();
}

// The image is reallocated only for a new size but redrawn in either case, as the page or its
// metrics may have changed. A width or height of zero or less gives a null image, which RenderPage
// and paintEvent skip.
void TVqPageControl::ResizeBitmap(int32_t width, int32_t height) {
  if (bitmap_.width() != width || bitmap_.height() != height)
    bitmap_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
  RenderPage();
}

void TVqPageControl::RenderPage() {
  if (bitmap_.isNull()) return;
  const TPageMetrics page = form_->PageMetrics();
  QPainter painter(&bitmap_);
  painter.fillRect(bitmap_.rect(), Qt::white);
  // Page objects are recorded in printer pixels: map the printer page onto the image.
  painter.setWindow(0, 0, std::max(1, page.WidthPx), std::max(1, page.HeightPx));
  painter.setViewport(0, 0, bitmap_.width(), bitmap_.height());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // Without a service the page stays plain white.
  if (form_->Service) {
    TPainterCanvas canvas(painter, std::min(page.DpiX, page.DpiY));
    form_->Service->PaintPage(canvas, form_->CurrentPage(), dtPreview);
  }
  update();
}

// Only copies the finished image, so exposing or scrolling the window does not replay the page's
// objects.
void TVqPageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!bitmap_.isNull()) painter.drawImage(0, 0, bitmap_);
}

TVq_PreviewForm::TVq_PreviewForm() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("Vq_PreviewForm"));
  resize(870, 640);
  // Supplies the page metrics while no service is set.
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);

  tbrMain = Named(new QFrame(this), "tbrMain");
  tbrMain->setFixedHeight(40);
  tbrMain->setFrameShape(QFrame::Panel);
  tbrMain->setFrameShadow(QFrame::Sunken);
  auto makeButton = [this](const char* name, int x, QStyle::StandardPixmap icon) {
    auto* button = Named(new QToolButton(tbrMain), name);
    button->setAutoRaise(true);
    button->setGeometry(x, 1, 38, 38);
    button->setIcon(style()->standardIcon(icon));
    return button;
  };
  SBPrev = makeButton("SBPrev", 3, QStyle::SP_ArrowLeft);
  SBNext = makeButton("SBNext", 43, QStyle::SP_ArrowRight);
  SBZoom = makeButton("SBZoom", 82, QStyle::SP_FileDialogContentsView);
  SBPrintSetup = makeButton("SBPrintSetup", 122, QStyle::SP_FileDialogDetailedView);
  SBPrint = makeButton("SBPrint", 162, QStyle::SP_DialogSaveButton);

  sbxMain = Named(new QScrollArea(this), "sbxMain");
  // The inner widget must keep the size ApplyZoom gives it; a resizable one would be stretched by
  // the scroll area.
  sbxMain->setWidgetResizable(false);
  sbxMain->setBackgroundRole(QPalette::Dark);  // the application-workspace colour
  sbxMain->verticalScrollBar()->setSingleStep(kScrollIncrement);
  sbxMain->horizontalScrollBar()->setSingleStep(kScrollIncrement);
  scrollRange_ = new QWidget;
  scrollRange_->setObjectName(QStringLiteral("sbxMainRange"));
  PageControl_ = new TVqPageControl(this, scrollRange_);
  PageControl_->setObjectName(QStringLiteral("PageControl"));
  PageControl_->move(8, 8);
  // The scroll area takes ownership of scrollRange_, which was created without a parent, and with
  // it of the page control.
  sbxMain->setWidget(scrollRange_);

  stbMain = Named(new QStatusBar(this), "stbMain");
  statusPanel_ = new QLabel(stbMain);
  statusPanel_->setObjectName(QStringLiteral("stbMainPanel0"));
  statusPanel_->setMinimumWidth(50);
  stbMain->addWidget(statusPanel_);
  stbMain->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tbrMain);
  layout->addWidget(sbxMain, 1);
  layout->addWidget(stbMain);

  FZoomMenu = Named(new QMenu(this), "FZoomMenu");
  // The position in this list is the item's tag, so the order must match ZoomKindOfTag.
  const char* percents[] = {"10%", "25%", "50%", "75%", "100%", "150%", "200%"};
  for (int tag = 0; tag < 7; ++tag) {
    QAction* item = FZoomMenu->addAction(QString::fromLatin1(percents[tag]));
    item->setData(tag);
  }
  FZoomMenu->addSeparator();
  // Created without text; ApplyLanguage fills in N1 and N2.
  N1 = FZoomMenu->addAction(QString());
  N1->setObjectName(QStringLiteral("N1"));
  N1->setData(7);
  N2 = FZoomMenu->addAction(QString());
  N2->setObjectName(QStringLiteral("N2"));
  N2->setData(8);
  connect(FZoomMenu, &QMenu::triggered, this, [this](QAction* item) { N101Click(item->data().toInt()); });

  // The pop-up menu's only item is hidden; its shortcut Ctrl+C goes through FormShortCut.
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  Saveas1 = PopupMenu1->addAction(QStringLiteral("Save as"));
  Saveas1->setObjectName(QStringLiteral("Saveas1"));
  Saveas1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Saveas1->setVisible(false);

  connect(SBPrev, &QToolButton::clicked, this, [this] { SBPrevClick(); });
  connect(SBNext, &QToolButton::clicked, this, [this] { SBNextClick(); });
  connect(SBZoom, &QToolButton::clicked, this, [this] { SBZoomClick(); });
  connect(SBPrintSetup, &QToolButton::clicked, this, [this] { SBPrintSetupClick(); });
  connect(SBPrint, &QToolButton::clicked, this, [this] { SBPrintClick(); });

  // Qt sends a key press to the focused widget first. Filtering each control lets FormShortCut
  // take the arrow, Home and End keys before a button or the scroll area uses them. The viewport
  // and scrollRange_ also deliver the mouse presses that eventFilter looks for.
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(tbrMain),
                     static_cast<QWidget*>(SBPrev), static_cast<QWidget*>(SBNext),
                     static_cast<QWidget*>(SBZoom), static_cast<QWidget*>(SBPrintSetup),
                     static_cast<QWidget*>(SBPrint), static_cast<QWidget*>(sbxMain),
                     sbxMain->viewport(), scrollRange_, static_cast<QWidget*>(PageControl_),
                     static_cast<QWidget*>(stbMain)})
    w->installEventFilter(this);

  // Starting texts only: FormShow applies HintLanguage each time the window is shown.
  ApplyLanguage(1);
  UpdateStatus();
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
TVq_PreviewForm::~TVq_PreviewForm() = default;

TPageMetrics TVq_PreviewForm::PageMetrics() const {
  return Service ? Service->LayoutMetrics() : MetricsOf(*printer_);
}

void TVq_PreviewForm::SetCurrentPage(int32_t page) {
  // The upper limit is applied last, so with no pages the result is 0 and not 1.
  page = std::min(std::max(page, 1), pageTotal_);
  // Asking for the page already shown does not redraw it; changed content on the same page needs
  // RenderPage or ApplyZoom.
  if (page == currentPage_) return;
  currentPage_ = page;
  PageControl_->RenderPage();
  PageControl_->update();
  UpdateStatus();
}

void TVq_PreviewForm::SetPageTotal(int32_t total) {
  total = std::max(total, 0);
  if (total == pageTotal_) return;
  // Must be stored before SetCurrentPage, which clamps against it: on page 5 of 8, a new total of
  // 3 moves to page 3.
  pageTotal_ = total;
  if (total < currentPage_) SetCurrentPage(total);
  UpdateStatus();
  // Also redraws the image, so the page shown follows the service even when its number did not
  // change.
  ApplyZoom();
}

// Recomputes the whole page layout from ZoomKind, the current metrics and the scroll box's size,
// and returns both scroll positions to the start. Needed after a change to any of these, since
// nothing else updates zoom_.
void TVq_PreviewForm::ApplyZoom() {
  layout()->activate();  // the controls have their sizes also before the first showing
  PageControl_->hide();
  sbxMain->horizontalScrollBar()->setValue(0);
  sbxMain->verticalScrollBar()->setValue(0);
  TZoomBox box;
  box.Width = sbxMain->width();
  // contentsRect leaves out the frame but not the scroll bars, so the result does not depend on
  // which bars happen to show now.
  box.ClientWidth = sbxMain->contentsRect().width();
  box.ClientHeight = sbxMain->contentsRect().height();
  box.ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  zoom_ = ComputeZoom(ZoomKind, PageMetrics(), logicalDpiX(), box);
  // The inner widget spans the scroll ranges. A direction without a range has no scroll bar,
  // and the inner widget fills the client area there, less the other direction's bar when
  // that one shows (page width: the vertical bar takes its width from the client area).
  QScrollBar* vbar = sbxMain->verticalScrollBar();
  QScrollBar* hbar = sbxMain->horizontalScrollBar();
  const bool vertical = zoom_.VertRange > box.ClientHeight;
  const bool horizontal = zoom_.HorzRange > box.ClientWidth;
  sbxMain->setHorizontalScrollBarPolicy(zoom_.HorzRange > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  sbxMain->setVerticalScrollBarPolicy(zoom_.VertRange > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // For page width with a client width of 798 and a bar of 17, the inner widget becomes 781 wide,
  // which holds a page of 763 at offset 8 without a horizontal bar.
  scrollRange_->resize(
      zoom_.HorzRange > 0 ? zoom_.HorzRange : box.ClientWidth - (vertical ? vbar->sizeHint().width() : 0),
      zoom_.VertRange > 0 ? zoom_.VertRange : box.ClientHeight - (horizontal ? hbar->sizeHint().height() : 0));
  // A very small scroll box can give negative sizes. They are raised to 0 for the widget, while
  // ResizeBitmap turns them into a null image.
  PageControl_->setGeometry(zoom_.Left, zoom_.Top, std::max(0, zoom_.Width),
                            std::max(0, zoom_.Height));
  // Done before show(), so the first paint already has the image for the new size.
  PageControl_->ResizeBitmap(zoom_.Width, zoom_.Height);
  PageControl_->show();
}

void TVq_PreviewForm::UpdateStatus() {
  statusPanel_->setText(QStringLiteral("Страница %1 из %2").arg(currentPage_).arg(pageTotal_));
}

// 0 selects English, 1 and 2 both select Russian, and any other value leaves the present texts as
// they are. The status line is not affected.
void TVq_PreviewForm::ApplyLanguage(int32_t language) {
  const THints* hints = language == 0 ? &kEnglish : (language == 1 || language == 2 ? &kRussian : nullptr);
  if (!hints) return;
  SBPrev->setToolTip(QString::fromUtf8(hints->prev));
  SBNext->setToolTip(QString::fromUtf8(hints->next));
  SBZoom->setToolTip(QString::fromUtf8(hints->zoom));
  SBPrintSetup->setToolTip(QString::fromUtf8(hints->setup));
  SBPrint->setToolTip(QString::fromUtf8(hints->print));
  N1->setText(QString::fromUtf8(hints->pageWidth));
  N2->setText(QString::fromUtf8(hints->wholePage));
}

void TVq_PreviewForm::SBPrevClick() {
  if (currentPage_ > 1) SetCurrentPage(currentPage_ - 1);
}

void TVq_PreviewForm::SBNextClick() {
  if (currentPage_ < pageTotal_) SetCurrentPage(currentPage_ + 1);
}

void TVq_PreviewForm::SBZoomClick() {
  // popup() returns at once; the choice arrives later through the menu's triggered signal in
  // N101Click.
  FZoomMenu->popup(SBZoom->mapToGlobal(QPoint(0, SBZoom->height())));
}

void TVq_PreviewForm::N101Click(int32_t tag) {
  ZoomKind = ZoomKindOfTag(tag);
  ApplyZoom();
}

void TVq_PreviewForm::SBPrintClick() {
  if (Service) Service->ExecutePrintDialog();
}

void TVq_PreviewForm::SBPrintSetupClick() {
  if (Service) Service->ExecutePrinterSetup();
}

void TVq_PreviewForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimised window;
  // skipping them keeps the place and size the user chose.
  if (!event->spontaneous()) FormShow();
}

// Width and height are treated separately: a side longer than the screen is cut to it, otherwise
// the window is centred along it. A width of 870 on a screen 1920 wide gives an offset of 525.
void TVq_PreviewForm::FormShow() {
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 870, 640);
  if (screen.width() < width())
    resize(screen.width(), height());
  else
    move(screen.x() + (screen.width() - width()) / 2, y());
  if (screen.height() < height())
    resize(width(), screen.height());
  else
    move(x(), screen.y() + (screen.height() - height()) / 2);
  ApplyLanguage(HintLanguage);
  // Redraws from what the service holds now, at the image size of the last ApplyZoom; before the
  // first one there is no image and nothing happens.
  PageControl_->RenderPage();
}

void TVq_PreviewForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

// Only repaints: the zoom layout stays as it was until the next ApplyZoom.
void TVq_PreviewForm::FormResize() { PageControl_->update(); }

void TVq_PreviewForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

// Drops the pointer without deleting the service. Afterwards the print buttons do nothing and the
// metrics come from the form's own printer, so Service must be set again before the window is
// reused.
void TVq_PreviewForm::FormClose() { Service = nullptr; }

void TVq_PreviewForm::sbxMainMouseDown(Qt::MouseButton button, Qt::MouseButtons held,
                                       Qt::KeyboardModifiers modifiers) {
  // Qt includes the button just pressed in `held`, so equality here means that no other button is
  // down.
  if (button == Qt::RightButton && held == Qt::RightButton &&
      modifiers == (Qt::ShiftModifier | Qt::AltModifier))
    Saveas1Click();
}

void TVq_PreviewForm::Saveas1Click() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QImage& image = PageControl_->Bitmap();
  bool copied = false;
  if (clipboard && !image.isNull()) {
    clipboard->setImage(image);
    // setImage reports no result, so success is judged by reading the clipboard back. A null image
    // also ends in the message.
    const QMimeData* data = clipboard->mimeData();
    copied = data && data->hasImage();
  }
  if (!copied) platform::ShowMessage("Failed to copy image to clipboard!", "");
}

void TVq_PreviewForm::Scroll(bool vertical, int32_t value) {
  QScrollBar* bar = vertical ? sbxMain->verticalScrollBar() : sbxMain->horizontalScrollBar();
  // Callers may pass values beyond the ends: Up at position 4 asks for -4 and stops at the
  // minimum.
  bar->setValue(std::min(std::max(value, bar->minimum()), bar->maximum()));
}

bool TVq_PreviewForm::FormShortCut(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  QScrollBar* vbar = sbxMain->verticalScrollBar();
  QScrollBar* hbar = sbxMain->horizontalScrollBar();
  // A Ctrl+Up or Ctrl+Down step is the form's height less one increment: 632 pixels for a window
  // 640 high.
  const int32_t page = height() - kScrollIncrement;
  switch (key) {
    case Qt::Key_Home:
      if (ctrl) SetCurrentPage(1); else Scroll(true, 0);
      return true;
    case Qt::Key_End:
      if (ctrl) SetCurrentPage(pageTotal_); else Scroll(true, vbar->maximum());
      return true;
    case Qt::Key_Up:
      Scroll(true, vbar->value() - (ctrl ? page : kScrollIncrement));
      return true;
    case Qt::Key_Down:
      Scroll(true, vbar->value() + (ctrl ? page : kScrollIncrement));
      return true;
    case Qt::Key_Left:
      Scroll(false, ctrl ? 0 : hbar->value() - kScrollIncrement);
      return true;
    case Qt::Key_Right:
      Scroll(false, ctrl ? hbar->maximum() : hbar->value() + kScrollIncrement);
      return true;
    // Reported as handled, so the scroll area does not scroll by itself on these keys.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    case Qt::Key_C:
      // Copying needs Ctrl alone, so Ctrl+Shift+C is passed on; the keys above test only whether
      // Ctrl is among the modifiers.
      if (modifiers == Qt::ControlModifier) {
        Saveas1Click();
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool TVq_PreviewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true stops the key from reaching the watched control. The keypad flag is removed
    // first, so it cannot upset the exact modifier test for copying.
    if (FormShortCut(key->key(), key->modifiers() & ~Qt::KeypadModifier)) return true;
  } else if (event->type() == QEvent::MouseButtonPress &&
             (watched == sbxMain->viewport() || watched == scrollRange_)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The press is not consumed; it goes on to the watched widget as usual.
    sbxMainMouseDown(mouse->button(), mouse->buttons(), mouse->modifiers());
  }
  return QWidget::eventFilter(watched, event);
}
