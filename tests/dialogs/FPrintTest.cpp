// The print period dialog: the default date, the period text and the 16-byte block.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/dialogs/FPrint.h"
#include "app/dialogs/PrintPeriod.h"
#include "platform/local/FormatSettings.h"
#include "platform/local/LanguageText.h"
#include "tests/dialogs/FindChild.h"
#include "tests/support/TestSupport.h"

namespace {

class PrintTest : public testing::Test {
 protected:
  // Language is a global, so each test starts in English and the destructor undoes a test that
  // switched it.
  PrintTest() { Language = 0; }
  ~PrintTest() override { Language = 0; }

  void ShowOn(const QDate& today) {
    // Replaces the dialog's clock, so the expected dates do not depend on the day of the run. The
    // date is captured by value because the function outlives this call's parameter.
    dialog.Today = [today] { return today; };
    dialog.show();
  }
  QDateEdit* picker() { return FindChild<QDateEdit>(dialog, "DateTimePicker2"); }
  std::string period() { return FindChild<QLabel>(dialog, "Label5")->text().toStdString(); }
  void ClickOK() { FindChild<QPushButton>(dialog, "Button1")->click(); }

  TFPrint dialog;
};

TEST(PeriodBlockTest, TenthOfDecember2012EndsInJanuaryOfTheNextYear) {
  TPeriodBlock block{};
  FillPeriodBlock(block, QDate(2012, 12, 10));
  // The first four bytes are not filled. Then come year, month and day of the start, 12, 12 and
  // 10, and those of the end, 13, 1 and 10, each followed by a zero byte. Month 12 plus one wraps
  // to 1 and moves the year on.
  EXPECT_EQ(block, (TPeriodBlock{0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x0C, 0x00, 0x0A, 0x00, 0x0D,
                                 0x00, 0x01, 0x00, 0x0A, 0x00}));
}

TEST(PeriodBlockTest, EndDayIsNotFittedToTheEndMonthAndTheHeadIsLeftAlone) {
  TPeriodBlock block{};
  // A marker in the first byte shows that filling leaves the head as it finds it.
  block[0] = 0xAA;
  FillPeriodBlock(block, QDate(2013, 1, 31));
  // The end is written as day 31 (0x1F) of month 2: the start day is copied without regard to the
  // length of February.
  EXPECT_EQ(block, (TPeriodBlock{0xAA, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x01, 0x00, 0x1F, 0x00, 0x0D,
                                 0x00, 0x02, 0x00, 0x1F, 0x00}));
}

struct DefaultCase {
  QDate today;
  QDate expected;
};

class DefaultPrintDateTest : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultPrintDateTest, IsTheSameDayAMonthBeforeAtMost28) {
  EXPECT_EQ(DefaultPrintDate(GetParam().today), GetParam().expected);
}

// 30 May gives 28 April although April has 30 days, so the cap is fixed at 28 and does not follow
// the month's length. 31 January is different: it gives 31 December of the year before, uncapped.
// 28 July sits exactly on the limit and stays 28.
INSTANTIATE_TEST_SUITE_P(Days, DefaultPrintDateTest,
                         testing::Values(DefaultCase{QDate(2013, 3, 15), QDate(2013, 2, 15)},
                                         DefaultCase{QDate(2013, 5, 30), QDate(2013, 4, 28)},
                                         DefaultCase{QDate(2013, 1, 31), QDate(2012, 12, 31)},
                                         DefaultCase{QDate(2013, 3, 31), QDate(2013, 2, 28)},
                                         DefaultCase{QDate(2013, 7, 28), QDate(2013, 6, 28)}));

TEST_F(PrintTest, FirstShowingOn15MarchOffers15FebruaryAndItsPeriod) {
  ShowOn(QDate(2013, 3, 15));
  EXPECT_EQ(picker()->date(), QDate(2013, 2, 15));
  EXPECT_EQ(period(), "Print with 15.02.13 on  15.03.13");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Print");
  EXPECT_EQ(FindChild<QLabel>(dialog, "Label3")->text().toStdString(), "Begin");
}

TEST_F(PrintTest, FirstShowingOn30MayOffers28April) {
  ShowOn(QDate(2013, 5, 30));
  EXPECT_EQ(picker()->date(), QDate(2013, 4, 28));
}

