// The preview window: paging, zoom, status line, hints and copying the page image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "printing/VqPageCreate.h"
#include "printing/VqPreviewForm.h"
#include "tests/support/TestSupport.h"

namespace {

// 4,800 x 6,600 pixels at 600 dpi: 203 x 279 mm.
const TPageMetrics kPage{600, 600, 4800, 6600, 203, 279};

// Each test gets its own report of five recorded pages with the preview already open on it. The
// helpers find widgets by object name, so a test reads what the window shows, and a renamed widget
// makes findChild return null.
class Preview : public testing::Test {
 protected:
  Preview() {
    // Text measures are fixed numbers here, so the layout does not depend on the fonts installed.
    pages.SetLayoutDevice(kPage, std::make_unique<TFixedTextMeasurer>(10, 40));
    pages.BeginDocument();
    for (int i = 0; i < 5; ++i) {
      pages.NewPage();
      // The prototype is a reference held by `pages`, so it is cleared before use, or settings
      // left from the page before could carry over.
      TRptLine& line = pages.LinePrototype();
      line.Clear();
      // 4800 is the full page width in kPage. HundredPercentInTheWindowFollowsItsResolution relies
      // on it when it looks for black in the middle of the image's top row.
      line.Width = 4800;
      pages.AddObject(line);
    }
    pages.EndDocument();
    // The count matches the five NewPage calls and is set before the window opens, so the first
    // status line already reads 1 of 5.
    pages.SetPageCount(5);
    pages.ShowPreview();
  }
  // The body runs before the member `pages` is destroyed, so the form can still be reached through
  // it. Closing a second time has to be harmless, because one test closes the window itself.
  ~Preview() override { form().close(); }

  TVq_PreviewForm& form() { return *pages.PreviewForm(); }
  QString Status() { return form().findChild<QLabel*>("stbMainPanel0")->text(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&form(), static_cast<Qt::Key>(key), modifiers);
  }

  TVqPageCreate pages;
};

TEST_F(Preview, OpensOnPageOneOfTheReport) {
  EXPECT_TRUE(form().isVisible());
  // 870 x 640, narrowed to a smaller screen.
  const QRect screen = form().screen()->availableGeometry();
  EXPECT_EQ(form().size(), QSize(std::min(870, screen.width()), std::min(640, screen.height())));
  EXPECT_EQ(form().windowTitle(), QString::fromUtf8("Предварительный просмотр"));
  EXPECT_EQ(form().CurrentPage(), 1);
  EXPECT_EQ(form().PageTotal(), 5);
  EXPECT_EQ(Status(), QString::fromUtf8("Страница 1 из 5"));
  // Kind 7 fits the page to the window's width; PageWidthAndWholePage checks its arithmetic.
  EXPECT_EQ(form().ZoomKind, 7);
}

TEST_F(Preview, KeyboardAndButtonsPageThroughTheReport) {
  form().SetCurrentPage(3);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(form().CurrentPage(), 1);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(form().CurrentPage(), 5);
  EXPECT_EQ(Status(), QString::fromUtf8("Страница 5 из 5"));
  // Next on the last page stays there instead of wrapping round to page one.
  form().findChild<QToolButton*>("SBNext")->click();
  EXPECT_EQ(form().CurrentPage(), 5);
  form().findChild<QToolButton*>("SBPrev")->click();
  EXPECT_EQ(form().CurrentPage(), 4);
  // Page numbers out of range are clamped to the nearest end: 99 becomes 5 and -2 becomes 1.
  form().SetCurrentPage(99);
  EXPECT_EQ(form().CurrentPage(), 5);
  form().SetCurrentPage(-2);
  EXPECT_EQ(form().CurrentPage(), 1);
}

TEST_F(Preview, HomeAndEndWithoutCtrlScroll) {
  form().N101Click(4);  // 100 %: the page is taller than the window
  auto* bar = form().findChild<QScrollArea*>("sbxMain")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  Key(Qt::Key_End);
  EXPECT_EQ(bar->value(), bar->maximum());
  // An arrow key moves the bar by 8 pixels.
  Key(Qt::Key_Up);
  EXPECT_EQ(bar->value(), bar->maximum() - 8);
  Key(Qt::Key_Home);
  EXPECT_EQ(bar->value(), 0);
  // With Ctrl the step is the form's height less 8 pixels, cut off at the bar's maximum. The key
  // scrolls within the page and does not turn it, hence page 1 below.
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), std::min(bar->maximum(), form().height() - 8));
  EXPECT_EQ(form().CurrentPage(), 1);
}

