// The viewer window sized for the font in use: every grid column and date edit shows its texts
// whole, never narrower than the form's sizes, and again after a change of font.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <utility>

#include "plugins/views/1401/Profile.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;

constexpr const char* kGridNames[] = {"GridCurrent", "GridHour", "GridDay", "GridError", "GridEdit"};
// The form's column widths: 100 pixels, the event column of the Error and Edit grids 640 and 631.
int FormWidth(int tab, int col) {
  if (col == 1 && tab == TFViewBaza::tabError) return 640;
  if (col == 1 && tab == TFViewBaza::tabEdit) return 631;
  return 100;
}
// A cell draws its text 2 pixels in from its left edge and the grid line takes its last pixel.
constexpr int kCellTextOffset = 2;
constexpr int kGridLine = 1;

class ViewerSizing : public ViewerFixture, public testing::Test {
 protected:
  // 1401 over a Current record with a long PC time and a wide reading, two hours of 17 December
  // 2026 (the second shown, with a wide difference), a restart event and a changed constant.
  TFViewBaza& ShowWideTexts() {
    const uint32_t hour = DeviceSeconds(17, 12, 26, 11, 37);
    EXPECT_TRUE(fixtures::WriteTable(
        Module(), "V2Current",
        fixtures::FieldList({{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}, {"QA", 4}, {"U", 8},
                             {"Stop", 4}}),
        {{1, "17.12.2026 11:37:05", hour, TFieldValue::Float(3692.10657f), int64_t{9876543210987}, uint32_t{3725}}}));
    EXPECT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", Hours(7, hour, 2)));
    EXPECT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                          fixtures::Numbered(7, I64({1000000, 9876543210987}))));
    EXPECT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, hour}}, true));
    EXPECT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit", {{-128, 0, hour, TFieldValue::Float(70), TFieldValue::Float(75)}}, true));
    return Show(views::kProfile1401, {1, 1, 27, 0, 0, 0});
  }

  QTableView* GridView(int tab) { return Window().findChild<QTableView*>(kGridNames[tab]); }

  // Every cell's text fits its column in the grid's font, and no column is below the form's.
  void ExpectColumnsHoldTheirTexts() {
    for (int t = 0; t < TFViewBaza::kTabCount; ++t) {
      QTableView* view = GridView(t);
      ASSERT_NE(view, nullptr) << kGridNames[t];
      const QFontMetrics metrics(view->font());
      const TStringGridModel& grid = Window().Grid(static_cast<TFViewBaza::TTab>(t));
      for (int c = 0; c < grid.ColCount(); ++c) {
        EXPECT_GE(view->columnWidth(c), FormWidth(t, c)) << kGridNames[t] << " column " << c;
        for (int r = 0; r < grid.RowCount(); ++r) {
          const QString text = QString::fromStdString(grid.Cells(c, r));
          EXPECT_GE(view->columnWidth(c), kCellTextOffset + metrics.horizontalAdvance(text) + kGridLine)
              << kGridNames[t] << " column " << c << " \"" << grid.Cells(c, r) << "\"";
        }
      }
      EXPECT_GE(view->rowHeight(1), kCellTextOffset + metrics.height() + kGridLine) << kGridNames[t];
      EXPECT_GE(view->rowHeight(1), 20) << kGridNames[t];
    }
  }

  // The edit drawn with the cursor at the first and after the last place: a text that is not
  // whole scrolls, and the two pictures differ.
  static bool ShowsWhole(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
    const QImage first = edit->grab().toImage();
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    const QImage last = edit->grab().toImage();
    return first == last;
  }

  void ExpectEditsShowTheDateWhole() {
    for (int t = 0; t < TFViewBaza::kTabCount; ++t) {
      const auto tab = static_cast<TFViewBaza::TTab>(t);
      QLineEdit* begin = Window().BeginEdit(tab);
      QLineEdit* last = Window().LastEdit(tab);
      for (QLineEdit* edit : {begin, last}) {
        EXPECT_TRUE(ShowsWhole(edit, QStringLiteral("01.11.26"))) << edit->objectName().toStdString();
        EXPECT_EQ(edit->text().toStdString(), "01.11.26");
        EXPECT_GE(edit->width(), 51);
        EXPECT_GE(edit->height(), 21);
      }
      // The controls keep the form's order and places at least, none over the next.
      EXPECT_EQ(begin->x(), 5);
      EXPECT_GE(last->x(), std::max(61, begin->geometry().right() + 1));
      auto* print = Window().findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(t + 1));
      ASSERT_NE(print, nullptr);
      EXPECT_GE(print->x(), std::max(118, last->geometry().right() + 1));
      EXPECT_LE(print->geometry().bottom(), print->parentWidget()->height());
      EXPECT_LE(last->geometry().bottom(), last->parentWidget()->height());
    }
    // The chart buttons of the Hour and Day tabs after their print buttons.
    for (const auto& [chartName, printName] : {std::pair{"SpeedButton6", "SpeedButton2"}, std::pair{"SpeedButton7", "SpeedButton3"}}) {
      auto* chart = Window().findChild<QToolButton*>(chartName);
      auto* print = Window().findChild<QToolButton*>(printName);
      ASSERT_TRUE(chart && print);
      EXPECT_GT(chart->x(), print->geometry().right());
    }
  }
};