TEST_F(PrintTest, PickingADateUpdatesThePeriodInTheCurrentLanguage) {
  // Set before the showing, which is when the title takes its language.
  Language = 1;
  ShowOn(QDate(2013, 3, 15));
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Печать");
  picker()->setDate(QDate(2012, 12, 10));
  EXPECT_EQ(dialog.PickedDate, QDate(2012, 12, 10));
  EXPECT_EQ(period(), "Печать с 10.12.12 по  10.01.13");
}

TEST_F(PrintTest, OkFillsTheBlockFromThePickedDate) {
  ShowOn(QDate(2013, 3, 15));
  picker()->setDate(QDate(2012, 12, 10));
  ClickOK();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.PeriodBlock, (TPeriodBlock{0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x0C, 0x00, 0x0A,
                                              0x00, 0x0D, 0x00, 0x01, 0x00, 0x0A, 0x00}));
}

TEST_F(PrintTest, ClosingWithoutOkKeepsTheBlockAndTheNextShowingKeepsThePickedDate) {
  ShowOn(QDate(2013, 3, 15));
  picker()->setDate(QDate(2012, 12, 10));
  dialog.reject();
  // The block is filled by the OK button only, so picking a date and then rejecting leaves it at
  // its initial zeros.
  EXPECT_EQ(dialog.PeriodBlock, TPeriodBlock{});

  // A first showing on this day would offer 1 May 2020. The date picked earlier wins, so the
  // default is applied only once.
  ShowOn(QDate(2020, 6, 1));
  EXPECT_EQ(picker()->date(), QDate(2012, 12, 10));
  EXPECT_EQ(period(), "Print with 10.12.12 on  10.01.13");
}

TEST_F(PrintTest, PickerIsLimitedTo2000Through2099) {
  ShowOn(QDate(2013, 3, 15));
  EXPECT_EQ(picker()->minimumDate(), QDate(2000, 1, 1));
  EXPECT_EQ(picker()->maximumDate(), QDate(2099, 1, 1));
  picker()->setDate(QDate(1999, 5, 5));
  // A date below the minimum is moved up to it, and PickedDate receives the moved date, not the
  // one asked for.
  EXPECT_EQ(dialog.PickedDate, QDate(2000, 1, 1));
}

TEST_F(PrintTest, ShowingChangesNoFormatSetting) {
  // A copy rather than a reference, so that it keeps the values from before the showing.
  const TFormatSettings before = FormatSettings();
  ShowOn(QDate(2013, 3, 15));
  EXPECT_EQ(FormatSettings().ShortDateFormat, before.ShortDateFormat);
  EXPECT_EQ(FormatSettings().ShortTimeFormat, before.ShortTimeFormat);
  EXPECT_EQ(FormatSettings().DateSeparator, before.DateSeparator);
}

TEST_F(PrintTest, SetUpButtonOpensThePrinterSetUp) {
  ShowOn(QDate(2013, 3, 15));
  std::string opened;
  // Queued before the click, because click() does not return while the modal dialog is open. The
  // timer fires inside that dialog's event loop, notes its name and closes it; without this the
  // test would hang.
  QTimer::singleShot(0, &dialog, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &dialog) {
      opened = modal->objectName().toStdString();
      static_cast<QDialog*>(modal)->reject();
    }
  });
  FindChild<QToolButton>(dialog, "SpeedButton1")->click();
  EXPECT_EQ(opened, "PrinterSetupDialog1");
}

TEST_F(PrintTest, ExecuteReturnsAfterOk) {
  dialog.Today = [] { return QDate(2013, 3, 15); };
  // Execute blocks until the dialog closes, so the OK click has to be queued beforehand and runs
  // from the dialog's own event loop.
  QTimer::singleShot(0, &dialog, [&] { ClickOK(); });
  dialog.Execute();
  // No date is picked, so the block comes from the default: 15 March offers 15 February, which
  // gives start month 2 and end month 3.
  EXPECT_EQ(dialog.PeriodBlock[kPeriodStartMonthOffset], 2);
  EXPECT_EQ(dialog.PeriodBlock[kPeriodEndMonthOffset], 3);
}

}  // namespace