TEST_F(Preview, ASmallerPageCountMovesToTheNewLastPage) {
  form().SetCurrentPage(5);
  pages.SetPageCount(3);
  EXPECT_EQ(form().CurrentPage(), 3);
  EXPECT_EQ(Status(), QString::fromUtf8("Страница 3 из 3"));
  // With no pages left the current page is 0, not 1, so 0 is the one value below the usual range.
  pages.SetPageCount(0);
  EXPECT_EQ(form().CurrentPage(), 0);
}

TEST(Zoom, HundredPercentOfA600DpiPageOnA96DpiWindow) {
  // 4800 pixels at 600 dpi are 8 inches, so 768 pixels at 96 dpi. The height follows from the
  // millimetres, 279 * 768 / 203 = 1055 after integer division. The left edge is half the margin
  // of 16, and both scroll ranges add the whole margin to the page.
  const TZoomLayout z = ComputeZoom(2, kPage, 96, TZoomBox{850, 846, 500, 16});
  EXPECT_EQ(z.Width, 768);
  EXPECT_EQ(z.Height, 279 * 768 / 203);
  EXPECT_EQ(z.Left, 8);
  EXPECT_EQ(z.HorzRange, 768 + 16);
  EXPECT_EQ(z.VertRange, z.Height + 16);
}

TEST(Zoom, PageWidthAndWholePage) {
  const TPageMetrics a4{600, 600, 4960, 7016, 210, 297};
  // The width is 870 - 20 - 16 = 834 and the height 297 * 834 / 210 = 1179. A horizontal range of
  // 0 means there is nothing to scroll sideways.
  const TZoomLayout width = ComputeZoom(7, a4, 96, TZoomBox{870, 866, 560, 16});
  EXPECT_EQ(width.Width, 870 - 20 - 16);
  EXPECT_EQ(width.Height, 297 * width.Width / 210);
  EXPECT_EQ(width.HorzRange, 0);
  // The height limits this page: 500 - 16 = 484 gives a width of 210 * 484 / 297 = 342. The height
  // is then worked out again from the rounded width, which makes it 483 and not 484. Centring
  // gives left 252 and top 8.
  const TZoomLayout whole = ComputeZoom(8, a4, 96, TZoomBox{850, 846, 500, 16});
  EXPECT_EQ(whole.Width, 210 * 484 / 297);
  EXPECT_EQ(whole.Height, 297 * whole.Width / 210);
  EXPECT_EQ(whole.Left, (846 - whole.Width) / 2);
  EXPECT_EQ(whole.Top, (500 - whole.Height) / 2);
  EXPECT_EQ(whole.HorzRange, 0);
  EXPECT_EQ(whole.VertRange, 0);
  // A narrow box limits the width instead.
  const TZoomLayout narrow = ComputeZoom(8, a4, 96, TZoomBox{200, 196, 900, 16});
  // By height alone the page could be 210 * 884 / 297 = 625 pixels wide, far more than the box
  // has, so the width of 180 decides and the height becomes 254.
  EXPECT_EQ(narrow.Width, 180);
  EXPECT_EQ(narrow.Height, 297 * 180 / 210);
}

TEST(Zoom, MenuTagsNameZoomKinds) {
  // The percent tags run against the kinds: in the cases here the kind is 6 less the tag. Tags 7
  // and 8 are their own kinds, and the unknown tag 42 falls back to 8, the whole page.
  EXPECT_EQ(ZoomKindOfTag(0), 6);  // 10 %
  EXPECT_EQ(ZoomKindOfTag(4), 2);  // 100 %
  EXPECT_EQ(ZoomKindOfTag(6), 0);  // 200 %
  EXPECT_EQ(ZoomKindOfTag(7), 7);
  EXPECT_EQ(ZoomKindOfTag(8), 8);
  EXPECT_EQ(ZoomKindOfTag(42), 8);
}

TEST_F(Preview, HundredPercentInTheWindowFollowsItsResolution) {
  form().N101Click(4);
  // The products come before the divisions because these are integers: at 96 dpi, 480000 * 96 /
  // 600 / 100 = 768. The expected width uses the form's own resolution, so the test holds on other
  // screens.
  EXPECT_EQ(form().Zoom().Width, 100 * 4800 * form().logicalDpiX() / 600 / 100);
  EXPECT_EQ(form().PageControl()->Bitmap().width(), form().Zoom().Width);
  // The page's full-width line is drawn black across the image.
  const QImage& image = form().PageControl()->Bitmap();
  // Row 0 holds the line recorded by the fixture. Row 5 must be white again, which shows that the
  // line stays thin after scaling.
  EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(image.width() / 2, 5), QColor(Qt::white));
}