TEST_F(ViewerSizing, GridColumnsHoldALongDateAndAWideValueWhole) {
  TFViewBaza& window = ShowWideTexts();
  ASSERT_EQ(window.Grid(TFViewBaza::tabCurrent).Rows(1),
            (std::vector<std::string>{"17.12.2026 11:37:05", "17.12.26 11:37:00", "3692.1067", "9876543.211000", "1:02:05"}));
  ASSERT_EQ(window.Grid(TFViewBaza::tabHour).Rows(1), (std::vector<std::string>{"17.12.26 12:37:00", "9876542.211000", ""}));
  ExpectColumnsHoldTheirTexts();
  // The date column was too narrow at the form's width; a column of short texts keeps it.
  const QFontMetrics metrics(GridView(TFViewBaza::tabHour)->font());
  if (metrics.horizontalAdvance(QStringLiteral("17.12.26 12:37:00")) + 3 > 100) {
    EXPECT_GT(GridView(TFViewBaza::tabHour)->columnWidth(0), 100);
  }
  EXPECT_EQ(GridView(TFViewBaza::tabError)->columnWidth(1), 640);
  EXPECT_EQ(GridView(TFViewBaza::tabEdit)->columnWidth(1), 631);
}

TEST_F(ViewerSizing, ColumnsNarrowAgainToTheFormsWidthWhenTheWideTextsAreGone) {
  ShowWideTexts();
  TypeRange(TFViewBaza::tabHour, "01.01.10", "02.01.10");  // no rows: the heads alone
  ASSERT_EQ(Window().Grid(TFViewBaza::tabHour).RowCount(), 2);
  const TStringGridModel& grid = Window().Grid(TFViewBaza::tabHour);
  const QFontMetrics metrics(GridView(TFViewBaza::tabHour)->font());
  for (int c = 0; c < grid.ColCount(); ++c)
    EXPECT_EQ(GridView(TFViewBaza::tabHour)->columnWidth(c),
              std::max(100, kCellTextOffset + metrics.horizontalAdvance(QString::fromStdString(grid.Cells(c, 0))) +
                                kCellTextOffset + kGridLine))
        << c;
}

TEST_F(ViewerSizing, ALargerFontWidensTheColumnsAndTheEdits) {
  ShowWideTexts();
  const int before = GridView(TFViewBaza::tabHour)->columnWidth(0);
  const int editBefore = Window().BeginEdit(TFViewBaza::tabHour)->width();
  QFont large = Window().font();
  large.setPointSize(large.pointSize() * 2);
  Window().setFont(large);
  ASSERT_EQ(GridView(TFViewBaza::tabHour)->font().pointSize(), large.pointSize());
  EXPECT_GT(GridView(TFViewBaza::tabHour)->columnWidth(0), before);
  EXPECT_GT(Window().BeginEdit(TFViewBaza::tabHour)->width(), editBefore);
  ExpectColumnsHoldTheirTexts();
  ExpectEditsShowTheDateWhole();
}

TEST_F(ViewerSizing, RangeEditsShowADateWhole) {
  ShowWideTexts();
  ExpectEditsShowTheDateWhole();
}

}  // namespace
}  // namespace viewtests
