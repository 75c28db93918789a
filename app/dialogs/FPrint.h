#pragma once
// TFPrint: the modal dialog in which the operator picks the start day of a one-month report
// period (2000 to 2099) and may set up the printer. "OK" fills `PeriodBlock`, whose address
// the print command hands to the print plug-in; closing otherwise leaves it as it was (all
// zero before the first "OK"). The dialog changes no format setting.
// Window thread only. Created once and reused; owns its controls and its printer.

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

#include "app/dialogs/PrintPeriod.h"

class QDateEdit;
class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;

class TFPrint : public QDialog {
 public:
  explicit TFPrint(QWidget* parent = nullptr);
  ~TFPrint() override;

  // Shows the dialog modally; then `PeriodBlock.data()` is the block for `_PrintBaza`.
  void Execute();

  // The printer the set-up button configures (created on first use).
  QPrinter& Printer();

  QDate PickedDate;  // the date last picked; null until the dialog has been shown once
  TPeriodBlock PeriodBlock{};
  // Today's date for the first showing's default; tests put a fixed day here.
  std::function<QDate()> Today = [] { return QDate::currentDate(); };

  // Handlers, public for the caller and tests.
  void FormShow();
  void DateTimePicker2Change();
  void SpeedButton1Click();
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Label3;
  QDateEdit* DateTimePicker2;
  QLabel* Label5;
  QToolButton* SpeedButton1;
  QPushButton* Button1;
  std::unique_ptr<QPrinter> printer_;
};