TEST_F(Preview, WholePageFromTheZoomMenuCentresThePageInTheScrollBox) {
  auto* menu = form().findChild<QMenu*>("FZoomMenu");
  ASSERT_NE(menu, nullptr);
  QAction* whole = form().findChild<QAction*>("N2");
  ASSERT_NE(whole, nullptr);
  // Triggering the action tests its connection to the zoom as well, which a direct N101Click(8)
  // would pass over.
  whole->trigger();
  EXPECT_EQ(form().ZoomKind, 8);
  auto* box = form().findChild<QScrollArea*>("sbxMain");
  const QRect client = box->contentsRect();
  const QRect page = form().PageControl()->geometry();
  EXPECT_EQ(page.height(), 279 * page.width() / 203);
  // The page leaves at least the margin of 16 pixels free in the box's height, so no vertical
  // scrolling is needed.
  EXPECT_LE(page.height(), client.height() - 16);
  EXPECT_EQ(page.left(), (client.width() - page.width()) / 2);
  EXPECT_EQ(page.top(), (client.height() - page.height()) / 2);
  EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
}

TEST_F(Preview, PageWidthScrollsOnlyVertically) {
  auto* box = form().findChild<QScrollArea*>("sbxMain");
  for (int32_t tag : {4, 7}) {  // also after a percent zoom that had a horizontal range
    form().N101Click(tag);
    // Pending layout and scroll bar events are handled first, so that the values read below belong
    // to the new zoom.
    QApplication::processEvents();
  }
  ASSERT_EQ(form().ZoomKind, 7);
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
  // The page lies inside the viewport beside the vertical bar.
  EXPECT_LE(form().PageControl()->geometry().right(), box->viewport()->width());
  // With a horizontal range of zero even the Ctrl step to the right has nowhere to go.
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
  // A percent zoom wider than the window scrolls both ways again.
  form().N101Click(6);
  QApplication::processEvents();
  EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
}

TEST_F(Preview, HintsFollowThePreviewLanguage) {
  auto* prev = form().findChild<QToolButton*>("SBPrev");
  EXPECT_EQ(prev->toolTip(), "Previous page.");
  // Language 2 gives Russian hints and 0 English ones. Language 7, applied while the hints are
  // Russian, must leave them Russian.
  form().ApplyLanguage(2);
  EXPECT_EQ(prev->toolTip(), QString::fromUtf8("Предыдущая страница."));
  form().ApplyLanguage(7);
  EXPECT_EQ(prev->toolTip(), QString::fromUtf8("Предыдущая страница."));
  form().ApplyLanguage(0);
  EXPECT_EQ(prev->toolTip(), "Previous page.");
}

// The modifier keys held during a right click, and whether that click should put an image on the
// clipboard.
struct CopyCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  bool copies;
};

// Joins the open preview window of the fixture with one CopyCase per run.
class PreviewCopy : public Preview, public testing::WithParamInterface<CopyCase> {};

TEST_P(PreviewCopy, RightClickBesideThePageCopiesOnlyWithShiftAndAlt) {
  // An image left over from another test would otherwise pass for a copy.
  QGuiApplication::clipboard()->clear();
  QWidget* range = form().findChild<QWidget*>("sbxMainRange");
  ASSERT_NE(range, nullptr);
  // The click goes to the widget behind the page, near its corner, and not to the page control.
  QTest::mousePress(range, Qt::RightButton, GetParam().modifiers, QPoint(2, 2));
  QTest::mouseRelease(range, Qt::RightButton, GetParam().modifiers, QPoint(2, 2));
  EXPECT_EQ(!QGuiApplication::clipboard()->image().isNull(), GetParam().copies);
}

// The case with Ctrl added shows that the modifiers must match exactly: holding Shift and Alt
// among others is not enough.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, PreviewCopy,
    testing::Values(CopyCase{"ShiftAlt", Qt::ShiftModifier | Qt::AltModifier, true},
                    CopyCase{"ShiftOnly", Qt::ShiftModifier, false},
                    CopyCase{"ShiftAltCtrl", Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, false},
                    CopyCase{"None", Qt::NoModifier, false}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST_F(Preview, CtrlCCopiesThePageImage) {
  QGuiApplication::clipboard()->clear();
  Key(Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  // The copy has the size of the zoomed image on screen, not that of the 600 dpi page.
  EXPECT_EQ(copied.size(), form().PageControl()->Bitmap().size());
}

TEST_F(Preview, AClosedWindowForgetsItsServiceAndShowingAgainStartsOnPageOne) {
  form().SetCurrentPage(4);
  form().close();
  // The form object outlives the close and can still be asked, but it no longer points to its
  // service. ShowPreview sets the pointer again and goes back to page one, although page 4 was
  // showing before.
  EXPECT_EQ(form().Service, nullptr);
  EXPECT_FALSE(form().isVisible());
  pages.ShowPreview();
  EXPECT_EQ(form().Service, &pages);
  EXPECT_EQ(form().CurrentPage(), 1);
}

}  // namespace
